#pragma once

#include "model/image/ConfigImageTargets.h"
#include "readers/TalvorReader.h"

#include <memory>
#include <string>

// The USS scanner ("RK470 USS Scanner"), device type 8: a fixed scanner on the Talvor reader's
// catalogue. The hand-held mode becomes its operating mode, the reading group holds only that
// and the beeper, a no-read character joins the data format (the "no-read feature": releases
// from 210 and the early releases below 200), one early release has a code colour, and the
// interface pages are the advanced reader's.
class CUssScanner : public CTalvorReader, public imagetarget::IUssImage {
public:
    CUssScanner(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup = nullptr);
    ~CUssScanner() override;

    // With the no-read feature: "EP0" every time while the character is "Disabled" (255),
    // else "EP1" and the character when changed.
    void WriteDataFormatCommands(IConfigSender& sender) override;
    void SaveDataFormatXml(IConfigSender& writer) override;
    void LoadDataFormatXml(const CReaderXmlScope& xml) override;
    void SetDefaults() override;
    int HasDataFormatChanges() override;
    void FillInterfaceRows(ui::IGroupRows& item) override;
    void FillIdentityRows(ui::IGroupRows& item) override;
    int ExchangeInterfaceControls(ui::IDialogControls& dialog, int page, int save) override;
    void MarkInterfaceRows(ui::IGroupRows& item, int mode) override;
    // With the no-read feature the combo 1997 is the no-read character's (see the .cpp).
    int ExchangeDataFormatControls(ui::IDialogControls& dialog, int save) override;
    int ExchangePowerSaveControls(ui::IDialogControls& dialog, int save) override;
    // Only the operating mode, the beeper and the PDF intensity.
    int ExchangeReadingControls(ui::IDialogControls& dialog, int save) override;
    int ApplyConfigurationImage(const std::string& hex) override;
    // The operating mode from bits 2-4 of b0 and, on the code-colour release, the colour
    // from bit 2 of b2; nothing else of the reading area.
    void ApplyReadingImage2(Bytes b) override;

    // imagetarget::IUssImage
    void ApplyFullSerialImage(Bytes b) override;
    CParamItem& GetNoReadCharacterItem() override { return noReadCharacter; }

    // Releases from 210 and the early ones.
    bool HasNoReadFeature() const;
    bool HasCodeColor() const;

    CParamItem noReadCharacter;
    CParamItem codeColor;
    // Below release 200.
    int earlyRelease = 0;
};

namespace usscat {

using namespace GroupCode;
using readerkit::ItemRow;
using readerkit::MemberRow;
using readerkit::RegistryGroup;
using readerkit::Releases;
using M = CUssScanner;

inline constexpr int kType = 8;
inline constexpr const char* kDeviceType = "RK470 USS Scanner";
inline constexpr int kTechnology = 2;
inline constexpr int kEarlyBelow = 200;
inline constexpr int kNoReadRelease = 210;
// The one early release with a code colour (its listing and its image bit agree on it).
inline constexpr int kCodeColorRelease = 110;
inline constexpr int kNoCharacter = 255;
inline constexpr int kNoReadDefault = 24;
// The operating mode's image value the lists without the standby mode put at "Automatic".
inline constexpr int kAutomaticCode = 3;
inline constexpr int kAutomaticWithoutStandby = 2;

inline constexpr ParamChoice kOperatingModes[] = {
    {"Serial On Line", "BK0"}, {"On Line", "BK1"}, {"Automatic", "BK3"}};
// Inserted as choice 2 with the no-read feature.
inline constexpr int kStandbyModeIndex = 2;
inline constexpr ParamChoice kStandbyMode = {"Automatic / Lighting System Standby", "BK2"};
inline constexpr ParamChoice kCodeColors[] = {{"Black", "BZ0"}, {"White", "BZ1"}};

inline constexpr ParamItemDef kOperatingMode =
    readerkit::Combo("OperatingModeRK", "Operating Mode", Reading, 1753, kOperatingModes);
// "EP1" and the character; "EP0" (sent apart) while it is 255.
inline constexpr ParamItemDef kNoReadCharacter = {
    "NoReadCharacter", "No Read Character", DataFormat, ControlKind::Combo, 1997, ValueKind::Character, 0, 0,
    nullptr, "EP1", {}};
inline constexpr const char* kNoReadOff = "EP0";

inline constexpr ItemRow<M> kCodeColorRow[] = {
    {&M::codeColor, readerkit::Combo("CodeColor", "Code Color", Decoding, 0, kCodeColors), 0}};

inline constexpr bool HasPdf(const M& m)
{
    return m.pdfFlag == 1;
}

inline bool HasNoRead(const M& m)
{
    return m.HasNoReadFeature();
}

inline bool HasColor(const M& m)
{
    return m.HasCodeColor();
}

inline constexpr MemberRow<M> kReadingMembers[] = {
    {&M::handHeldMode}, {&M::beeperType}, {&M::beeperIntensity}, {&M::beeperTone}, {&M::beeperLength},
    {&M::pdfDecodingRecognitionIntensity, {{}, HasPdf}},
    {&M::noReadCharacter, {{}, HasNoRead}},
};
inline constexpr RegistryGroup<M> kRegistry[] = {{Reading, kReadingMembers}};
inline constexpr MemberRow<M> kCodeColorMember[] = {{&M::codeColor, {{}, HasColor}}};

// The reading dialog's items.
inline constexpr readerkit::Item<M> kReadingDialog[] = {
    &M::handHeldMode, &M::beeperType, &M::beeperIntensity, &M::beeperTone, &M::beeperLength};

// The bytes of the areas of the scanner's own operations (the full serial area is the
// station's four-byte one).
inline constexpr talvorcat::Area kAreas[] = {{imagelayout::FullSerial, 4}, {imagelayout::NoReadCharacter, 1}};

} // namespace usscat

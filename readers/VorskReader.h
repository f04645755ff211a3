#pragma once

#include "model/items/GroupCodes.h"
#include "model/readers/AdvancedReader.h"
#include "model/readers/ReaderTableKit.h"

#include <memory>
#include <string>

// The Vorsk hand-held reader: the advanced reader with an aiming system in its reading group and
// caps-lock auto recognition on the IBM AT wedge (from release 300). Never created by itself:
// the base of the national-keyboard reader, of the Vorsk radio gun and, through it, of the Vorsk
// base station. The constructor stores the device type it is given.
class CVorskReader : public CAdvancedReader {
public:
    CVorskReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup = nullptr);
    ~CVorskReader() override;

    void WriteInterfaceCommands(IConfigSender& sender) override;
    void SaveInterfaceXml(IConfigSender& writer) override;
    // Caps-lock auto recognition is read wherever the file has it, whatever its interface.
    void LoadInterfaceXml(const CReaderXmlScope& xml) override;
    void SetDefaults() override;
    int HasInterfaceChanges() override;
    void FillInterfaceRows(ui::IGroupRows& item) override;
    void FillIdentityRows(ui::IGroupRows& item) override;
    int ExchangeInterfaceControls(ui::IDialogControls& dialog, int page, int save) override;
    void MarkInterfaceRows(ui::IGroupRows& item, int mode) override;
    int ExchangeReadingControls(ui::IDialogControls& dialog, int save) override;
    // Releases 206 to 208 and 300 (the advanced reader's layout); any other release is refused
    // with "Gun Configuration not supported" and nothing changes.
    int ApplyConfigurationImage(const std::string& hex) override;
    void ApplyReadingImage(Bytes b) override;
    void ApplyAimingImage(Bytes b) override;
    void UpdateAvailability() override;

    CParamItem aiming;
    CParamItem capsLockAutoRecognition;

protected:
    // Whether caps-lock auto recognition is listed, sent and saved: the IBM AT wedge from 300.
    bool CapsLockAutoApplies();
};

// Device type 6: the Vorsk reader with seven more keyboard nationalities from release 208.
class CVorskNationalReader : public CVorskReader {
public:
    CVorskNationalReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup = nullptr);
    ~CVorskNationalReader() override;
};

// The Vorsk reader's catalogue.
namespace vorskcat {

using namespace GroupCode;
using readerkit::ChoiceRow;
using readerkit::ImageField;
using readerkit::ItemRow;
using readerkit::MemberRow;
using readerkit::Relabel;
using readerkit::Releases;
using M = CVorskReader;

inline constexpr int kNationalType = 6;
inline constexpr int kCapsLockAutoRelease = 300;
inline constexpr int kNationalitiesRelease = 208;
inline constexpr int kControlCharRow = 5;
inline constexpr int kCapsLockAutoRow = 6;
inline constexpr int kWedgePage = 2;

inline constexpr ParamChoice kAiming[] = {{"Disabled", "BX0"}, {"300 ms", "BX1"}, {"500 ms", "BX2"}, {"1 sec", "BX3"}};
inline constexpr ParamChoice kEnable[] = {{"Disable", "FP0"}, {"Enable", "FP1"}};

inline constexpr ItemRow<M> kItems[] = {
    {&M::aiming, readerkit::Combo("AIMING", "Aiming system", Reading, 1996, kAiming), 0},
    {&M::capsLockAutoRecognition,
     readerkit::Combo("CapsLockAutoRecognition", "Caps Lock Auto Recognition", Interface, 1904, kEnable), 1},
};

inline constexpr ParamChoice kCodeLengthTx[] = {{"Not transmitted", "EE0"},
                                                {"Transmitted in variable digit format", "EE1"},
                                                {"Transmitted in fixed 4-digit format", "EE2"}};
inline constexpr ChoiceRow<M> kRelabels[] = {{&M::codeLengthTx, Relabel::Replace, kCodeLengthTx}};

inline constexpr MemberRow<M> kMembers[] = {{&M::aiming}};

// The national reader's and the radio gun system's further keyboards.
inline constexpr ParamChoice kMoreNationalities[] = {
    {"Japanese", "FJ8"},    {"Russian(Latin)", "FJ9"}, {"Russian(Cyrillic)", "FJA"}, {"Hungarian", "FJB"},
    {"Yugoslavian", "FJC"}, {"Rumenian", "FJD"},       {"Czechoslovakian", "FJE"}};
inline constexpr ChoiceRow<CVorskNationalReader> kNationalRelabels[] = {
    {&CVorskNationalReader::keyboardNationality, Relabel::Append, kMoreNationalities,
     {Releases{kNationalitiesRelease}}}};

// The identity rows: no "PDF Reader" row.
inline constexpr readerkit::IdentityRow kIdentity[] = {
    {"Device Type", readerkit::Identity::DeviceType},       {"Device Name", readerkit::Identity::DeviceName},
    {"Software Release", readerkit::Identity::ReleaseText}, {"Gun Answer", readerkit::Identity::Answer},
    {"Button Trigger", readerkit::Identity::Trigger}};
inline constexpr const char* kDeviceType = "Vorsk Reader";

inline constexpr ImageField<M> kAimingFields[] = {{&M::aiming, 0, 2, 2}};
inline constexpr ImageField<M> kCapsLockAutoField[] = {{&M::capsLockAutoRecognition, 0, 7, 1}};

static_assert(readerkit::FieldsFit(kAimingFields, 1));
static_assert(readerkit::FieldsFit(kCapsLockAutoField, 1));

} // namespace vorskcat

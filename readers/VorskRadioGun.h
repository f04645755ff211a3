#pragma once

#include "model/image/ConfigImageTargets.h"
#include "readers/GunDisplay.h"
#include "readers/VorskReader.h"

#include <memory>
#include <string>

// The Vorsk reader in its cordless form: a gun with a display and a key pad that talks over
// radio to a cradle or a VEYRAGATE base. It adds the gun display, radio, gate and time-stamping
// (operating) items and the appliers of the gun's own configuration image. Never created by
// itself: the Vorsk base station carries a gun's parameters and registers its items.
class CVorskRadioGun : public CVorskReader, public imagetarget::IRadioGunImage {
public:
    CVorskRadioGun(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup = nullptr);
    ~CVorskRadioGun() override;

    int HasOperatingChanges() override;
    void SaveOperatingXml(IConfigSender& writer) override;
    void LoadOperatingXml(const CReaderXmlScope& xml) override;
    void WriteOperatingCommands(IConfigSender& sender) override;
    void WriteDisplayCommands(IConfigSender& sender) override;
    void SaveDisplayXml(IConfigSender& writer) override;
    void LoadDisplayXml(const CReaderXmlScope& xml) override;
    // Everything back to its default but the display contrast.
    void SetDefaults() override;
    int ExchangePowerSaveControls(ui::IDialogControls& dialog, int save) override;
    int ExchangeRadioControls(ui::IDialogControls& dialog, int save) override;
    int ExchangeDisplayControls(ui::IDialogControls& dialog, int save) override;
    int ExchangeVeyraGateControls(ui::IDialogControls& dialog, int save) override;
    // The gun's 512-byte layout, for every release.
    int ApplyConfigurationImage(const std::string& hex) override;

    // The time-stamping group (the TIME STAMPING dialog and its settings item): the format, and
    // the delimiter character, "Disabled" while the delimiter is off.
    virtual void FillOperatingRows(ui::IGroupRows& item);
    virtual int ExchangeOperatingControls(ui::IDialogControls& dialog, int save);
    virtual void MarkOperatingRows(ui::IGroupRows& item, int mode);

    // The gun's image areas. The bytes are taken as they are: a value that names no label (a
    // font field of 0, a whole byte for a choice) leaves its item as it was.
    void ApplyGunDisplayImage(Bytes b) override;
    void ApplyGunAddressImage(Bytes b) override;
    void ApplyGunReadingImage(Bytes b) override;
    void ApplyGunDecodingImage(Bytes b) override;
    void ApplyGunOperatingImage(Bytes b) override;
    void ApplyGunRadioImage(Bytes b) override;

    GunDisplayItems Display();

    CParamItem displayFontSize;
    CParamItem displayBacklight;
    CParamItem displayContrast;
    CParamItem displayMode;
    CParamItem displayKeyPad;
    CParamItem displayKeyPadLeft;
    CParamItem displayKeyPadCenter;
    CParamItem displayKeyPadRight;
    CParamItem displayTimeOut;
    CParamItem cradleOrVeyraGate;
    CParamItem gunAddress;
    CParamItem gunDestinationAddress;
    CParamItem minVeyraGateAddress;
    CParamItem maxVeyraGateAddress;
    CParamItem radioProtocolTimeOut;
    CParamItem powerOffTimeOut;
    CParamItem beeperControlRadioResponse;
    CParamItem singleStore;
    CParamItem transmissionMode;
    CParamItem batchMode;
    CParamItem timeStampingFormat;
    CParamItem timeStampingDelimiter;
    CParamItem timeStampingDelimiterCharacter;
};

// The Vorsk radio gun's catalogue.
namespace vorskguncat {

using namespace GroupCode;
using readerkit::Character;
using readerkit::Check;
using readerkit::ChoiceRow;
using readerkit::Combo;
using readerkit::Edit;
using readerkit::ImageField;
using readerkit::ItemRow;
using readerkit::MemberRow;
using readerkit::RegistryGroup;
using readerkit::Relabel;
using readerkit::RowSpec;
using ValueKind::FourDigits;
using M = CVorskRadioGun;

inline constexpr int kGunType = 6;
inline constexpr int kNoCharacter = 255;
inline constexpr const char* kOperatingElement = "OperatingParameters";

inline constexpr ParamChoice kFontSizes[] = {{"Small (6x8)", "ID0"}, {"Medium (8x8)", "ID1"}, {"Large (12x16)", "ID2"}};
inline constexpr ParamChoice kBacklight[] = {{"Disabled", "IE0"}, {"Enabled", "IE1"}};
inline constexpr ParamChoice kContrast[] = {{"Lighter", "IC0"}, {"Darker", "IC1"}};
inline constexpr ParamChoice kDisplayModes[] = {{"Normal", "IG0"}, {"Local echo", "IG1"}, {"Clear after decode", "IG2"}};
inline constexpr ParamChoice kKeyPad[] = {{"Disabled", "IK0"}, {"Enabled", "IK1"}};
inline constexpr ParamChoice kCradleOrGate[] = {{"Cradle", "RA0"},
                                                {"VEYRAGATE\x99 ( Code Length <= 240 Chars )", "RA1"},
                                                {"VEYRAGATE\x99 ( Code Length > 240 Chars )", "RA2"}};
inline constexpr ParamChoice kRadioResponses[] = {
    {"Normal", "BF0"}, {"Only Good decode", "BF1"}, {"Only Good reception", "BF2"}, {"Off", "BF3"}};
inline constexpr ParamChoice kSingleStore[] = {
    {"Disable", "RO0"},        {"One Attempt", "RO1"},   {"Two Attempts", "RO2"},   {"Three Attempts", "RO3"},
    {"Four Attempts", "RO4"},  {"Five Attempts", "RO5"}, {"Six Attempts", "RO6"},   {"Seven Attempts", "RO7"},
    {"Eight Attempts", "RO8"}, {"Nine Attempts", "RO9"}};
inline constexpr ParamChoice kTransmissionModes[] = {{"One Way Transmission", "RI0"}, {"Two Way Transmission", "RI1"}};
inline constexpr ParamChoice kBatchModes[] = {{"Disabled", "BZ0"},
                                              {"Enabled", "BZ1"},
                                              {"Automatic", "BZ2"},
                                              {"Batch with no volatile memory", "BZ3"},
                                              {"Automatic Batch with no volatile memory", "BZ4"}};
inline constexpr ParamChoice kStampingFormats[] = {
    {"Disabled", "IL0"},     {"hour/min/sec/mon/day/year", "IL1"}, {"hour/min/sec/day/mon/year", "IL2"},
    {"hour/min/sec", "IL3"}, {"mon/day/year", "IL4"},              {"day/mon/year", "IL5"}};
inline constexpr ParamChoice kStampingDelimiter[] = {{"Disabled", "IM0"}, {"Enabled", "IM1"}};

// In construction order, but for the contrast (kContrastItem). The numbers carry no range of
// their own: two decimal digits hold 0 to 99 and four 0 to 9999, and a dialog stores nothing
// beyond what its command can carry. The base station bounds the addresses.
inline constexpr ItemRow<M> kItems[] = {
    {&M::displayFontSize, Combo("DisplayFontSize", "Display Font Size", Display, 1977, kFontSizes), 0},
    {&M::displayBacklight, Check("DisplayBacklight", "Display Backlight", Display, 1983, kBacklight), 0},
    {&M::displayMode, Combo("DisplayMode", "Display Mode", Display, 1981, kDisplayModes), 1},
    {&M::displayKeyPad, Check("DisplayKeyPad", "Display Key Pad", Display, 1985, kKeyPad), 0},
    {&M::displayKeyPadLeft, Character("DisplayKeyPadLeft", "Display Key Pad Left", Display, 2001), '<'},
    {&M::displayKeyPadCenter, Character("DisplayKeyPadCenter", "Display Key Pad Center", Display, 1580), '='},
    {&M::displayKeyPadRight, Character("DisplayKeyPadRight", "Display Key Pad Right", Display, 1581), '>'},
    {&M::displayTimeOut, Edit("DisplayTimeOut", "Display Time Out", Display, 1991, "IF"), 8},
    {&M::cradleOrVeyraGate, Combo("CradleOrVEYRAGate", "Cradle Or VEYRAGATE", Gate, 1579, kCradleOrGate), 0},
    {&M::gunAddress, Edit("GunAddress", "Device Address", Radio, 2013, "RF", FourDigits), 0},
    {&M::gunDestinationAddress,
     Edit("GunDestinationAddress", "Device Destination Address", Radio, 2014, "RS", FourDigits), 0},
    // Shares "RS" with the destination address: the gun keeps one value, which its image gives
    // both items.
    {&M::minVeyraGateAddress, Edit("MinVEYRAGateAddress", "Min VEYRAGATE\x99 Address", Gate, 2013, "RS", FourDigits),
     1},
    {&M::maxVeyraGateAddress, Edit("MaxVEYRAGateAddress", "Max VEYRAGATE\x99 Address", Gate, 2023, "RT", FourDigits),
     1},
    {&M::radioProtocolTimeOut, Edit("RadioProtocolTimeOut", "Radio Protocol Time Out", Radio, 2010, "RH"), 2},
    {&M::powerOffTimeOut, Edit("PowerOffTimeOut", "Power Off Time Out", Radio, 2011, "RP"), 4},
    {&M::beeperControlRadioResponse,
     Combo("BeeperControlRadioResponse", "Beeper Control for Radio Response", Radio, 1948, kRadioResponses), 0},
    {&M::singleStore, Combo("SingleStore", "Single Store", Radio, 1949, kSingleStore), 0},
    {&M::transmissionMode, Combo("TwoWaytransaction", "Transmission Mode", Radio, 1952, kTransmissionModes), 0},
    {&M::batchMode, Combo("BatchMode", "Batch Mode", Radio, 1579, kBatchModes), 0},
    {&M::timeStampingFormat, Combo("TimeStampingFormat", "Time Stamping Format", Operating, 1997, kStampingFormats),
     0},
    {&M::timeStampingDelimiter,
     Check("TimeStampingDelimiter", "Time Stamping Delimiter", Operating, 1951, kStampingDelimiter), 0},
    {&M::timeStampingDelimiterCharacter,
     Character("TimeStampingDelimiterCharacter", "Time Stamping Delimiter Character", Operating, 1998), kNoCharacter},
};
// Set at construction only: Restore Default keeps the contrast the user chose.
inline constexpr ItemRow<M> kContrastItem[] = {
    {&M::displayContrast, Combo("DisplayContrast", "Display Contrast", Display, 1979, kContrast), 0}};

inline constexpr ParamChoice kCodeConversion[] = {{"Conversion To Code 39", "DA1"}, {"Conversion To Code 128", "DA2"}};
inline constexpr ChoiceRow<M> kRelabels[] = {{&M::conversionToCode39, Relabel::Replace, kCodeConversion}};

// The gun's power-save group holds the sleep state and time-out only.
inline constexpr MemberRow<M> kPowerSaveMembers[] = {{&M::sleepEnabled}, {&M::sleepTimeOut}};
inline constexpr RegistryGroup<M> kRegistry[] = {{PowerSave, kPowerSaveMembers}};

// The time-stamping rows; row 1 is the delimiter character or "Disabled".
inline constexpr int kFormatRow = 0;
inline constexpr int kDelimiterRow = 1;

// Controls of the power-save and radio dialogs.
inline constexpr int kPowerSaveDisabledIds[] = {1128, 1129, 1130, 1747, 1748, 1749};
inline constexpr int kBatchModeLabelId = 2218;

// --- Image areas ---------------------------------------------------------------------------------
// Display: the font field counts from 1 (0 names no size); a whole byte for the backlight.
inline constexpr ImageField<M> kDisplayFields[] = {
    {&M::displayFontSize, 0, 2, 2, -1}, {&M::displayTimeOut, 1},     {&M::displayBacklight, 3},
    {&M::displayMode, 4, 0, 2},         {&M::displayKeyPadLeft, 5},  {&M::displayKeyPadCenter, 6},
    {&M::displayKeyPadRight, 7},
};
inline constexpr ImageField<M> kAddressFields[] = {
    {&M::gunAddress, 0, 0, 11, 0, readerkit::Field::Word},
    {&M::minVeyraGateAddress, 2, 0, 11, 0, readerkit::Field::Word},
    {&M::gunDestinationAddress, 2, 0, 11, 0, readerkit::Field::Word},
    {&M::maxVeyraGateAddress, 4, 0, 11, 0, readerkit::Field::Word},
    {&M::cradleOrVeyraGate, 6, 0, 2},
};
// The sleep state is bit 7, as in the Talvor reading byte: bit 6 is the read per cycle.
inline constexpr ImageField<M> kReadingFields[] = {
    {&M::triggerSignal, 0, 5, 1},  {&M::triggerType, 0, 2, 2},     {&M::sleepEnabled, 0, 7, 1},
    {&M::flashOffDuration, 4},     {&M::flashOnDuration, 5},       {&M::sleepTimeOut, 7},
    {&M::safetyTime, 6},           {&M::triggerTimeOut, 3},        {&M::readPerCycle, 0, 6, 1},
};
// The overflow control's bit is set when the control is off.
inline constexpr ImageField<M> kDecodingFields[] = {
    {&M::inkSpread, 0, 3, 1}, {&M::interdigitControl, 0, 5, 1}, {&M::kolvix, 0, 6, 1}};
inline constexpr int kOverflowControlBit = 4;
// The delimiter character byte (4) also tells the delimiter switch: 0xFF is none.
inline constexpr ImageField<M> kOperatingFields[] = {
    {&M::decodingSafety, 6, 5, 2}, {&M::timeStampingFormat, 5}, {&M::timeStampingDelimiterCharacter, 4},
    {&M::batchMode, 2}};
inline constexpr int kDelimiterCharacterByte = 4;
inline constexpr ImageField<M> kRadioFields[] = {
    {&M::radioProtocolTimeOut, 0}, {&M::powerOffTimeOut, 1}, {&M::singleStore, 2},
    {&M::transmissionMode, 3},     {&M::beeperControlRadioResponse, 4}};
// The key bytes that together switch the key pad off.
inline constexpr int kFirstKeyByte = 5;

// The bytes of the image areas the line's appliers read (second: of the second area a layout
// step gives them); a layout that calls them must hold that many bytes from its offsets.
struct Area {
    imagelayout::ImageOp op;
    int bytes;
    int second = 0;
};
inline constexpr Area kAreas[] = {
    {imagelayout::GunDisplay, 8},   {imagelayout::GunAddress, 7}, {imagelayout::GunReading, 8},
    {imagelayout::GunDecoding, 1},  {imagelayout::GunOperating, 7}, {imagelayout::GunRadio, 5},
};

template <std::size_t N>
constexpr int AreaBytes(const Area (&areas)[N], imagelayout::ImageOp op)
{
    for (const Area& area : areas)
        if (area.op == op)
            return area.bytes;
    return 0;
}

static_assert(readerkit::FieldsFit(kDisplayFields, AreaBytes(kAreas, imagelayout::GunDisplay)));
static_assert(readerkit::FieldsFit(kAddressFields, AreaBytes(kAreas, imagelayout::GunAddress)));
static_assert(readerkit::FieldsFit(kReadingFields, AreaBytes(kAreas, imagelayout::GunReading)));
static_assert(readerkit::FieldsFit(kDecodingFields, AreaBytes(kAreas, imagelayout::GunDecoding)));
static_assert(readerkit::FieldsFit(kOperatingFields, AreaBytes(kAreas, imagelayout::GunOperating)));
static_assert(readerkit::FieldsFit(kRadioFields, AreaBytes(kAreas, imagelayout::GunRadio)));
static_assert(kFirstKeyByte + 2 < AreaBytes(kAreas, imagelayout::GunDisplay));

} // namespace vorskguncat

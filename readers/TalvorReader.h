#pragma once

#include "model/items/GroupCodes.h"
#include "model/readers/AdvancedReader.h"
#include "model/readers/ReaderTableKit.h"

#include <memory>
#include <string>

// The Talvor hand-held reader, device type 2 ("Talvor Reader"), and the base of the Talvor
// serial and USB variants, the Talvor base station and the USS scanner. Beyond the advanced
// reader it has the Talvor reading modes, scan rate, beeper and keyboard-wedge options, the IBM
// data formatting choice, three alternative factory default sets, and the radio and gate items
// that only its base-station descendants list (the plain reader reaches them only through its
// configuration image).
class CTalvorReader : public CAdvancedReader {
public:
    CTalvorReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup = nullptr);
    ~CTalvorReader() override;

    void WriteDataFormatCommands(IConfigSender& sender) override;
    void SaveInterfaceXml(IConfigSender& writer) override;
    void SaveDataFormatXml(IConfigSender& writer) override;
    void LoadInterfaceXml(const CReaderXmlScope& xml) override;
    void LoadDataFormatXml(const CReaderXmlScope& xml) override;
    // Sets 1 "NIXDORF Mode A", 2 "FUJITSU" and 3 "ICL Mode"; any other number changes nothing.
    void ApplyDefaultSet(int set) override;
    void SetDefaults() override;
    int HasInterfaceChanges() override;
    int HasDataFormatChanges() override;
    void FillInterfaceRows(ui::IGroupRows& item) override;
    void FillIdentityRows(ui::IGroupRows& item) override;
    // Page 0 refuses (0) a store that enables FIFO together with ACK/NACK; FIFO keeps its value.
    int ExchangeInterfaceControls(ui::IDialogControls& dialog, int page, int save) override;
    void MarkInterfaceRows(ui::IGroupRows& item, int mode) override;
    int ExchangeDataFormatControls(ui::IDialogControls& dialog, int save) override;
    int ExchangePowerSaveControls(ui::IDialogControls& dialog, int save) override;
    int ExchangeReadingControls(ui::IDialogControls& dialog, int save) override;
    // Type 2 before release 310 the old layout, from 310 the Talvor layout; type 14 the
    // Bluetooth layout; any other type the layout of the other Talvor readers.
    int ApplyConfigurationImage(const std::string& hex) override;
    void ApplyWedgeSelectionImage2(Bytes keyboard, Bytes interfaceBytes) override;
    void ApplyWedgeSelectionImage(Bytes keyboard, Bytes interfaceBytes) override;
    void ApplySerialExtrasImage(Bytes b) override;
    void ApplyCodeIdentifierImage(Bytes b) override;
    void ApplyPackedSerialImage2(Bytes b) override;
    void ApplyReadingImage2(Bytes b) override;
    void ApplyBeeperImage2(Bytes b) override;
    void ApplyInterfaceKindImage4(Bytes b) override;
    void ApplyWordFieldsImage(Bytes b) override;
    void WriteWedgeCommands(IConfigSender& sender) override;
    void WritePenCommands(IConfigSender& sender) override;
    // The trigger lock and its characters only while neither character is "Disabled" (255).
    void WriteSerialCommands(IConfigSender& sender) override;
    void UpdateAvailability() override;

    // The added items, in construction order.
    CParamItem capsLockAutoRecognition;
    CParamItem interBlockDelay;
    CParamItem scanRate;
    CParamItem operatingMode;
    CParamItem handHeldMode;
    CParamItem standMode;
    CParamItem beeperType;
    CParamItem beeperLength;
    CParamItem goodReadSpotDuration;
    CParamItem pdfDecodingRecognitionIntensity;
    CParamItem radioProtocolTimeOut;
    CParamItem powerOffTimeOut;
    CParamItem beeperControlRadioResponse;
    CParamItem singleStore;
    CParamItem cradleOrVeyraGate;
    CParamItem gunAddress;
    CParamItem gunDestinationAddress;
    CParamItem minVeyraGateAddress;
    CParamItem maxVeyraGateAddress;
    CParamItem ibmDataFormatting;

protected:
    // The packed serial area; the baud value is the field plus baudAdd (a list that lacks the
    // first rate shifts it down by one).
    void ApplyPackedSerial(Bytes b, int baudAdd);
    // Whether Control Character Emulation is listed and sent on the wedge page.
    bool ControlCharWedgeApplies() const;
    // Whether Caps Lock Auto Recognition is sent and listed by this class (type 2 from 310).
    bool CapsLockAutoApplies() const;
};

// The Talvor reader's catalogue.
namespace talvorcat {

using namespace GroupCode;
using readerkit::ChoiceRow;
using readerkit::ControlRow;
using readerkit::DefaultRow;
using readerkit::ImageField;
using readerkit::ItemRow;
using readerkit::MemberRow;
using readerkit::RegistryGroup;
using readerkit::Relabel;
using readerkit::Releases;
using readerkit::RowSpec;
using M = CTalvorReader;

inline constexpr int kTalvorType = 2;
inline constexpr int kTechnology = 2;
inline constexpr int kCapsLockAutoRelease = 310;
inline constexpr int kControlCharEnabledRelease = 201;
inline constexpr int kExtraChoicesRelease = 204;
// The reader type whose serial page has no FIFO mode.
inline constexpr int kNoFifoType = 19;
inline constexpr int kNoCharacter = 255;
inline constexpr int kDefaultSetCount = 3;

inline constexpr ParamChoice kEnable[] = {{"Disable", "FP0"}, {"Enable", "FP1"}};
// The power-save dialog's scan-rate radios.
inline constexpr ParamChoice kScanRates[] = {
    {"67 Scan per sec.", "BT0"}, {"135 Scan per sec.", "BT1"}, {"270 Scan per sec.", "BT2"}};
inline constexpr ParamChoice kOperatingModes[] = {
    {"Hand-Held Operation", "BP0"}, {"Stand Operation", "BP1"}, {"Automatic", "BP2"}};
inline constexpr ParamChoice kHandHeldModes[] = {{"Software Trigger", "BK0"}, {"Hardware Trigger", "BK1"},
                                                 {"Automatic", "BK2"},        {"Always ON", "BK3"},
                                                 {"Hardware Trigger Ready", "BK4"}};
inline constexpr ParamChoice kStandModes[] = {
    {"Automatic", "BU0"}, {"Software Trigger", "BU1"}, {"Always On", "BU2"}, {"Hardware Trigger", "BU3"}};
inline constexpr ParamChoice kBeeperTypes[] = {{"Monotone", "BJ0"}, {"Bitonal", "BJ1"}};
inline constexpr ParamChoice kBeeperLengths[] = {{"Long", "BI0"}, {"Short", "BI1"}};
inline constexpr ParamChoice kSpotDurations[] = {
    {"Disabled", "BV0"}, {"Short", "BV1"}, {"Medium", "BV2"}, {"long", "BV3"}};
inline constexpr ParamChoice kPdfIntensities[] = {{"Low", "BW0"}, {"High", "BW1"}};
inline constexpr ParamChoice kRadioResponses[] = {
    {"Normal", "BF0"}, {"Only Good decode", "BF1"}, {"Only Good reception", "BF2"}, {"Off", "BF3"}};
inline constexpr ParamChoice kSingleStore[] = {
    {"Disable", "RO0"},        {"One Attempt", "RO1"},   {"Two Attempts", "RO2"},   {"Three Attempts", "RO3"},
    {"Four Attempts", "RO4"},  {"Five Attempts", "RO5"}, {"Six Attempts", "RO6"},   {"Seven Attempts", "RO7"},
    {"Eight Attempts", "RO8"}, {"Nine Attempts", "RO9"}};
inline constexpr ParamChoice kCradleOrGate[] = {{"Cradle", "RA0"},
                                                {"VEYRAGATE\x99 ( Code Length <= 240 Chars )", "RA1"},
                                                {"VEYRAGATE\x99 ( Code Length > 240 Chars )", "RA2"}};
inline constexpr ParamChoice kIbmFormatting[] = {{"Conversion to Code 39", "GD0"},
                                                 {"IBM Standard formatting", "GD1"},
                                                 {"Mixed IBM Standard and Code 39", "GD2"}};

using readerkit::Combo;
using readerkit::Edit;
using ValueKind::DecimalByte;
using ValueKind::FourDigits;

// In construction order. No item sets a range: its value kind bounds it (two decimal digits
// 0 to 99, four decimal digits 0 to 9999); the base station sets the address ranges.
inline constexpr ItemRow<M> kItems[] = {
    {&M::capsLockAutoRecognition,
     Combo("CapsLockAutoRecognition", "Caps Lock Auto Recognition", Interface, 1904, kEnable), 1},
    {&M::interBlockDelay, Edit("InterBlockDelay", "Inter-Block Delay", Interface, 1745, "CK"), 0},
    {&M::scanRate, readerkit::Radio("ScanRate", "Scan Rate", PowerSave, 1747, kScanRates), 2},
    {&M::operatingMode, Combo("OperatingMode", "Operating Mode", Reading, 1754, kOperatingModes), 0},
    {&M::handHeldMode, Combo("HandHeldMode", "Hand-Held Mode", Reading, 1753, kHandHeldModes), 1},
    {&M::standMode, Combo("StandMode", "Stand Mode", Reading, 1755, kStandModes), 0},
    {&M::beeperType, Combo("BeeperType", "Beeper Type", Reading, 1766, kBeeperTypes), 0},
    {&M::beeperLength, Combo("BeeperLength", "Beeper Length", Reading, 1770, kBeeperLengths), 1},
    {&M::goodReadSpotDuration, Combo("GoodReadSpotDuration", "Good Read Spot Duration", Reading, 1773, kSpotDurations),
     2},
    {&M::pdfDecodingRecognitionIntensity,
     Combo("PDFDecodingRecognitionIntensity", "PDF Decoding Recognition Intensity", Reading, 1774, kPdfIntensities),
     0},
    {&M::radioProtocolTimeOut, Edit("RadioProtocolTimeOut", "Radio Protocol Time Out", Radio, 2010, "RH"), 2},
    {&M::powerOffTimeOut, Edit("PowerOffTimeOut", "Power Off Time Out", Radio, 2011, "RP"), 4},
    {&M::beeperControlRadioResponse,
     Combo("BeeperControlRadioResponse", "Beeper Control for Radio Response", Radio, 1948, kRadioResponses), 0},
    {&M::singleStore, Combo("SingleStore", "Single Store", Radio, 1949, kSingleStore), 0},
    {&M::cradleOrVeyraGate, Combo("CradleOrVEYRAGate", "Cradle Or VEYRAGATE", Gate, 1579, kCradleOrGate), 0},
    {&M::gunAddress, Edit("GunAddress", "Gun Address", Radio, 2013, "RF", FourDigits), 0},
    {&M::gunDestinationAddress, Edit("GunDestinationAddress", "Gun Destination Address", Radio, 2014, "RS", FourDigits),
     0},
    // Shares "RS" with the gun destination address; the image gives both the same value.
    {&M::minVeyraGateAddress, Edit("MinVEYRAGateAddress", "Min VEYRAGATE\x99 Address", Gate, 2013, "RS", FourDigits),
     1},
    {&M::maxVeyraGateAddress, Edit("MaxVEYRAGateAddress", "Max VEYRAGATE\x99 Address", Gate, 2023, "RT", FourDigits),
     1},
    {&M::ibmDataFormatting, Combo("IBMDataFormatting", "IBM Data Formatting", DataFormat, 1997, kIbmFormatting), 1},
};

// Defaults the Talvor reader gives inherited items.
inline constexpr DefaultRow<M> kInheritedDefaults[] = {{&M::sleepEnabled, 0}, {&M::sleepTimeOut, 6}};

inline constexpr ParamChoice kCodeLengthTx[] = {{"Not transmitted", "EE0"},
                                                {"Transmitted in variable digit format", "EE1"},
                                                {"Transmitted in fixed 4-digit format", "EE2"}};
inline constexpr ParamChoice kJapanese[] = {{"Japanese", "FJ8"}};
// Alternative default sets 1 to 3 after "Standard Default".
inline constexpr ParamChoice kDefaultSets[] = {{"NIXDORF Mode A", nullptr}, {"FUJITSU", nullptr}, {"ICL Mode", nullptr}};

inline constexpr ChoiceRow<M> kRelabels[] = {
    {&M::codeLengthTx, Relabel::Replace, kCodeLengthTx},
    {&M::keyboardNationality, Relabel::Append, kJapanese, {Releases{kExtraChoicesRelease}}},
    {&M::defaultSet, Relabel::Append, kDefaultSets, {Releases{kExtraChoicesRelease}}},
};

// The controls of the Talvor reading dialog.
inline constexpr ControlRow<M> kControls[] = {{&M::flashOnDuration, 1787}, {&M::flashOffDuration, 1789}};

inline constexpr bool HasPdf(const M& m)
{
    return m.pdfFlag == 1;
}

inline constexpr bool HasIbm(const M& m)
{
    return m.ibmKeyboard == 1;
}

inline constexpr MemberRow<M> kIbmMember[] = {{&M::ibmDataFormatting, {{}, HasIbm}}};
inline constexpr MemberRow<M> kPowerSaveMembers[] = {
    {&M::sleepEnabled}, {&M::sleepTimeOut}, {&M::standby}, {&M::scanRate}};
inline constexpr MemberRow<M> kReadingMembers[] = {
    {&M::triggerSignal},    {&M::triggerTimeOut},   {&M::readPerCycle},   {&M::safetyTime},
    {&M::beeperIntensity},  {&M::beeperTone},       {&M::flashOnDuration}, {&M::flashOffDuration},
    {&M::operatingMode},    {&M::handHeldMode},     {&M::standMode},      {&M::beeperType},
    {&M::beeperLength},     {&M::goodReadSpotDuration},
    {&M::pdfDecodingRecognitionIntensity, {{}, HasPdf}},
};
inline constexpr RegistryGroup<M> kRegistry[] = {{PowerSave, kPowerSaveMembers}, {Reading, kReadingMembers}};

inline constexpr bool IsType19(const M& m)
{
    return m.readerType == kNoFifoType;
}

inline constexpr bool IsNotType19(const M& m)
{
    return m.readerType != kNoFifoType;
}

// The serial rows after the root's: a type-19 reader's row 9 stays empty.
inline constexpr RowSpec<M> kSerialRows[] = {
    {6, &M::characterDelay},
    {7, &M::rxTimeout},
    {8, &M::ackNackProtocol},
    {9, &M::fifoMode, {{}, IsNotType19}},
    {9, nullptr, {{}, IsType19}},
    {10, &M::serialTriggerLock},
    {11, &M::serialTriggerEnableCharacter},
    {12, &M::serialTriggerDisableCharacter},
};
inline constexpr int kControlCharRow = 5;
inline constexpr int kCapsLockAutoRow = 6;

// Values of the alternative default sets: every set loads the first table, then its own.
inline constexpr DefaultRow<M> kDefaultSetCommon[] = {
    {&M::baudRate, 6},  {&M::parity, 2},   {&M::dataBits, 1},          {&M::stopBits, 0},        {&M::handShaking, 1},
    {&M::fifoMode, 1},  {&M::rxTimeout, 99}, {&M::serialTriggerLock, 0}, {&M::codeIdentifier, 3}, {&M::codeLengthTx, 0},
};
inline constexpr DefaultRow<M> kDefaultSetFujitsu[] = {{&M::parity, 0}, {&M::handShaking, 0}, {&M::rxTimeout, 20}};
inline constexpr DefaultRow<M> kDefaultSetIcl[] = {{&M::parity, 1}, {&M::handShaking, 3}};

// --- Image areas ---------------------------------------------------------------------------------

inline constexpr ImageField<M> kCodeIdentifierFields[] = {
    {&M::codeIdentifier, 0, 0, 2}, {&M::codeLengthTx, 0, 3, 2}, {&M::decodingSafety, 0, 5, 2}};
inline constexpr ImageField<M> kSerialExtrasFields[] = {
    {&M::radioProtocolTimeOut, 0},
    {&M::powerOffTimeOut, 1},
    {&M::singleStore, 2},
    {&M::ackNackProtocol, 3, 0, 8, 0, readerkit::Field::NonZero},
    {&M::beeperControlRadioResponse, 4},
};
inline constexpr ImageField<M> kWordFields[] = {
    {&M::gunAddress, 0, 0, 16, 0, readerkit::Field::Word},
    {&M::gunDestinationAddress, 2, 0, 11, 0, readerkit::Field::Word},
    {&M::minVeyraGateAddress, 2, 0, 11, 0, readerkit::Field::Word},
    {&M::maxVeyraGateAddress, 4, 0, 11, 0, readerkit::Field::Word},
    {&M::cradleOrVeyraGate, 6},
};
// The baud rate (byte 0, bits 0-3) is loaded apart: its value may be shifted.
inline constexpr ImageField<M> kPackedSerialFields[] = {
    {&M::stopBits, 0, 4, 1},      {&M::parity, 0, 5, 2},        {&M::dataBits, 1, 0, 2},
    {&M::handShaking, 1, 2, 2},   {&M::ackNackProtocol, 1, 4, 1}, {&M::rxTimeout, 2},
    {&M::serialTriggerEnableCharacter, 3}, {&M::serialTriggerDisableCharacter, 4},
    {&M::characterDelay, 5, 0, 7}, {&M::fifoMode, 5, 7, 1},
};
inline constexpr ImageField<M> kReadingFields[] = {
    {&M::handHeldMode, 0, 2, 3},  {&M::triggerSignal, 0, 5, 1},  {&M::readPerCycle, 0, 6, 1},
    {&M::sleepEnabled, 0, 7, 1},  {&M::goodReadSpotDuration, 1, 0, 2}, {&M::scanRate, 1, 2, 2},
    {&M::standMode, 1, 4, 2},     {&M::standby, 1, 7, 1},        {&M::operatingMode, 2, 0, 2},
    {&M::triggerTimeOut, 3},      {&M::flashOffDuration, 4},     {&M::flashOnDuration, 5},
    {&M::safetyTime, 6},          {&M::sleepTimeOut, 7},
};
inline constexpr ImageField<M> kWedgeKeyboardFields[] = {
    {&M::capsLock, 0, 0, 1}, {&M::numLock, 0, 1, 1}, {&M::keyboardType, 0, 2, 1}, {&M::codeDelay, 1}};
inline constexpr ImageField<M> kWedgeInterfaceFields[] = {
    {&M::kindOfInterface, 0, 0, 4}, {&M::keyboardNationality, 0, 4, 3}};
inline constexpr ImageField<M> kCapsLockAutoField[] = {{&M::capsLockAutoRecognition, 0, 5, 1}};
inline constexpr ImageField<M> kBeeperFields[] = {
    {&M::beeperType, 0, 6, 1}, {&M::beeperLength, 0, 5, 1}, {&M::beeperTone, 0, 3, 2},
    {&M::beeperIntensity, 0, 1, 2}, {&M::pdfDecodingRecognitionIntensity, 0, 0, 1}};

// The bytes of the image areas the Talvor line's appliers read (second: of the second area a
// layout step gives them); a layout that calls them must hold that many bytes from its offsets.
struct Area {
    imagelayout::ImageOp op;
    int bytes;
    int second = 0;
};
inline constexpr Area kAreas[] = {
    {imagelayout::CodeIdentifier, 1},    {imagelayout::SerialExtras, 5},      {imagelayout::WordFields, 7},
    {imagelayout::PackedSerial2, 6},     {imagelayout::Reading2, 8},          {imagelayout::WedgeSelection, 2, 1},
    {imagelayout::WedgeSelection2, 2, 4}, {imagelayout::Beeper2, 1},          {imagelayout::InterfaceKind4, 1},
    {imagelayout::InterfaceByte, 1},     {imagelayout::IbmFormatting, 1},     {imagelayout::ExtraOptions, 3},
    {imagelayout::SerialExtras2, 8},     {imagelayout::Reading3, 8, 1},
};

constexpr int AreaBytes(imagelayout::ImageOp op)
{
    for (const Area& area : kAreas)
        if (area.op == op)
            return area.bytes;
    return 0;
}

static_assert(readerkit::FieldsFit(kCodeIdentifierFields, AreaBytes(imagelayout::CodeIdentifier)));
static_assert(readerkit::FieldsFit(kSerialExtrasFields, AreaBytes(imagelayout::SerialExtras)));
static_assert(readerkit::FieldsFit(kWordFields, AreaBytes(imagelayout::WordFields)));
static_assert(readerkit::FieldsFit(kPackedSerialFields, AreaBytes(imagelayout::PackedSerial2)));
static_assert(readerkit::FieldsFit(kReadingFields, AreaBytes(imagelayout::Reading2)));
static_assert(readerkit::FieldsFit(kWedgeKeyboardFields, AreaBytes(imagelayout::WedgeSelection)));
static_assert(readerkit::FieldsFit(kWedgeInterfaceFields, 1));
static_assert(readerkit::FieldsFit(kBeeperFields, AreaBytes(imagelayout::Beeper2)));

} // namespace talvorcat

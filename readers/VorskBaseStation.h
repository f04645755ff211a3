#pragma once

#include "model/items/MultiParamItem.h"
#include "model/items/UndefParamItem.h"
#include "readers/VorskRadioGun.h"

#include <memory>
#include <string>

// The Vorsk radio base station (device type 5) together with the Vorsk radio gun that belongs to
// it: one object holds the gun's parameters and the station's own -- cradle address and battery,
// network role and identities, address stamping, RS485 network, and the cradle's serial and
// keyboard settings as its image gives them. The gun parts are built with the gun's release;
// every operation of this class tests the station's.
class CVorskBaseStation : public CVorskRadioGun, public imagetarget::IVorskBaseImage {
public:
    CVorskBaseStation(int pdf, int softwareRelease, int attachedRelease, int classType,
                      std::unique_ptr<CReaderSetup> setup = nullptr);
    ~CVorskBaseStation() override;

    // The two delimiter switches alone count as no change: their characters say it.
    int HasAddressStampingChanges() override;
    void SaveAddressStampingXml(IConfigSender& writer) override;
    void LoadAddressStampingXml(const CReaderXmlScope& xml) override;
    void WriteAddressStampingCommands(IConfigSender& sender) override;
    // The identities and their send switches keep their values.
    void SetDefaults() override;
    // The identity blocks the switches ask for, each "$+" code "$-" and a pause.
    int WriteOwnConfiguration(IConfigSender& sender) override;
    int HasOwnWriteProcedure() override;
    void FillIdentityRows(ui::IGroupRows& item) override;
    void FillCradleGunIdentityRows(ui::IGroupRows& item) override;
    ui::TreeHandle InsertTreeNodes(ui::ITreeNodes& tree) override;
    // A store with an address or time-out the dialog cannot take is refused (0) before any
    // value of the dialog is stored.
    int ExchangeRadioControls(ui::IDialogControls& dialog, int save) override;
    int ExchangeAddressStampingControls(ui::IDialogControls& dialog, int save) override;
    int ExchangeCradleGunIdentityControls(ui::IDialogControls& dialog, int save) override;
    void MarkCradleGunIdentityRows(ui::IGroupRows& item, int mode) override;
    // Releases 100 and 101, and 200 and 300; another release is refused with a message and
    // nothing changes.
    int ApplyConfigurationImage(const std::string& hex) override;
    // The gun's image, applied to this same object.
    int ApplyGunConfigurationImage(const std::string& hex) override;
    void ApplyDataFormatFlagsImage(Bytes b) override;
    // The advanced reader's data-format nodes with "ADDRESS STAMPING" and "TIME STAMPING".
    ui::TreeHandle InsertExtraNodes(ui::ITreeNodes& tree, ui::TreeHandle parent) override;

    // The network dialog: 0, with nothing stored, when a slave address range is out of range.
    virtual int ExchangeNetworkControls(ui::IDialogControls& dialog, int save);
    void ApplyNetworkImage(Bytes b) override;
    void ApplyStationIdentityImage(Bytes b) override;
    void ApplyCradleFormatImage(Bytes b) override;
    void ApplyCradleSerialImage(Bytes b) override;
    void ApplyCradleKeyboardImage(Bytes keyboard, Bytes interfaceBytes) override;
    // Headers, terminators, master headers and master terminators: eight bytes each, a list
    // ended by 0xFF or by its eighth character.
    void ApplyCradleHeadersImage(Bytes b) override;
    virtual ui::TreeHandle InsertGunNodes(ui::ITreeNodes& tree, ui::TreeHandle parent);
    virtual ui::TreeHandle InsertRadioSettingsNodes(ui::ITreeNodes& tree, ui::TreeHandle parent);

    CParamItem batteryType;
    CUndefParamItem cradleAddress;
    CParamItem zrVorskIdentity;
    CParamItem vorskKIdentity;
    CParamItem sendVorskKIdentity;
    CParamItem sendZrVorskIdentity;
    CParamItem cradleAddressStamping;
    CParamItem cradleAddressDelimiter;
    CParamItem cradleDelimiterCharacter;
    CParamItem gunAddressStamping;
    CParamItem gunAddressDelimiter;
    CParamItem gunDelimiterCharacter;
    CMultiParamItem cradleMasterHeaders;
    CMultiParamItem cradleMasterTerminators;
    CUndefParamItem slaveMinAddressRange;
    CUndefParamItem slaveMaxAddressRange;
    CParamItem networkBaudRate;
    CParamItem frameHoleOption;
    CParamItem warningMessage;

private:
    void DefineStationItems();
    void RegisterStationMembers();
};

// The Vorsk base station's catalogue.
namespace vorskbasecat {

using namespace GroupCode;
using readerkit::Character;
using readerkit::Check;
using readerkit::ChoiceRow;
using readerkit::Combo;
using readerkit::DefaultRow;
using readerkit::GroupRow;
using readerkit::ImageField;
using readerkit::ItemRow;
using readerkit::Relabel;
using readerkit::Releases;
using ValueKind::FourDigits;
using M = CVorskBaseStation;

inline constexpr int kStationType = 5;
inline constexpr int kNetworkRelease = 200;
inline constexpr int kCapsLockAutoRelease = 300;
inline constexpr int kNoCharacter = 255;
inline constexpr int kUndefined = CUndefParamItem::kUndefined4096;
inline constexpr int kMaxAddress = 2000;
inline constexpr int kMaxSlaveAddress = 1999;
inline constexpr int kSentinel4096 = 1;

inline constexpr ParamChoice kBatteryTypes[] = {{"Alkaline", "RB0"}, {"Ni-Mh", "RB1"}, {"Automatic", "RB2"}};
inline constexpr ParamChoice kNetworkRoles[] = {{"Disable Network", "RZ0"},
                                                {"Enable RS485 Slave", "RZ1"},
                                                {"Enable RS485 Master", "RZ2"},
                                                {"ZR 8753R", "RZ3"}};
inline constexpr ParamChoice kOldNetworkRoles[] = {
    {"Stand Alone", "RZ0"}, {"VEYRAGATE\x99", "RZ1"}, {"Master 485", "RZ2"}, {"ZR 8753R", "RZ3"}};
inline constexpr ParamChoice kGunIdentities[] = {{"Vorsk K207", "BY0"}, {"OVL8753R", "BY1"}};
inline constexpr ParamChoice kSendSwitch[] = {{"Dont Send", nullptr}, {"Send", nullptr}};
inline constexpr ParamChoice kCradleStamping[] = {{"Disabled", "RW0"}, {"Enabled", "RW1"}};
inline constexpr ParamChoice kCradleDelimiter[] = {{"Disabled", "RY0"}, {"Enabled", "RY1"}};
inline constexpr ParamChoice kGunStamping[] = {{"Disabled", "RU0"}, {"Enabled", "RU1"}};
inline constexpr ParamChoice kGunDelimiter[] = {{"Disabled", "RV0"}, {"Enabled", "RV1"}};
inline constexpr ParamChoice kNetworkBauds[] = {{"9600", "JE0"}, {"19200", "JE1"}, {"38400", "JE2"}};
inline constexpr ParamChoice kFrameHole[] = {{"Not Transmitted", "JF0"}, {"Transmitted", "JF1"}};
inline constexpr ParamChoice kWarning[] = {{"Not Transmitted", "JG0"}, {"Transmitted", "JG1"}};
inline constexpr ParamChoice kMasterHeaderCounts[] = {
    {"No header", "JA00"}, {"1 char", "JA01"},  {"2 chars", "JA02"}, {"3 chars", "JA03"}, {"4 chars", "JA04"},
    {"5 chars", "JA05"},   {"6 chars", "JA06"}, {"7 chars", "JA07"}, {"8 chars", "JA08"}};
inline constexpr ParamChoice kMasterTerminatorCounts[] = {
    {"No termin", "JA10"}, {"1 char", "JA11"},  {"2 chars", "JA12"}, {"3 chars", "JA13"}, {"4 chars", "JA14"},
    {"5 chars", "JA15"},   {"6 chars", "JA16"}, {"7 chars", "JA17"}, {"8 chars", "JA18"}};

// The station's labelled and character items, with the defaults Restore Default gives them.
inline constexpr ItemRow<M> kItems[] = {
    {&M::batteryType, Combo("BatteryType", "Battery Type", Radio, 1946, kBatteryTypes), 2},
    {&M::cradleAddressStamping,
     Check("CradleAddressStamping", "Cradle Address Stamping", AddressStamping, 2079, kCradleStamping), 0},
    {&M::cradleAddressDelimiter,
     Check("CradleAddressDelimiter", "Cradle Address Delimiter", AddressStamping, 2080, kCradleDelimiter), 0},
    {&M::cradleDelimiterCharacter,
     Character("CradleDelimiterCharacter", "Cradle Address Delimiter Character", AddressStamping, 1939),
     kNoCharacter},
    {&M::gunAddressStamping, Check("GunAddressStamping", "Gun Address Stamping", AddressStamping, 2077, kGunStamping),
     0},
    {&M::gunAddressDelimiter,
     Check("GunAddressDelimiter", "Gun Address Delimiter", AddressStamping, 2078, kGunDelimiter), 0},
    {&M::gunDelimiterCharacter,
     Character("GunDelimiterCharacter", "Gun Address Delimiter Character", AddressStamping, 1938), kNoCharacter},
    {&M::networkBaudRate, Combo("NetworkBaudRate", "Network Baud Rate", Network, 1878, kNetworkBauds), 0},
    {&M::frameHoleOption, Combo("FrameHoleOption", "Frame Hole Option", Network, 1620, kFrameHole), 0},
    {&M::warningMessage, Combo("WarningMessage", "Warning Message", Network, 1617, kWarning), 0},
};
// The identity page: set at construction only. The switches send nothing themselves.
inline constexpr ItemRow<M> kIdentityItems[] = {
    {&M::zrVorskIdentity, Combo("ZRVorskIdentity", "ZR Vorsk Identity", Identity, 1579, {}), 0},
    {&M::vorskKIdentity, Combo("VorskKIdentity", "Vorsk K Identity", Identity, 1580, kGunIdentities), 0},
    {&M::sendVorskKIdentity, Check("", "Send Vorsk K Identity", Identity, 1605, kSendSwitch), 0},
    {&M::sendZrVorskIdentity, Check("", "Send ZR Vorsk Identity", Identity, 2214, kSendSwitch), 0},
};
inline constexpr ChoiceRow<M> kIdentityChoices[] = {
    {&M::zrVorskIdentity, Relabel::Append, kOldNetworkRoles, {Releases{-1, kNetworkRelease - 1}}},
    {&M::zrVorskIdentity, Relabel::Append, kNetworkRoles, {Releases{kNetworkRelease}}},
};

inline constexpr ParamItemDef kCradleAddressDef =
    readerkit::Edit("CradleAddress", "Cradle Address", Radio, 2012, "RC", FourDigits);
inline constexpr ParamItemDef kSlaveMinDef =
    readerkit::Edit("SlaveMinAddressRange", "Slave Min Address Range", Network, 1541, "JC", FourDigits);
inline constexpr ParamItemDef kSlaveMaxDef =
    readerkit::Edit("SlaveMaxAddressRange", "Slave Max Address Range", Network, 2219, "JB", FourDigits);
inline constexpr ParamItemDef kMasterHeadersDef = {"CradleMasterHeaders", "Cradle Master Headers", Network,
                                                   ControlKind::ClassHandled, 2223, ValueKind::Character, 0, 0,
                                                   nullptr, nullptr, kMasterHeaderCounts};
inline constexpr ParamItemDef kMasterTerminatorsDef = {"CradleMasterTerminators", "Cradle Master Terminators", Network,
                                                       ControlKind::ClassHandled, 2152, ValueKind::Character, 0, 0,
                                                       nullptr, nullptr, kMasterTerminatorCounts};
inline constexpr int kMasterTerminators[] = {13, 10};

inline constexpr ParamChoice kAckNack[] = {{"Disabled", "ER0"}, {"Enabled", "ER1"}};
inline constexpr ChoiceRow<M> kRelabels[] = {{&M::ackNackProtocol, Relabel::Replace, kAckNack}};
inline constexpr DefaultRow<M> kInheritedDefaults[] = {{&M::fifoMode, 0}};

// Groups the station adds to its set; the time-stamping group (9) follows, named apart as the
// catalogue has no row for it.
inline constexpr GroupRow<M> kGroups[] = {
    {AddressStamping}, {Radio}, {Gate, 1}, {Display}, {Network}};
inline constexpr const char* kTimeStampingName = "Time Stamping";

// Controls of the radio dialog.
inline constexpr int kTransmissionModeLabelId = 2027;

// Tree images.
inline constexpr int kImageIdentity = 17;
inline constexpr int kImageGroup = 2;
inline constexpr int kImagePowerSave = 5;
inline constexpr int kImageReading = 7;
inline constexpr int kImageTimeStamping = 18;
inline constexpr int kImageGate = 15;
inline constexpr int kImageNetwork = 19;
using readerkit::Node;
inline constexpr readerkit::TreeRow kTree[] = {
    {Node::Group, 0, "IDENTITY", kImageIdentity, Identity},
    {Node::Interface},
    {Node::Extra},
    {Node::Group, 0, "POWER SAVE", kImagePowerSave, PowerSave},
    {Node::Group, 0, "DECODING PARAMETERS", kImageGroup, Decoding},
};
inline constexpr readerkit::TreeRow kGunTree[] = {
    {Node::Group, 0, "GUN PARAMETERS", kImageGroup, GunParameters},
    {Node::Group, 1, "DISPLAY", kImageGroup, Display, 0},
    {Node::Group, 1, "READING PARAMETERS", kImageReading, Reading, 0},
};
inline constexpr readerkit::TreeRow kDataFormatTree[] = {
    {Node::Group, 0, "ADDRESS STAMPING", kImageGroup, AddressStamping, 0},
    {Node::Group, 0, "TIME STAMPING", kImageTimeStamping, Operating, 0},
};
inline constexpr const char* kRadioSettingsLabel = "ZR & GUN RADIO SETTINGS";
// Below "ZR & GUN RADIO SETTINGS"; "NETWORK" from release 200.
inline constexpr readerkit::TreeRow kRadioTree[] = {
    {Node::Group, 0, "RADIO PARAMETERS", kImageGroup, Radio},
    {Node::Group, 0, "VEYRAGATE\x99 PARAMETERS", kImageGate, Gate},
};
inline constexpr readerkit::TreeRow kNetworkTree[] = {{Node::Group, 0, "NETWORK", kImageNetwork, Network}};

// --- Image areas ---------------------------------------------------------------------------------
// Data-format flags: the delimiter switches follow their characters (0xFF is none).
inline constexpr ImageField<M> kDataFormatFlagFields[] = {
    {&M::codeIdentifier, 0, 0, 2},      {&M::codeLengthTx, 0, 2, 2},          {&M::batteryType, 0, 5, 1},
    {&M::gunAddressStamping, 0, 6, 1},  {&M::cradleAddressStamping, 0, 7, 1}, {&M::gunDelimiterCharacter, 1},
    {&M::cradleDelimiterCharacter, 2},
};
// The second layout's battery type takes bits 4 and 5.
inline constexpr ImageField<M> kCradleFormatFields[] = {
    {&M::codeIdentifier, 0, 0, 2},      {&M::codeLengthTx, 0, 2, 2},          {&M::batteryType, 0, 4, 2},
    {&M::gunAddressStamping, 0, 6, 1},  {&M::cradleAddressStamping, 0, 7, 1}, {&M::gunDelimiterCharacter, 1},
    {&M::cradleDelimiterCharacter, 2},
};
inline constexpr int kGunDelimiterByte = 1;
inline constexpr int kCradleDelimiterByte = 2;
inline constexpr ImageField<M> kCradleSerialFields[] = {
    {&M::baudRate, 0, 0, 4},     {&M::stopBits, 0, 4, 1},      {&M::parity, 0, 5, 2},
    {&M::ackNackProtocol, 1, 4, 1}, {&M::handShaking, 1, 2, 2}, {&M::dataBits, 1, 0, 2},
    {&M::rxTimeout, 2},          {&M::characterDelay, 3, 0, 7}, {&M::fifoMode, 3, 7, 1},
};
inline constexpr ImageField<M> kCradleKeyboardFields[] = {
    {&M::keyboardType, 0, 2, 1}, {&M::numLock, 0, 1, 1}, {&M::capsLock, 0, 0, 1},
    {&M::controlCharacterEmulation, 0, 3, 1}, {&M::codeDelay, 1}};
inline constexpr ImageField<M> kCradleCapsLockAutoField[] = {{&M::capsLockAutoRecognition, 0, 4, 1}};
inline constexpr ImageField<M> kCradleInterfaceFields[] = {
    {&M::keyboardNationality, 1, 0, 4}, {&M::kindOfInterface, 0, 0, 5}};
inline constexpr ImageField<M> kStationIdentityFields[] = {{&M::zrVorskIdentity, 3}};
// The cradle address and the slave ranges are 16-bit words at these bytes.
inline constexpr int kCradleAddressByte = 0;
inline constexpr int kSlaveMinByte = 4;
inline constexpr int kSlaveMaxByte = 6;
inline constexpr int kListBytes = 8;
inline constexpr int kMaxFourDigits = 9999;

using Area = vorskguncat::Area;
inline constexpr Area kAreas[] = {
    {imagelayout::CradleSerial, 4},   {imagelayout::StationIdentity, 4}, {imagelayout::Network, 8},
    {imagelayout::DataFormatFlags, 3}, {imagelayout::CradleFormat, 3},   {imagelayout::CradleHeaders, 4 * kListBytes},
    {imagelayout::CradleKeyboard, 2, 2},
};
using vorskguncat::AreaBytes;

static_assert(readerkit::FieldsFit(kDataFormatFlagFields, AreaBytes(kAreas, imagelayout::DataFormatFlags)));
static_assert(readerkit::FieldsFit(kCradleFormatFields, AreaBytes(kAreas, imagelayout::CradleFormat)));
static_assert(readerkit::FieldsFit(kCradleSerialFields, AreaBytes(kAreas, imagelayout::CradleSerial)));
static_assert(readerkit::FieldsFit(kCradleKeyboardFields, AreaBytes(kAreas, imagelayout::CradleKeyboard)));
static_assert(readerkit::FieldsFit(kCradleCapsLockAutoField, AreaBytes(kAreas, imagelayout::CradleKeyboard)));
static_assert(readerkit::FieldsFit(kCradleInterfaceFields, 2));
static_assert(readerkit::FieldsFit(kStationIdentityFields, AreaBytes(kAreas, imagelayout::StationIdentity)));
static_assert(kSlaveMaxByte + 1 < AreaBytes(kAreas, imagelayout::Network));

} // namespace vorskbasecat

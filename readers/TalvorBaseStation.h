#pragma once

#include "readers/TalvorReader.h"

#include <memory>
#include <string>

// The Talvor radio base station ("ZR Talvor"), device type 4, together with the Talvor radio
// gun it serves: the Talvor reader's items describe the gun (built for the gun's release), and
// the station adds its cradle address, battery type and the gun's address stamping, lists the
// radio and gate items and offers the radio (73), gate (79) and address-stamping (81) groups.
// The station's and the gun's images are both applied to this one object. The base of the
// Talvor Bluetooth reader.
class CTalvorBaseStation : public CTalvorReader {
public:
    // The Talvor reader part follows attachedRelease; the model's release is softwareRelease.
    CTalvorBaseStation(int pdf, int softwareRelease, int attachedRelease, int classType,
                       std::unique_ptr<CReaderSetup> setup = nullptr);
    ~CTalvorBaseStation() override;

    // The Standard reader's interface elements, NumLock once more for a wedge, then the
    // inter-block delay for every interface.
    void SaveInterfaceXml(IConfigSender& writer) override;
    int HasAddressStampingChanges() override;
    // The delimiter character only while the delimiter is enabled.
    void SaveAddressStampingXml(IConfigSender& writer) override;
    // A file without "AddressStamping" leaves the three items as they were.
    void LoadAddressStampingXml(const CReaderXmlScope& xml) override;
    // The switches (changes only); an enabled delimiter is always followed by its character,
    // which carries no code of its own: the reader takes the two digits after "RV1" as it.
    void WriteAddressStampingCommands(IConfigSender& sender) override;
    // The Talvor reader's sets; each also switches the gun's address stamping off.
    void ApplyDefaultSet(int set) override;
    void SetDefaults() override;
    void FillInterfaceRows(ui::IGroupRows& item) override;
    // Rows 0 to 3 of the station; with a gun's answer also 4 (empty), 5 to 7 of the gun and
    // 9 "PDF Reader".
    void FillIdentityRows(ui::IGroupRows& item) override;
    // The advanced reader's nodes, then the radio settings under "CONFIGURATION".
    ui::TreeHandle InsertTreeNodes(ui::ITreeNodes& tree) override;
    // Page 0 the Standard reader's serial page, every other page the Talvor reader's.
    int ExchangeInterfaceControls(ui::IDialogControls& dialog, int page, int save) override;
    void MarkInterfaceRows(ui::IGroupRows& item, int mode) override;
    // 0, with nothing stored, when an address is outside 0 to 2000 ("Check the Radio
    // Addresses" is the dialog's to show).
    int ExchangeRadioControls(ui::IDialogControls& dialog, int save) override;
    int ExchangeVeyraGateControls(ui::IDialogControls& dialog, int save) override;
    // The gun half of the address-stamping dialog; the cradle half disabled.
    int ExchangeAddressStampingControls(ui::IDialogControls& dialog, int save) override;
    // The station's own layout.
    int ApplyConfigurationImage(const std::string& hex) override;
    // The gun's image: the Talvor reader's layout choice (the layout of the other Talvor
    // readers for type 4).
    int ApplyGunConfigurationImage(const std::string& hex) override;
    // b0: code identifier, code length, battery type and gun address stamping; b1: the
    // delimiter character, 255 when there is none.
    void ApplyDataFormatFlagsImage2(Bytes b) override;
    void ApplyPackedSerialImage(Bytes b) override;
    // The cradle address, a 16-bit little-endian word.
    void ApplyWordImage(Bytes b) override;
    // The advanced reader's data-format nodes with "ADDRESS STAMPING" below "DATA FORMAT".
    ui::TreeHandle InsertExtraNodes(ui::ITreeNodes& tree, ui::TreeHandle parent) override;

    // "ZR & GUN RADIO SETTINGS" with the radio and gate nodes; returns it.
    virtual ui::TreeHandle InsertRadioSettingsNodes(ui::ITreeNodes& tree, ui::TreeHandle parent);

    // The added items, in construction order.
    CParamItem cradleAddressStamping;
    CParamItem cradleAddressDelimiter;
    CParamItem addressDelimiterCharacter;
    CParamItem cradleAddress;
    CParamItem batteryType;

protected:
    // The identity rows 0 to 3 with the device type text.
    void FillStationIdentity(ui::IGroupRows& item, const char* deviceType);
};

// The Talvor base station's catalogue.
namespace talvorbasecat {

using namespace GroupCode;
using readerkit::ChoiceRow;
using readerkit::GroupRow;
using readerkit::ImageField;
using readerkit::ItemRow;
using readerkit::MemberRow;
using readerkit::RegistryGroup;
using readerkit::Relabel;
using M = CTalvorBaseStation;
using T = CTalvorReader;

inline constexpr int kType = 4;
inline constexpr const char* kDeviceType = "ZR Talvor";
inline constexpr int kMaxAddress = 2000;
inline constexpr int kNoCharacter = 255;
inline constexpr int kImageGroup = 2;
inline constexpr int kImageGate = 15;

inline constexpr ParamChoice kStamping[] = {{"Disabled", "RU0"}, {"Enabled", "RU1"}};
inline constexpr ParamChoice kDelimiter[] = {{"Disabled", "RV0"}, {"Enabled", "RV1"}};
inline constexpr ParamChoice kBatteryTypes[] = {{"Alkaline", "RB0"}, {"Ni-Mh", "RB1"}};

using readerkit::Check;
using readerkit::Combo;
using readerkit::Edit;

inline constexpr ItemRow<M> kItems[] = {
    {&M::cradleAddressStamping, Check("CradleAddressStamping", "Gun Address Stamping", AddressStamping, 2077, kStamping),
     0},
    {&M::cradleAddressDelimiter,
     Check("CradleAddressDelimiter", "Gun Address Delimiter", AddressStamping, 2078, kDelimiter), 0},
    {&M::addressDelimiterCharacter,
     readerkit::Character("AddressDelimiterCharacter", "Gun Address Delimiter Character", AddressStamping, 1938),
     kNoCharacter},
    {&M::cradleAddress,
     Edit("CradleAddress", "Cradle Address", Radio, 2012, "RC", ValueKind::FourDigits, 0, kMaxAddress), 0},
    {&M::batteryType, Combo("BatteryType", "Battery Type", Radio, 1946, kBatteryTypes), 1},
};

// The radio addresses the station bounds (the gun's two inherited ones have no range of their own).
inline constexpr readerkit::Item<M> kAddresses[] = {&M::cradleAddress, &M::gunAddress, &M::gunDestinationAddress};

inline constexpr ParamChoice kConversions[] = {{"Conversion To Code 39", "DA1"}, {"Conversion To Code 128", "DA2"}};
inline constexpr ChoiceRow<M> kRelabels[] = {{&M::conversionToCode39, Relabel::Replace, kConversions}};

inline constexpr GroupRow<M> kGroups[] = {{Radio, 0}, {Gate, 1}, {AddressStamping, 0}};

inline constexpr MemberRow<M> kStampingMembers[] = {
    {&M::cradleAddressStamping}, {&M::cradleAddressDelimiter}, {&M::addressDelimiterCharacter}};
// The radio group's order; the gate items follow in it (they list under the gate group).
inline constexpr MemberRow<M> kRadioMembers[] = {
    {&M::cradleAddress},      {&M::gunAddress},         {&M::gunDestinationAddress},
    {&M::radioProtocolTimeOut}, {&M::powerOffTimeOut},  {&M::beeperControlRadioResponse},
    {&M::batteryType},        {&M::singleStore},        {&M::cradleOrVeyraGate},
    {&M::minVeyraGateAddress}, {&M::maxVeyraGateAddress}};
// The station's power save holds only the scan rate.
inline constexpr MemberRow<M> kPowerSaveMembers[] = {{&M::scanRate}};
inline constexpr RegistryGroup<M> kRegistry[] = {{Radio, kRadioMembers}, {PowerSave, kPowerSaveMembers}};

// The items of the radio dialog, in its order, and those of the gate dialog.
inline constexpr readerkit::Item<M> kRadioDialog[] = {
    &M::cradleAddress,   &M::gunAddress,  &M::gunDestinationAddress, &M::radioProtocolTimeOut,
    &M::powerOffTimeOut, &M::beeperControlRadioResponse, &M::batteryType, &M::singleStore};
inline constexpr readerkit::Item<M> kGateDialog[] = {
    &M::cradleOrVeyraGate, &M::minVeyraGateAddress, &M::maxVeyraGateAddress};
// The cradle half of the address-stamping dialog, which the station has not.
inline constexpr int kCradleStampingIds[] = {2081, 2079, 2080, 1939, 1941};

// --- Image areas ---------------------------------------------------------------------------------

// The four-byte serial area of the station (also the USS scanner's).
inline constexpr ImageField<T> kSerialFields[] = {
    {&T::baudRate, 0, 0, 4},    {&T::stopBits, 0, 4, 1},       {&T::parity, 0, 5, 2},
    {&T::dataBits, 1, 0, 2},    {&T::handShaking, 1, 2, 2},    {&T::ackNackProtocol, 1, 4, 1},
    {&T::rxTimeout, 2},         {&T::characterDelay, 3, 0, 7}, {&T::fifoMode, 3, 7, 1},
};
// Byte 0 of the data-format flags; byte 1 is the delimiter character.
inline constexpr ImageField<M> kDataFormatFields[] = {
    {&M::codeIdentifier, 0, 0, 2}, {&M::codeLengthTx, 0, 2, 2}, {&M::batteryType, 0, 4, 1},
    {&M::cradleAddressStamping, 0, 6, 1}, {&M::addressDelimiterCharacter, 1}};
inline constexpr ImageField<M> kWordFields[] = {{&M::cradleAddress, 0, 0, 16, 0, readerkit::Field::Word}};

// The bytes of the areas the station's own appliers read.
inline constexpr talvorcat::Area kAreas[] = {
    {imagelayout::PackedSerial, 4}, {imagelayout::DataFormatFlags2, 2}, {imagelayout::Word, 2}};

constexpr int AreaBytes(imagelayout::ImageOp op)
{
    for (const talvorcat::Area& area : kAreas)
        if (area.op == op)
            return area.bytes;
    return 0;
}

static_assert(readerkit::FieldsFit(kSerialFields, AreaBytes(imagelayout::PackedSerial)));
static_assert(readerkit::FieldsFit(kDataFormatFields, AreaBytes(imagelayout::DataFormatFlags2)));
static_assert(readerkit::FieldsFit(kWordFields, AreaBytes(imagelayout::Word)));

} // namespace talvorbasecat

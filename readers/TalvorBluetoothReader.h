#pragma once

#include "model/items/CompositeParamItem.h"
#include "model/items/TextParamItem.h"
#include "readers/TalvorBaseStation.h"

#include <memory>
#include <string>
#include <string_view>

// The Talvor reader with a Bluetooth radio ("Talvor Bluetooth"), device type 14. Built on the
// base station: its radio group is the Bluetooth one (88), it adds a printer-format group (87,
// data formatting for a Zebra printer), has no interface selection, reads the reader's Bluetooth
// address after connecting, sends two link-setup commands before the port is reopened, and takes
// its own image item by item through the items' image locations.
class CTalvorBluetoothReader : public CTalvorBaseStation {
public:
    // The model's release stays -1 until the factory's caller stores it; the Talvor part
    // follows softwareRelease.
    CTalvorBluetoothReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup = nullptr);
    ~CTalvorBluetoothReader() override;

    void SetDefaults() override;
    // Rows 0 to 3 and 4 "Address", the Bluetooth address read after connecting.
    void FillIdentityRows(ui::IGroupRows& item) override;
    // The 504-byte image, each item from its location; 0 for a text that is no image.
    int ApplyConfigurationImage(const std::string& hex) override;
    int NeedsDeviceQuery(int online) override;
    // Online (query 1): asks the reader for its Bluetooth address on the document's port and
    // reads the answer up to its line feed. No answer (or a closed port) leaves it empty.
    void QueryDevice(int query, int strict) override;
    int UsesInterfaceSelection() override;
    ui::TreeHandle InsertInterfaceNodes(ui::ITreeNodes& tree, ui::TreeHandle parent) override;
    // Role slave and the link reset, before the write reopens the port.
    void WriteLinkSetupCommands(IConfigSender& sender) override;
    // The advanced reader's nodes with "ZEBRA PRINTER" below "ADVANCED FORMATTING".
    ui::TreeHandle InsertAdvancedFormattingNodes(ui::ITreeNodes& tree, ui::TreeHandle parent) override;
    // Only "RADIO PARAMETERS" of the Bluetooth radio.
    ui::TreeHandle InsertRadioSettingsNodes(ui::ITreeNodes& tree, ui::TreeHandle parent) override;

    // The address text of an answer to the address query: without the leading prefix and
    // without any carriage return or line feed.
    static std::string AddressFromAnswer(std::string_view answer);

    // Shown as an identity row; neither saved nor sent.
    std::string bluetoothAddress;

    CParamItem bluetoothRole;
    CParamItem autoConnection;
    CParamItem autoReconnection;
    CParamItem dataMode;
    CParamItem powerSaveTimeout;
    CParamItem radioProtocolTimeoutBt;
    CParamItem transmissionRetryTimeout;
    CTextParamItem friendlyName;
    CTextParamItem remoteDeviceAddress;
    CParamItem enableDataFormatting;
    CParamItem fileName;
    CParamItem zebraFormatParametersNumber;
    CParamItem parameter1;
    CParamItem parameter2;
    CParamItem parameter3;
    CParamItem parameter4;
    // Sends "QI0" and one digit per parameter taking part; hidden.
    CCompositeParamItem printerParameters;
};

namespace talvorbtcat {

using namespace GroupCode;
using readerkit::ChoiceRow;
using readerkit::GroupRow;
using readerkit::ItemRow;
using readerkit::Relabel;
using M = CTalvorBluetoothReader;
using ValueKind::DecimalByte;

inline constexpr int kType = 14;
inline constexpr const char* kDeviceType = "Talvor Bluetooth";
inline constexpr std::size_t kFriendlyNameLength = 20;
inline constexpr const char* kFriendlyNamePdf = "Talvor LN320        ";
inline constexpr const char* kFriendlyNamePlain = "Talvor LN310        ";
inline constexpr const char* kNoRemoteAddress = "000000000000";
inline constexpr int kRemoteAddressLength = 12;
inline constexpr int kFriendlyNameOffset = 381;
inline constexpr int kRemoteAddressOffset = 369;
// The image byte of the delimiter character; 255 there means no delimiter.
inline constexpr int kDelimiterByte = 52;
inline constexpr int kNoCharacter = 255;

// The address query and what the answer starts with.
inline constexpr const char* kAddressQuery = "$+QX1$-";
inline constexpr std::string_view kAddressPrefix = "TALVOR BT address : ";
// Bytes of an answer taken at most.
inline constexpr int kAnswerLimit = 1024;
// Role slave, then the link reset.
inline constexpr const char* kLinkSetup[] = {"$+QK0$-", "$+QT0$-"};

inline constexpr ParamChoice kRoles[] = {{"Slave", "QT0"}, {"Master", "QT1"}};
inline constexpr ParamChoice kAutoConnection[] = {{"Disable", "QM0"}, {"Enable", "QM1"}};
inline constexpr ParamChoice kAutoReconnection[] = {{"Disable", "QA0"}, {"Enable", "QA1"}};
inline constexpr ParamChoice kDataModes[] = {{"Standard (no Ack/Nack)", "QL0"},
                                             {"ACK/NACK", "QL1"},
                                             {"Packet data", "QL2"},
                                             {"Packet data and ACK/NACK", "QL3"}};
inline constexpr ParamChoice kDataFormatting[] = {{"Disable", "QF0"}, {"Enable", "QF1"}};
inline constexpr ParamChoice kFileNames[] = {
    {"00", "QI100"}, {"01", "QI101"}, {"02", "QI102"}, {"03", "QI103"}, {"04", "QI104"}, {"05", "QI105"},
    {"06", "QI106"}, {"07", "QI107"}, {"08", "QI108"}, {"09", "QI109"}, {"10", "QI110"}, {"11", "QI111"},
    {"12", "QI112"}, {"13", "QI113"}, {"14", "QI114"}, {"15", "QI115"}};
inline constexpr ParamChoice kParameterCounts[] = {{"0", "QH0"}, {"1", "QH1"}, {"2", "QH2"}, {"3", "QH3"}, {"4", "QH4"}};
inline constexpr ParamChoice kParameterKinds[] = {{"Data", "0"}, {"Code ID", "1"}};

using readerkit::Combo;
using readerkit::Edit;

// No item has a control: the Bluetooth reader's items are edited in the list.
inline constexpr ItemRow<M> kItems[] = {
    {&M::bluetoothRole, Combo("BluetoothRole", "Bluetooth Role", RadioBT, 0, kRoles), 0},
    {&M::autoConnection, Combo("AutoConnection", "Auto Connection", RadioBT, 0, kAutoConnection), 1},
    {&M::autoReconnection, Combo("AutoReconnection", "Auto Reconnection", RadioBT, 0, kAutoReconnection), 1},
    {&M::dataMode, Combo("DataMode", "Data Mode", RadioBT, 0, kDataModes), 0},
    {&M::powerSaveTimeout, Edit("PowerSaveTimeout", "Power Save timeout", RadioBT, 0, "RP", DecimalByte, 0, 99, "hours"),
     4},
    {&M::radioProtocolTimeoutBt,
     Edit("RadioProtocolTimeout", "Radio Protocol Timeout", RadioBT, 0, "RH", DecimalByte, 0, 19, "sec."), 3},
    {&M::transmissionRetryTimeout,
     Edit("TransmissionRetryTimeout", "Transmission Retry Timeout", RadioBT, 0, "QO", DecimalByte, 0, 60, "sec."), 0},
    {&M::enableDataFormatting,
     Combo("EnableDataFormatting", "Enable Data Formatting", Printer, 0, kDataFormatting), 0},
    {&M::fileName, Combo("FileName", "File Name", Printer, 0, kFileNames), 0},
    {&M::zebraFormatParametersNumber,
     Combo("ZebraFormatParametersNumber", "Zebra Format Parameters Number", Printer, 0, kParameterCounts), 2},
    {&M::parameter1, Combo("Parameter1", "Parameter 1", Printer, 0, kParameterKinds), 0},
    {&M::parameter2, Combo("Parameter2", "Parameter 2", Printer, 0, kParameterKinds), 0},
    {&M::parameter3, Combo("Parameter3", "Parameter 3", Printer, 0, kParameterKinds), 0},
    {&M::parameter4, Combo("Parameter4", "Parameter 4", Printer, 0, kParameterKinds), 0},
};

inline constexpr ParamItemDef kFriendlyName = {"FriendlyName", "Use Friendly Name", RadioBT, ControlKind::ClassHandled,
                                               0, ValueKind::Character, 0, static_cast<int>(kFriendlyNameLength),
                                               nullptr, "QN", {}};
inline constexpr ParamItemDef kRemoteAddress = {
    "RemoteDaviceAddress", "Remote Device Address", RadioBT, ControlKind::ClassHandled, 0, ValueKind::RawChar,
    kRemoteAddressLength, kRemoteAddressLength, nullptr, "QS", {}};

// The inherited address-stamping switches take the Bluetooth reader's codes.
inline constexpr ParamChoice kStamping[] = {{"Disabled", "QU0"}, {"Enabled", "QU1"}};
inline constexpr ParamChoice kDelimiter[] = {{"Disabled", "QV0"}, {"Enabled", "QV1"}};
inline constexpr ChoiceRow<M> kRelabels[] = {
    {&M::cradleAddressStamping, Relabel::Replace, kStamping},
    {&M::cradleAddressDelimiter, Relabel::Replace, kDelimiter},
};

inline constexpr GroupRow<M> kGroups[] = {{Printer, 0}, {RadioBT, 0}};

// Image locations: a byte, or bits first to last of a byte.
struct Location {
    readerkit::Item<M> item;
    int offset;
    int firstBit = -1; // -1: the whole byte
    int lastBit = -1;
};
inline constexpr Location kLocations[] = {
    {&M::cradleAddressStamping, 58, 5, 5},
    {&M::addressDelimiterCharacter, kDelimiterByte},
    {&M::beeperControlRadioResponse, 57},
    {&M::bluetoothRole, 401, 0, 0},
    {&M::autoConnection, 58, 0, 1},
    {&M::autoReconnection, 58, 3, 3},
    {&M::dataMode, 56},
    {&M::powerSaveTimeout, 54},
    {&M::radioProtocolTimeoutBt, 53},
    {&M::transmissionRetryTimeout, 55},
    {&M::enableDataFormatting, 59, 7, 7},
    {&M::fileName, 60, 4, 7},
    {&M::zebraFormatParametersNumber, 59, 0, 2},
    {&M::parameter1, 60, 0, 0},
    {&M::parameter2, 60, 1, 1},
    {&M::parameter3, 60, 2, 2},
    {&M::parameter4, 60, 3, 3},
};

} // namespace talvorbtcat

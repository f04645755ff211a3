#pragma once

#include "model/image/ConfigImageTargets.h"
#include "model/items/GroupCodes.h"
#include "model/items/PairParamItem.h"
#include "model/items/UndefParamItem.h"
#include "model/readers/ReaderModel.h"
#include "model/readers/ReaderTableKit.h"

#include <memory>
#include <string>

// The radio modem, device type 7 ("VEYRA MODEM"): a unit on a host's serial, pen or keyboard-
// wedge interface that sends data frames by radio to destinations in an address range. Beyond
// the root it has serial extras, address stamping, custom code identifiers, its radio addresses
// and radio options, and writes, saves and lists its own four groups (interface, data format,
// addresses, advanced radio parameters) in place of the root's group set.
//
// Two things are its own: a programming request string that wakes the modem before commands,
// and a radio nationality (0 European, 1 USA) read from the device or chosen by the user, which
// decides the RF baud rate choices. With USA the RF baud rate has one choice only and is never
// sent, saved or taken from an image.
class CVeyraModem : public CReaderModel, public imagetarget::IModemImage {
public:
    CVeyraModem(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup,
                int programmingRequest);
    ~CVeyraModem() override;

    void WriteDataFormatCommands(IConfigSender& sender) override;
    void WriteInterfaceCommands(IConfigSender& sender) override;
    void SaveInterfaceXml(IConfigSender& writer) override;
    void SaveDataFormatXml(IConfigSender& writer) override;
    void LoadInterfaceXml(const CReaderXmlScope& xml) override;
    void LoadDataFormatXml(const CReaderXmlScope& xml) override;
    void SetDefaults() override;
    // Each changed group in a frame of its own, and the RF baud rate (European) always.
    int WriteConfiguration(IConfigSender& sender, int flag) override;
    void GetProgrammingPrefix(std::string& prefix, int& delayMs) override;
    void GetProgrammingSuffix(std::string& suffix) override;
    int SaveAllXml(IConfigSender& writer) override;
    void LoadAllXml(const CReaderXmlScope& xml) override;
    int HasInterfaceChanges() override;
    int HasDataFormatChanges() override;
    void FillInterfaceRows(ui::IGroupRows& item) override;
    void FillCustomCodeIdRows(ui::IGroupRows& item) override;
    void FillIdentityRows(ui::IGroupRows& item) override;
    ui::TreeHandle InsertTreeNodes(ui::ITreeNodes& tree) override;
    // Page 0 refuses (0) a store of "Enabled DATA/NACK" with FIFO on; FIFO keeps its value.
    int ExchangeInterfaceControls(ui::IDialogControls& dialog, int page, int save) override;
    void MarkInterfaceRows(ui::IGroupRows& item, int mode) override;
    int ExchangeDataFormatControls(ui::IDialogControls& dialog, int save) override;
    int ExchangeCustomCodeIdControls(ui::IDialogControls& dialog, int save) override;
    void MarkCustomCodeIdRows(ui::IGroupRows& item, int mode) override;
    int ExchangeAddressStampingControls(ui::IDialogControls& dialog, int save) override;
    int ApplyConfigurationImage(const std::string& hex) override;
    void ApplyWedgeSelectionImage(Bytes keyboard, Bytes interfaceBytes) override;
    void ApplyCustomCodeIdImage(Bytes b) override;
    // From release 103 the modem tells its nationality.
    int NeedsDeviceQuery(int online) override;
    // Online: the nationality from the device's image (strict: a different one throws
    // CNationalityIncompatibility and nothing changes). Offline, or when the device does not
    // answer, the user chooses it.
    void QueryDevice(int online, int strict) override;

    // The modem's own groups, after the root's operations.
    virtual void WriteAddressCommands(IConfigSender& sender);
    virtual void WriteAdvancedCommands(IConfigSender& sender);
    virtual void SaveAddressXml(IConfigSender& writer);
    virtual void SaveAdvancedXml(IConfigSender& writer);
    virtual void LoadAdvancedXml(const CReaderXmlScope& xml);
    virtual void LoadAddressXml(const CReaderXmlScope& xml);
    virtual int HasAddressChanges();
    // The RF baud rate does not count.
    virtual int HasAdvancedChanges();
    virtual void FillAddressRows(ui::IGroupRows& item);
    virtual void FillCodeFormatRows(ui::IGroupRows& item);
    virtual void FillAdvancedRows(ui::IGroupRows& item);
    // Refuses (0, nothing changed) an address out of range or a modem address inside the
    // destination range.
    virtual int ExchangeAddressControls(ui::IDialogControls& dialog, int save);
    virtual void MarkAddressRows(ui::IGroupRows& item, int mode);
    virtual int ExchangeCodeFormatControls(ui::IDialogControls& dialog, int save);
    virtual void MarkCodeFormatRows(ui::IGroupRows& item, int mode);
    // Refuses (0, nothing changed) a time-out out of its range.
    virtual int ExchangeAdvancedControls(ui::IDialogControls& dialog, int save);
    virtual void MarkAdvancedRows(ui::IGroupRows& item, int mode);
    void ApplyModemSerialImage(Bytes b) override;
    void ApplyModemRadioImage(Bytes b) override;
    void ApplyModemAddressImage(Bytes b) override;

    // Stores the nationality and rebuilds the RF baud rate choices at that nationality's
    // default; before release 103 nothing changes.
    void SetRadioNationality(int nationality);
    int GetRadioNationality() const { return radioNationality; }

    // The nationality an image text gives: the RF baud field (bits 4-6 of byte 94) 0 or 1 is
    // European, anything else USA; -1 when the text is too short to hold it or no digit there.
    static int NationalityOfImage(const std::string& hex);

    int radioNationality = 0;
    int programmingRequest = 0;

    // The modem's items, in construction order.
    CParamItem ackNackProtocol;
    CParamItem fifoMode;
    CParamItem cradleAddressStamping;
    CParamItem cradleAddressDelimiter;
    CParamItem addressDelimiterCharacter;
    CPairParamItem customCodeIdentifier;
    CUndefParamItem veyraModemAddress;
    CUndefParamItem minDestinationAddress;
    CUndefParamItem maxDestinationAddress;
    CParamItem radioProtocolTimeOut;
    CParamItem twoWayTransaction;
    CParamItem singleStore;
    CParamItem beacon;
    CParamItem dataNack;
    CParamItem rfBaudRate;
    CParamItem headerPosition;
    CParamItem framePacking;
    CParamItem sendToVeyraGate;
    CParamItem codeLengthTx;

private:
    void DefineModemItems();
    // The RF baud rate item for a nationality, at its default.
    void BuildRfBaudRate(int nationality);
    // Whether the interface value is a wedge that sends its keyboard type.
    bool SendsKeyboardType() const;
    // Asks the user for the nationality through the one-value editor.
    void ChooseNationality();
};

// The radio modem's catalogue.
namespace veyracat {

using namespace GroupCode;
using readerkit::ChoiceRow;
using readerkit::ImageField;
using readerkit::ItemRow;
using readerkit::MemberRow;
using readerkit::Relabel;
using readerkit::RowSpec;
using M = CVeyraModem;

inline constexpr int kModemType = 7;
inline constexpr int kNationalityRelease = 103;
inline constexpr int kEuropean = 0;
inline constexpr int kUsa = 1;
inline constexpr int kNoCharacter = 255;
inline constexpr int kCustomCodeValue = 3;
inline constexpr int kDataNackValue = 2;
inline constexpr int kAddressMax = 1999;
inline constexpr int kTimeOutMin = 1;
inline constexpr int kTimeOutMax = 19;
inline constexpr const char* kProgrammingRequest = "#+++PROG_REQ+++#";
inline constexpr int kProgrammingRequestPauseMs = 1000;
// Character of the nationality query's answer: the high digit of image byte 94.
inline constexpr std::size_t kNationalityDigit = 188;
inline constexpr int kRfBaudShift = 4;
inline constexpr int kRfBaudMask = 7;

// The wedges after the serial and pen interfaces (values 2 to 16).
inline constexpr ParamChoice kWedges[] = {
    {"WEDGE for IBM AT - ALT mode", "CP507"},
    {"WEDGE for IBM PC Notebook - ALT mode", "CP508"},
    {"WEDGE for Wyse Terminal - ANSI Keyboard", "CP509"},
    {"WEDGE for Wyse Terminal - PC Keyboard", "CP510"},
    {"WEDGE for Wyse Terminal - ASCII Keyboard", "CP511"},
    {"WEDGE for Wyse Terminal - VT220 style Keyboard", "CP514"},
    {"WEDGE for Digital Terminal VT2xx/VT3xx/VT4xx", "CP512"},
    {"WEDGE for Apple ADB Bus", "CP513"},
    {"WEDGE for IBM AT", "CP500"},
    {"WEDGE for IBM 31xx,32xx,34xx,37xx / make-break", "CP501"},
    {"WEDGE for IBM 31xx,32xx,34xx,37xx / make-only", "CP502"},
    {"WEDGE for IBM XT", "CP503"},
    {"WEDGE for IBM Terminal 3153", "CP504"},
    {"WEDGE for IBM PC Notebook", "CP505"},
    {"WEDGE for IBM SURE1", "CP506"},
};
// The wedge values whose keyboard type the modem sends.
inline constexpr int kKeyboardTypeWedges[] = {3, 4};
inline constexpr ParamChoice kFastBauds[] = {{"38400", "CD8"}, {"57600", "CD9"}};
inline constexpr ParamChoice kModemHandshake[] = {{"RTS/CTS Modem", "CE4"}};
inline constexpr ParamChoice kCustomCode[] = {{"Custom Code", "EB3"}};
inline constexpr ParamChoice kNationalities[] = {{"European", nullptr}, {"USA", nullptr}};
inline constexpr int kNationalityControl = 1579;

inline constexpr ChoiceRow<M> kRelabels[] = {
    {&M::kindOfInterface, Relabel::Append, kWedges},
    {&M::baudRate, Relabel::Append, kFastBauds},
    {&M::handShaking, Relabel::Append, kModemHandshake},
    {&M::codeIdentifier, Relabel::Append, kCustomCode},
    {&M::spare, Relabel::Replace, kNationalities},
};

inline constexpr ParamChoice kAckNack[] = {
    {"Disabled", "ER0"}, {"Enabled ACK/NACK", "ER1"}, {"Enabled DATA/NACK", "ER2"}};
// The device's codes run the other way from the labels.
inline constexpr ParamChoice kFifo[] = {{"Disabled", "ME1"}, {"Enabled", "ME0"}};
inline constexpr ParamChoice kStamping[] = {{"Disabled", "RU0"}, {"Enabled", "RU1"}};
inline constexpr ParamChoice kDelimiter[] = {{"Disabled", "RV0"}, {"Enabled", "RV1"}};
inline constexpr ParamChoice kTransmission[] = {{"One Way Transmission", "MW0"}, {"Two Way Transmission", "MW1"}};
inline constexpr ParamChoice kSingleStore[] = {
    {"Disable", "MO0"},       {"One Attempt", "MO1"},   {"Two Attempts", "MO2"},   {"Three Attempts", "MO3"},
    {"Four Attempts", "MO4"}, {"Five Attempts", "MO5"}, {"Six Attempts", "MO6"},   {"Seven Attempts", "MO7"},
    {"Eight Attempts", "MO8"}, {"Continuous", "MO9"}};
inline constexpr ParamChoice kBeacon[] = {
    {"Disable", "MB0"},
    {"Beacon every 2 seconds", "MB1"},
    {"Beacon every 3 seconds", "MB2"},
    {"Beacon every 4 seconds", "MB3"},
    {"Beacon every 5 seconds", "MB4"},
    {"Beacon every 6 seconds", "MB5"},
    {"Beacon every 8 seconds", "MB6"},
    {"Beacon every 10 seconds", "MB7"},
    {"Beacon every 20 seconds", "MB8"},
    {"Beacon every 30 seconds", "MB9"}};
inline constexpr ParamChoice kDataNack[] = {{"Disable", "MR0"}, {"Enabled", "MR1"}};
inline constexpr ParamChoice kHeaderPosition[] = {{"First frame field", "ES0"}, {"Before message field", "ES1"}};
inline constexpr ParamChoice kFramePacking[] = {
    {"Frame + [CR]", "ML0"}, {"[STX] + LEN + Frame + [CR]", "ML1"}, {"Frame After Time Out", "ML2"}};
inline constexpr ParamChoice kSystemMode[] = {{"Receive/Transmit in Stand Alone mode", "MA0"},
                                              {"Receive/Transmit in VEYRA-System mode", "MA1"}};
inline constexpr ParamChoice kCodeLengthTx[] = {
    {"Not transmitted", "EE0"}, {"Transmitted", "EE1"}, {"Transmitted in fixed 4-digit format", "EE2"}};
// "36800" as the device's manual names its USA rate (MF2).
inline constexpr ParamChoice kEuropeanRates[] = {{"9600", "MF0"}, {"19200", "MF1"}};
inline constexpr ParamChoice kUsaRates[] = {{"36800", "MF2"}};
inline constexpr int kEuropeanRateDefault = 1;

using readerkit::Check;
using readerkit::Combo;
using readerkit::Edit;

inline constexpr ParamItemDef kRfBaudRateDef =
    Combo("RFBaudRate", "RF Baud Rate", ModemAdvanced, 1951, std::span<const ParamChoice>{});

// The modem's plain items in construction order, with their factory defaults (the RF baud rate
// follows the nationality instead).
inline constexpr ItemRow<M> kItems[] = {
    {&M::ackNackProtocol, Combo("ACKNACKProtocol", "ACK/NACK Protocol", Interface, 1579, kAckNack), 0},
    {&M::fifoMode, Check("FIFOMode", "FIFO mode", Interface, 2204, kFifo), 1},
    {&M::cradleAddressStamping, Check("CradleAddressStamping", "Address Stamping", AddressStamping, 2077, kStamping),
     0},
    {&M::cradleAddressDelimiter,
     Check("CradleAddressDelimiter", "Address Delimiter", AddressStamping, 2078, kDelimiter), 0},
    {&M::addressDelimiterCharacter,
     readerkit::Character("AddressDelimiterCharacter", "Delimiter Character", AddressStamping, 1938), kNoCharacter},
    {&M::radioProtocolTimeOut,
     Edit("RadioProtocolTimeOut", "Radio Protocol Time Out", ModemAdvanced, 2194, "MH", ValueKind::DecimalByte,
          kTimeOutMin, kTimeOutMax),
     2},
    {&M::twoWayTransaction, Combo("TwoWaytransaction", "Transmission Mode", ModemAdvanced, 1952, kTransmission), 0},
    {&M::singleStore, Combo("SingleStore", "Single Store", ModemAdvanced, 1949, kSingleStore), 0},
    {&M::beacon, Combo("Beacon", "Beacon", ModemAdvanced, 1950, kBeacon), 0},
    {&M::dataNack, Check("DataNack", "ACK/NACK From Remote Host", ModemAdvanced, 2197, kDataNack), 0},
    {&M::headerPosition, Combo("HeaderPosition", "Header Position", ModemAdvanced, 1952, kHeaderPosition), 0},
    {&M::framePacking, Combo("FramePacking", "Frame Packing", ModemCodeFormatting, 1579, kFramePacking), 0},
    {&M::sendToVeyraGate, Check("SendToVeyraGate", "VEYRA-System", ModemCodeFormatting, 2198, kSystemMode), 0},
    {&M::codeLengthTx, Combo("CodeLengthTX", "Code Length TX", ModemCodeFormatting, 1579, kCodeLengthTx), 0},
};

// The three addresses: "UNDEFINED" stands for 2048 (the modem) or 4096 (the destinations).
struct AddressRow {
    CUndefParamItem M::*item;
    ParamItemDef def;
    int sentinelChoice;
};
inline constexpr AddressRow kAddresses[] = {
    {&M::veyraModemAddress,
     Edit("VEYRAModemAddress", "VEYRA-Modem Address", ModemAddresses, 2187, "RC", ValueKind::FourDigits, 0,
          kAddressMax),
     0},
    {&M::minDestinationAddress,
     Edit("MinDestinationAddress", "Min Destination Address", ModemAddresses, 2189, "MS", ValueKind::FourDigits, 0,
          kAddressMax),
     1},
    {&M::maxDestinationAddress,
     Edit("MaxDestinationAddress", "Max Destination Address", ModemAddresses, 2191, "MT", ValueKind::FourDigits, 0,
          kAddressMax),
     1},
};

inline constexpr ParamItemDef kCustomCodeDef = {"CustomCodeIdentifier", "Custom Code Identifier", CustomCodeId,
                                                ControlKind::PairList, 2161, ValueKind::Character, 0, 0, nullptr,
                                                nullptr, {}};

inline constexpr MemberRow<M> kMembers[] = {
    {&M::cradleAddressStamping}, {&M::cradleAddressDelimiter}, {&M::addressDelimiterCharacter}};

// The interface extras, as sent, saved and loaded.
inline bool IsSerial(const M& m)
{
    return m.kindOfInterface.GetCurrent() == 0;
}

inline bool IsWedge(const M& m)
{
    return m.kindOfInterface.GetCurrent() > 1;
}

// Rows after the root's: the serial extras, or a wedge's control character emulation.
inline constexpr RowSpec<M> kInterfaceRows[] = {
    {6, &M::characterDelay, {{}, IsSerial}},
    {7, &M::rxTimeout, {{}, IsSerial}},
    {8, &M::ackNackProtocol, {{}, IsSerial}},
    {9, &M::fifoMode, {{}, IsSerial}},
    {10, &M::framePacking, {{}, IsSerial}},
    {5, &M::controlCharacterEmulation, {{}, IsWedge}},
};
inline constexpr RowSpec<M> kCodeFormatRows[] = {{0, &M::codeLengthTx}, {1, &M::headerPosition}};
inline constexpr RowSpec<M> kAdvancedRows[] = {
    {0, &M::radioProtocolTimeOut}, {1, &M::twoWayTransaction}, {2, nullptr},       {3, &M::singleStore},
    {4, &M::beacon},               {5, &M::dataNack},          {6, &M::rfBaudRate}, {7, &M::sendToVeyraGate},
};

inline constexpr readerkit::IdentityRow kIdentity[] = {
    {"Device Type", readerkit::Identity::DeviceType},
    {"Device Name", readerkit::Identity::DeviceName},
    {"Software Release", readerkit::Identity::ReleaseText},
    {"Device Answer", readerkit::Identity::Answer},
};

// --- Image areas ---------------------------------------------------------------------------------

inline constexpr ImageField<M> kSerialFields[] = {
    {&M::baudRate, 0, 0, 4},     {&M::stopBits, 0, 4, 1},      {&M::parity, 0, 5, 2},
    {&M::dataBits, 1, 0, 2},     {&M::handShaking, 1, 2, 2},   {&M::ackNackProtocol, 1, 4, 1},
    {&M::rxTimeout, 2},          {&M::characterDelay, 3, 0, 7}, {&M::fifoMode, 3, 7, 1},
    {&M::framePacking, 4},
};
inline constexpr ImageField<M> kWedgeKeyboardFields[] = {
    {&M::keyboardType, 0, 2, 1}, {&M::numLock, 0, 1, 1}, {&M::capsLock, 0, 0, 1},
    {&M::controlCharacterEmulation, 0, 7, 1}, {&M::codeDelay, 1},
};
inline constexpr ImageField<M> kWedgeInterfaceFields[] = {
    {&M::keyboardNationality, 0, 4, 3}, {&M::kindOfInterface, 0, 0, 4}};
// In the order the radio block is applied; the delimiter flag and FIFO follow apart.
inline constexpr ImageField<M> kRadioFields[] = {
    {&M::beacon, 2},           {&M::cradleAddressStamping, 0, 6, 1}, {&M::codeIdentifier, 0, 0, 2},
};
inline constexpr ImageField<M> kRadioFields2[] = {
    {&M::addressDelimiterCharacter, 1},
    {&M::radioProtocolTimeOut, 3},
    {&M::singleStore, 4},
    {&M::twoWayTransaction, 5, 0, 1},
    {&M::dataNack, 5, 1, 1},
    {&M::sendToVeyraGate, 5, 2, 1},
    {&M::headerPosition, 5, 7, 1},
    {&M::codeLengthTx, 0, 2, 2},
};
inline constexpr int kDelimiterByte = 1;
inline constexpr int kRadioFlagsByte = 5;
inline constexpr int kNoFifoBit = 3;
// The address block from byte 92: modem address, RF baud byte, minimum, maximum.
inline constexpr int kModemAddressByte = 0;
inline constexpr int kRfBaudByte = 2;
inline constexpr int kMinAddressByte = 3;
inline constexpr int kMaxAddressByte = 5;

// Bytes each applier reads from the start of its area.
inline constexpr int kSerialBytes = 5;
inline constexpr int kWedgeKeyboardBytes = 2;
inline constexpr int kRadioBytes = 6;
inline constexpr int kAddressBytes = 7;
inline constexpr int kCustomCodeBytes = 78;
static_assert(readerkit::FieldsFit(kSerialFields, kSerialBytes));
static_assert(readerkit::FieldsFit(kWedgeKeyboardFields, kWedgeKeyboardBytes));
static_assert(readerkit::FieldsFit(kWedgeInterfaceFields, 1));
static_assert(readerkit::FieldsFit(kRadioFields, kRadioBytes));
static_assert(readerkit::FieldsFit(kRadioFields2, kRadioBytes));

} // namespace veyracat

/*
 * Declares the radio gun system model and, in radiogunsyscat, the constant tables that drive it:
 * item rows with defaults, choice lists that pair labels with command codes, relabels of inherited
 * root items, dialog row layouts, identity rows, control ids, element names and tree rows. The
 * class holds one parameter item per setting. The tables reach those items through
 * pointers-to-member of CRadioGunSystem (alias M), so each table row ties one field to its
 * definition, default, dialog row or control id without naming the field in code.
 */
#pragma once

#include "model/items/BracketParamItem.h"
#include "model/items/GroupCodes.h"
#include "model/readers/ReaderModel.h"
#include "model/readers/ReaderTableKit.h"
#include "readers/GunDisplay.h"

#include <memory>
#include <string>

// A radio gun and its radio cradle configured as one system (device types 3 and 10). Built on
// the root model: the root's interface, data-format, reading and decoding items, and the
// system's own cradle, gun display, gun operating and identity items. It writes and saves eight
// fixed sections of its own instead of the group set's; type 10 also shows the identity page
// and the ACK-from-host setting whatever the release.
class CRadioGunSystem : public CReaderModel {
public:
    // The catalogue builds this class for device types 3 and 10 and passes each row's class type,
    // 3 or 10. The setup is taken by unique_ptr, so the new object owns it once the call returns.
    CRadioGunSystem(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup = nullptr);
    ~CRadioGunSystem() override;

    void WriteInterfaceCommands(IConfigSender& sender) override;
    void SaveInterfaceXml(IConfigSender& writer) override;
    void LoadInterfaceXml(const CReaderXmlScope& xml) override;
    void SaveDisplayXml(IConfigSender& writer) override;
    void LoadDisplayXml(const CReaderXmlScope& xml) override;
    // The identities and their send switches keep their values.
    void SetDefaults() override;
    // The eight sections, each only when changed, each with its log and sheet heading.
    int WriteConfiguration(IConfigSender& sender, int flag) override;
    int WriteOwnConfiguration(IConfigSender& sender) override;
    int HasOwnWriteProcedure() override;
    int SaveAllXml(IConfigSender& writer) override;
    void LoadAllXml(const CReaderXmlScope& xml) override;
    int HasInterfaceChanges() override;
    void FillInterfaceRows(ui::IGroupRows& item) override;
    void FillIdentityRows(ui::IGroupRows& item) override;
    void FillDisplayRows(ui::IGroupRows& item) override;
    void FillCradleGunIdentityRows(ui::IGroupRows& item) override;
    ui::TreeHandle InsertTreeNodes(ui::ITreeNodes& tree) override;
    int ExchangeInterfaceControls(ui::IDialogControls& dialog, int page, int save) override;
    void MarkInterfaceRows(ui::IGroupRows& item, int mode) override;
    int ExchangeDisplayControls(ui::IDialogControls& dialog, int save) override;
    void MarkDisplayRows(ui::IGroupRows& item, int mode) override;
    int ExchangeCradleGunIdentityControls(ui::IDialogControls& dialog, int save) override;
    void MarkCradleGunIdentityRows(ui::IGroupRows& item, int mode) override;
    // The system takes no configuration image (1, nothing changes).
    int ApplyConfigurationImage(const std::string& hex) override;

    // The RF cradle, gun display and gun operating sections.
    virtual void WriteCradleCommands(IConfigSender& sender);
    virtual void WriteGunDisplayCommands(IConfigSender& sender);
    virtual void WriteGunOperatingCommands(IConfigSender& sender);
    virtual void SaveCradleXml(IConfigSender& writer);
    virtual void SaveGunOperatingXml(IConfigSender& writer);
    virtual void LoadCradleXml(const CReaderXmlScope& xml);
    virtual void LoadGunOperatingXml(const CReaderXmlScope& xml);
    // The pages of the RF cradle, gun operating and gun reading dialogs.
    virtual void FillCradleRows(ui::IGroupRows& item);
    virtual void FillGunOperatingRows(ui::IGroupRows& item);
    virtual void FillGunReadingRows(ui::IGroupRows& item);
    virtual int ExchangeCradleControls(ui::IDialogControls& dialog, int save);
    virtual void MarkCradleRows(ui::IGroupRows& item, int mode);
    virtual int ExchangeGunOperatingControls(ui::IDialogControls& dialog, int save);
    virtual void MarkGunOperatingRows(ui::IGroupRows& item, int mode);
    virtual int ExchangeGunReadingControls(ui::IDialogControls& dialog, int save);
    virtual void MarkGunReadingRows(ui::IGroupRows& item, int mode);
    virtual int HasCradleChanges();
    virtual int HasGunDisplayChanges();
    virtual int HasGunOperatingChanges();

    GunDisplayItems Display();
    // The ACK-from-host setting: from release 108, or on type 10 whatever the release.
    bool HasAckFromHost() const;

    // Its kItems default is 1, which picks kRadioRxLock[1]. A fresh model therefore shows Enabled
    // and carries the code EC0.
    CParamItem radioRxLock;
    CParamItem gunAddressStamping;
    CParamItem gunAddressDelimiterState;
    CParamItem gunAddressDelimiterCharacter;
    CParamItem cradleAddressStamping;
    CParamItem cradleAddressDelimiter;
    CParamItem cradleAddressDelimiterCharacter;
    CParamItem batterySelection;
    CParamItem echelonFieldbus;
    CParamItem timeStampingFormat;
    CParamItem timeStampingDelimiter;
    CParamItem timeStampingDelimiterCharacter;
    // Not in kItems: kRadioTimeoutDef defines it, and its default is the digit list
    // kRadioTimeoutDefault rather than a single number.
    CBracketParamItem radioTimeout;
    CParamItem ackFromHost;
    CParamItem singleStore;
    CParamItem powerOffTimeout;
    CParamItem goodTransmissionBeep;
    CParamItem displayFontSize;
    CParamItem displayBacklight;
    CParamItem displayContrast;
    CParamItem displayMode;
    CParamItem displayKeyPad;
    CParamItem displayKeyPadLeft;
    CParamItem displayKeyPadCenter;
    CParamItem displayKeyPadRight;
    CParamItem displayTimeOut;
    CParamItem zrIdentity;
    CParamItem gunIdentity;
    CParamItem sendGunIdentity;
    CParamItem sendZrIdentity;
};

// The radio gun system's catalogue.
namespace radiogunsyscat {

using namespace GroupCode;
using readerkit::Character;
using readerkit::Check;
using readerkit::ChoiceRow;
using readerkit::Combo;
using readerkit::ControlRow;
using readerkit::DefaultRow;
using readerkit::Edit;
using readerkit::ItemRow;
using readerkit::MemberRow;
using readerkit::Relabel;
using readerkit::RowSpec;
using M = CRadioGunSystem;

// The device type that gets the identity page and the ACK-from-host setting at any release. The
// catalogue also gives device type 10 the class type 10.
inline constexpr int kIdentityPageType = 10;
// With kIdentityPageType this decides HasAckFromHost. For example, type 3 at release 107 gives
// false, type 3 at release 108 gives true, and type 10 at release 107 gives true.
inline constexpr int kAckFromHostRelease = 108;
// The release paired with the wedges' control character emulation row, kControlCharRow. It is a
// separate constant from kAckFromHostRelease even though both are 108.
inline constexpr int kControlCharRelease = 108;
// The value a delimiter character item holds when no character is set. All three delimiter
// character items in kItems start at it.
inline constexpr int kNoCharacter = 255;
inline constexpr int kRadioTimeoutDigits = 3;
// One entry per digit, so its length has to match kRadioTimeoutDigits. If one of the two changes,
// the other must change with it.
inline constexpr int kRadioTimeoutDefault[] = {0, 0, 8};

// Their codes run against the label order: "Disabled" sends EC1.
inline constexpr ParamChoice kRadioRxLock[] = {{"Disabled", "EC1"}, {"Enabled", "EC0"}};
// Gun and cradle stamping share the HU code family: the gun uses HU0 and HU1, the cradle uses HU2
// and HU3 (kCradleStamping).
inline constexpr ParamChoice kGunStamping[] = {{"Disabled", "HU0"}, {"Enabled", "HU1"}};
inline constexpr ParamChoice kGunDelimiter[] = {{"Disabled", "HV0"}, {"Enabled", "HV1"}};
inline constexpr ParamChoice kCradleStamping[] = {{"Disabled", "HU2"}, {"Enabled", "HU3"}};
inline constexpr ParamChoice kCradleDelimiter[] = {{"Disabled", "HY0"}, {"Enabled", "HY1"}};
// The index is the stored value. The default 0 is Autodetect and sends HT0.
inline constexpr ParamChoice kBatteries[] = {
    {"Autodetect", "HT0"}, {"Alkaline", "HT1"}, {"NiMh or NiCd", "HT2"}, {"Li-Ion battery", "HT3"}};
inline constexpr ParamChoice kFieldbus[] = {{"Disabled", "HW0"}, {"Slave", "HW1"}, {"Master", "HW2"}};
// The default 0 turns stamping off with HL0. Indices 1 to 5 send HL1 to HL5 in the same order.
inline constexpr ParamChoice kStampingFormats[] = {
    {"Disabled", "HL0"},     {"hour/min/sec/mon/day/year", "HL1"}, {"hour/min/sec/day/mon/year", "HL2"},
    {"hour/min/sec", "HL3"}, {"mon/day/year", "HL4"},              {"day/mon/year", "HL5"}};
inline constexpr ParamChoice kStampingDelimiter[] = {{"Disabled", "HM0"}, {"Enabled", "HM1"}};
// HO0 to HO7 are split among four two-choice items: beep 0/1, single store 2/3, ACK 4/5 and
// contrast 6/7. Only contrast lists its codes in reverse order.
inline constexpr ParamChoice kAckFromHost[] = {{"Disabled", "HO4"}, {"Enabled", "HO5"}};
inline constexpr ParamChoice kSingleStore[] = {{"Disabled", "HO2"}, {"Enabled", "HO3"}};
inline constexpr ParamChoice kGoodTransmissionBeep[] = {{"Disabled", "HO0"}, {"Enabled", "HO1"}};
// All three display choice lists start at their family's code 0, which is also each item's default
// in kItems.
inline constexpr ParamChoice kFontSizes[] = {{"Small (6x8)", "HA0"}, {"Medium (8x8)", "HA1"}, {"Large (12x16)", "HA2"}};
// Enabled sends HC3.
inline constexpr ParamChoice kBacklight[] = {{"Disabled", "HC0"}, {"Enabled", "HC3"}};
// Against the label order: "Lighter" sends HO7.
inline constexpr ParamChoice kContrast[] = {{"Lighter", "HO7"}, {"Darker", "HO6"}};
inline constexpr ParamChoice kDisplayModes[] = {{"Normal", "HJ0"}, {"Local echo", "HJ1"}, {"Clear after decode", "HJ2"}};
inline constexpr ParamChoice kKeyPad[] = {{"Disabled", "HK0"}, {"Enabled", "HK1"}};
inline constexpr ParamChoice kZrIdentities[] = {{"Stand Alone", "RZ0"}, {"VEYRAGATE\x99", "RZ1"}, {"ZR 8753R", "RZ2"}};
inline constexpr ParamChoice kGunIdentities[] = {{"Vorsk K207", "BY0"}, {"OVL8753R", "BY1"}};
// Both codes are null, so picking either label adds no command text of its own.
inline constexpr ParamChoice kSendSwitch[] = {{"Dont Send", nullptr}, {"Send", nullptr}};

// In construction order, with the defaults Restore Default gives them (the radio time-out, a
// list of digits, is kRadioTimeoutDef). The time-outs carry no range of their own: two decimal
// digits hold 0 to 99, and a dialog stores nothing beyond that.
inline constexpr ItemRow<M> kItems[] = {
    {&M::radioRxLock, Combo("RadioRXLock", "Radio RX Lock", Interface, 1885, kRadioRxLock), 1},
    {&M::gunAddressStamping, Check("GunAddressStamping", "Gun Address Stamping", CradleParameters, 1938, kGunStamping),
     0},
    {&M::gunAddressDelimiterState,
     Check("GunAddressDelimiterState", "Gun Address State", CradleParameters, 1948, kGunDelimiter), 0},
    {&M::gunAddressDelimiterCharacter,
     Character("GunAddressDelimiterCharacter", "Gun Address Delimiter Character", CradleParameters, 1581),
     kNoCharacter},
    {&M::cradleAddressStamping,
     Check("CradleAddressStamping", "Cradle Address Stamping", CradleParameters, 1940, kCradleStamping), 0},
    {&M::cradleAddressDelimiter,
     Check("CradleAddressDelimiter", "Cradle Address Delimiter", CradleParameters, 1950, kCradleDelimiter), 0},
    {&M::cradleAddressDelimiterCharacter,
     Character("CradleAddressDelimiterCharacter", "Cradle Address Delimiter Character", CradleParameters, 1951),
     kNoCharacter},
    {&M::batterySelection, Combo("BatterySelection", "Battery Selection", CradleParameters, 1946, kBatteries), 0},
    {&M::echelonFieldbus, Combo("EchelonFieldbus", "Echelon Fieldbus", CradleParameters, 1949, kFieldbus), 0},
    {&M::timeStampingFormat, Combo("TimeStampingFormat", "Time Stamping Format", Operating, 1997, kStampingFormats),
     0},
    {&M::timeStampingDelimiter,
     Check("TimeStampingDelimiter", "Time Stamping Delimiter", Operating, 1951, kStampingDelimiter), 0},
    {&M::timeStampingDelimiterCharacter,
     Character("TimeStampingDelimiterCharacter", "Time Stamping Delimiter Character", Operating, 1998), kNoCharacter},
    {&M::ackFromHost, Check("ACKFromHost", "ACK from Host", Operating, 1956, kAckFromHost), 0},
    {&M::singleStore, Check("SingleStore", "Single Store", Reading, 1967, kSingleStore), 0},
    {&M::powerOffTimeout, Edit("PowerOffTimeout", "Power-Off Timeout", Reading, 1786, "HP"), 50},
    {&M::goodTransmissionBeep,
     Check("GoodTransmissionBeep", "Good Transmission Beep", Reading, 1971, kGoodTransmissionBeep), 1},
    {&M::displayFontSize, Combo("DisplayFontSize", "Display Font Size", Display, 1977, kFontSizes), 0},
    {&M::displayBacklight, Check("DisplayBacklight", "Display Backlight", Display, 1983, kBacklight), 0},
    {&M::displayContrast, Combo("DisplayContrast", "Display Contrast", Display, 1979, kContrast), 0},
    {&M::displayMode, Combo("DisplayMode", "Display Mode", Display, 1981, kDisplayModes), 0},
    {&M::displayKeyPad, Check("DisplayKeyPad", "Display Key Pad", Display, 1985, kKeyPad), 1},
    {&M::displayKeyPadLeft, Character("DisplayKeyPadLeft", "Display Key Pad Left", Display, 2001), '<'},
    {&M::displayKeyPadCenter, Character("DisplayKeyPadCenter", "Display Key Pad Center", Display, 1580), '='},
    {&M::displayKeyPadRight, Character("DisplayKeyPadRight", "Display Key Pad Right", Display, 1581), '>'},
    {&M::displayTimeOut, Edit("DisplayTimeOut", "Display Time Out", Display, 1991, "HB"), 8},
};
// This is the Edit definition of radioTimeout, with command prefix HH, and it is kept out of
// kItems. Its dialog place is kRadioTimeoutRow on the gun operating page.
inline constexpr ParamItemDef kRadioTimeoutDef =
    Edit("RadioTimeout", "Radio Timeout", Operating, 1999, "HH", ValueKind::RawChar);
// The identity page: set at construction only. The switches send nothing themselves.
inline constexpr ItemRow<M> kIdentityItems[] = {
    {&M::zrIdentity, Combo("ZRVorskIdentity", "ZR8753 Identity", Identity, 1579, kZrIdentities), 0},
    {&M::gunIdentity, Combo("VorskKIdentity", "OVL8753r Identity", Identity, 1580, kGunIdentities), 0},
    {&M::sendGunIdentity, Check("", "Send Gun Identity", Identity, 1605, kSendSwitch), 0},
    {&M::sendZrIdentity, Check("", "Send ZR Identity", Identity, 2214, kSendSwitch), 0},
};

// Appended to keyboardNationality through kRelabels. Their codes carry on the FJ series from FJ8
// to FJE.
inline constexpr ParamChoice kMoreNationalities[] = {
    {"Japanese", "FJ8"},    {"Russian(Latin)", "FJ9"}, {"Russian(Cyrillic)", "FJA"}, {"Hungarian", "FJB"},
    {"Yugoslavian", "FJC"}, {"Rumenian", "FJD"},       {"Czechoslovakian", "FJE"}};
// These replace the root's numLock choices outright. kInheritedDefaults then sets the default to
// 0, which is Toggle and sends FL0.
inline constexpr ParamChoice kNumLock[] = {{"Toggle", "FL0"}, {"Unchanged", "FL1"}};
// Values 2 to 8 of the interface choice; 7 and 8 are the wedges with a keyboard type.
inline constexpr ParamChoice kWedges[] = {{"WEDGE for IBM AT", "CP500"},
                                          {"WEDGE for IBM AT-Alt Mode", "CP507"},
                                          {"WEDGE for IBM XT", "CP503"},
                                          {"WEDGE for IBM SURE1", "CP506"},
                                          {"WEDGE for IBM Terminal 3153", "CP504"},
                                          {"WEDGE for IBM 31xx,32xx,34xx,37xx / make-break", "CP501"},
                                          {"WEDGE for IBM 31xx,32xx,34xx,37xx / make-only", "CP502"}};
// Append keeps the inherited choices and adds these after them. That is why the wedges become
// interface values 2 to 8. Replace swaps the whole list.
inline constexpr ChoiceRow<M> kRelabels[] = {
    {&M::keyboardNationality, Relabel::Append, kMoreNationalities},
    {&M::numLock, Relabel::Replace, kNumLock},
    {&M::kindOfInterface, Relabel::Append, kWedges},
};
// This reset is needed because the root's default for numLock may not suit the replaced list. Here
// 0 selects Toggle.
inline constexpr DefaultRow<M> kInheritedDefaults[] = {{&M::numLock, 0}};
// The root items shown on the gun pages.
inline constexpr ControlRow<M> kControls[] = {{&M::codeIdentifier, 1996}, {&M::triggerSignal, 1962},
                                              {&M::readPerCycle, 1995},   {&M::safetyTime, 1785},
                                              {&M::beeperIntensity, 1764}, {&M::beeperTone, 1768}};
// These are the three items of this class's Reading group in kItems: single store, power-off
// time-out and good transmission beep.
inline constexpr MemberRow<M> kReadingMembers[] = {{&M::singleStore}, {&M::powerOffTimeout}, {&M::goodTransmissionBeep}};

// A free function rather than a member, so it can sit in the constexpr kAckRow as the row's
// condition.
inline bool HasAck(const M& m)
{
    return m.HasAckFromHost();
}

// The pages' rows. The cradle page's rows 0 and 1 are the headers and terminators.
inline constexpr RowSpec<M> kCradleRows[] = {
    {2, &M::batterySelection},
    {3, &M::echelonFieldbus},
    {4, &M::gunAddressStamping},
    {5, &M::gunAddressDelimiterState},
    {6, &M::gunAddressDelimiterCharacter},
    {7, &M::cradleAddressStamping},
    {8, &M::cradleAddressDelimiter},
    {9, &M::cradleAddressDelimiterCharacter},
};
// Rows 0 to 8 mix root items (trigger, beeper, read per cycle, safety time) with this class's
// three reading items.
inline constexpr RowSpec<M> kGunReadingRows[] = {
    {0, &M::triggerSignal},   {1, &M::triggerTimeOut}, {2, &M::beeperIntensity},
    {3, &M::beeperTone},      {4, &M::goodTransmissionBeep}, {5, &M::readPerCycle},
    {6, &M::safetyTime},      {7, &M::powerOffTimeout}, {8, &M::singleStore},
};
// Rows 0 to 2 only. Row 3 belongs to kRadioTimeoutRow and row 4 to kAckRow, so the operating page
// runs from 0 to 4.
inline constexpr RowSpec<M> kGunOperatingRows[] = {
    {0, &M::codeIdentifier},
    {1, &M::timeStampingFormat},
    {2, &M::timeStampingDelimiterCharacter},
};
inline constexpr int kRadioTimeoutRow = 3;
// Row 4 carries HasAck as its condition, so it depends on type and release as HasAckFromHost
// describes.
inline constexpr RowSpec<M> kAckRow[] = {{4, &M::ackFromHost, {{}, HasAck}}};
// The serial interface's rows after the root's, and the wedges' control character emulation.
inline constexpr RowSpec<M> kSerialRows[] = {{6, &M::characterDelay}, {7, &M::rxTimeout}, {8, &M::radioRxLock}};
// Sits just before the serial rows, which start at 6 in kSerialRows.
inline constexpr int kControlCharRow = 5;
// Only the two identity combos get rows. The send switches from kIdentityItems have no place on
// this page.
inline constexpr RowSpec<M> kIdentityPageRows[] = {{0, &M::zrIdentity}, {1, &M::gunIdentity}};

// The identity rows.
inline constexpr readerkit::IdentityRow kIdentityRows[] = {
    {"Device Type", readerkit::Identity::DeviceType},       {"Device Name", readerkit::Identity::DeviceName},
    {"Software Release", readerkit::Identity::ReleaseText}, {"Gun Answer", readerkit::Identity::Answer}};
inline constexpr const char* kDeviceType = "Vorsk Reader";

// Controls of the serial page.
inline constexpr int kSerialDelayEditId = 1745;
inline constexpr int kSerialDisabledIds[] = {2196, 2204, 1579, 2198, 2082, 2085, 1883, 1884, 2083, 2084};
inline constexpr int kRadioBoxIds[] = {2162, 2163};

// The sections of the configuration file, in their order.
inline constexpr const char* kCradleElement = "RFCradleParameters";
inline constexpr const char* kGunOperatingElement = "RFGunOperatingParameters";

// Tree.
inline constexpr int kImageDevice = 1;
inline constexpr int kImageConfiguration = 11;
inline constexpr int kImageIdentity = 17;
inline constexpr int kImageGroup = 2;
inline constexpr int kImageReading = 7;
inline constexpr int kImageProperties = 10;
inline constexpr int kImageDeviceProperties = 12;
using readerkit::Node;
inline constexpr readerkit::TreeRow kIdentityTree[] = {{Node::Group, 0, "IDENTITY", kImageIdentity, Identity}};
// The three gun pages carry 1 in the second field and follow GUN PARAMETERS. Interface and code
// selection rows give only their node kind.
inline constexpr readerkit::TreeRow kConfigurationTree[] = {
    {Node::Interface},
    {Node::Group, 0, "CRADLE PARAMETERS", kImageGroup, CradleParameters},
    {Node::Group, 0, "DECODING PARAMETERS", kImageGroup, Decoding},
    {Node::Group, 0, "GUN PARAMETERS", kImageGroup, GunParameters, 0},
    {Node::Group, 1, "DISPLAY", kImageGroup, Display, 0},
    {Node::Group, 1, "OPERATING", kImageGroup, Operating, 0},
    {Node::Group, 1, "READING", kImageReading, GunReading, 0},
    {Node::CodeSelection},
};
// DEVICE carries 1 in the second field and follows PROPERTIES, which carries 0.
inline constexpr readerkit::TreeRow kPropertiesTree[] = {
    {Node::Group, 0, "PROPERTIES", kImageProperties, Properties},
    {Node::Group, 1, "DEVICE", kImageDeviceProperties, DeviceProperties},
};

} // namespace radiogunsyscat

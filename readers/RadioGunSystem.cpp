/*
 * Models the radio gun system's configuration as eight sections in one table. Each section pairs a
 * change test with a command writer, a log heading, a sheet line, a framing, an XML element and a
 * saver. WriteConfiguration and SaveAllXml both walk that table in order and skip unchanged
 * sections, so the stream and the file share one order. Loading reads each group from the model's
 * part in an order of its own. The other methods fill and mark list rows, move values between
 * items and dialog controls, and insert the device's tree nodes; the configuration image is
 * accepted without being read.
 */
#include "readers/RadioGunSystem.h"

#include "model/items/ConfigSender.h"
#include "model/items/ParamGroup.h"
#include "model/items/SettingsRows.h"
#include "readers/IdentityWrite.h"
#include "ui/DialogControls.h"
#include "ui/GroupRows.h"

namespace {

using namespace radiogunsyscat;
using readerkit::Table;
using settingsrows::TransferAll;

// This is the second argument given to every AppendCommand call in this file.
constexpr int kChangesOnly = 1;
// These are kindOfInterface values. 0 adds the serial rows, and 1 adds neither the serial rows nor
// the control-character row.
constexpr int kSerialValue = 0;
constexpr int kPenValue = 1;

// The control is enabled before the transfer. Callers treat a return of 0 from Transfer as the
// value not being accepted.
int TransferEnabled(ui::IDialogControls& dialog, CParamItem& item, int save)
{
    item.EnableControl(dialog, 1);
    return item.Transfer(dialog, save, 1);
}

// One section of the configuration stream: its change test, log heading and sheet line, and
// how it is sent.
enum class Framing {
    Own,       // the writer frames its commands itself
    OwnPlusEnd, // the same, then one more end of command
    None,      // no frame at all
    Frame,     // prefix, the writer, suffix and end of command
};

// Both passes call the three member pointers through this, so each must take exactly these
// arguments.
struct Section {
    // Nonzero means the section is both sent and saved; zero skips it in both passes.
    int (CRadioGunSystem::*changes)();
    const char* log;
    const char* sheet;
    void (CRadioGunSystem::*write)(IConfigSender&);
    // This is read only by WriteConfiguration; Own and None add nothing around the writer.
    Framing framing;
    // The saver's output is wrapped in an open and a close tag of this name.
    const char* element;
    void (CRadioGunSystem::*save)(IConfigSender&);
};

using S = CRadioGunSystem;

// The system's configuration in its eight sections, in the order of the stream and the file.
// The headers and terminators belong to the cradle section and to the data format alike; both
// send and save them, as the system's files have them in both elements.
constexpr Section kSections[] = {
    {&S::HasInterfaceChanges, "\nInterface Selection: ", "~Interface Selection:", &S::WriteInterfaceCommands,
     Framing::Frame, "Interface", &S::SaveInterfaceXml},
    {&S::HasReadingChanges, "\nReading Parameters: ", "~Reading Parameters:", &S::WriteReadingCommands,
     Framing::OwnPlusEnd, "ReadingParameters", &S::SaveReadingXml},
    {&S::HasDecodingChanges, "\nDecoding Parameters: ", "~Decoding Parameters:", &S::WriteDecodingCommands,
     Framing::Own, "DecodingParameters", &S::SaveDecodingXml},
    {&S::HasCodeSelectionChanges, "\nCode Selection: ", "~Code Selection:", &S::WriteCodeSelectionCommands,
     Framing::None, "CodeSelection", &S::SaveCodeSelectionXml},
    {&S::HasCradleChanges, "\nRF Cradle Parameters: ", "~RF Cradle Parameters:", &S::WriteCradleCommands,
     Framing::Frame, kCradleElement, &S::SaveCradleXml},
    {&S::HasDataFormatChanges, "\nData Format: ", "~Data Format:", &S::WriteDataFormatCommands, Framing::Frame,
     "DataFormat", &S::SaveDataFormatXml},
    {&S::HasGunDisplayChanges, "\nRF Gun Display Parameters: ", "~RF Gun Display Parameters:",
     &S::WriteGunDisplayCommands, Framing::Frame, kGunDisplayElement, &S::SaveDisplayXml},
    {&S::HasGunOperatingChanges, "\nRF Gun Operating Parameters: ", "~RF Gun Operating Parameters:",
     &S::WriteGunOperatingCommands, Framing::Frame, kGunOperatingElement, &S::SaveGunOperatingXml},
};

} // namespace

CRadioGunSystem::CRadioGunSystem(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup)
    : CReaderModel(pdf, softwareRelease, classType, std::move(setup))
{
    // Only the identity items get their defaults here; the kItems defaults come from SetDefaults
    // below.
    readerkit::DefineItems(*this, Table(kItems));
    readerkit::DefineItems(*this, Table(kIdentityItems));
    readerkit::InitDefaults(*this, Table(kIdentityItems));
    // radioTimeout is set up by hand from its own definition and digit count, outside the item
    // table.
    radioTimeout.Define(kRadioTimeoutDef);
    radioTimeout.SetDigitCount(kRadioTimeoutDigits);
    readerkit::ApplyChoices(*this, Table(kRelabels));
    readerkit::ApplyControls(*this, Table(kControls));
    readerkit::AddMembers(*this, Table(kReadingMembers));
    // The passed class type becomes readerType, which HasAckFromHost and InsertTreeNodes compare
    // with kIdentityPageType.
    readerType = classType;
    // The call is qualified, so this class's SetDefaults runs from the constructor.
    CRadioGunSystem::SetDefaults();
}

CRadioGunSystem::~CRadioGunSystem() = default;

void CRadioGunSystem::SetDefaults()
{
    CReaderModel::SetDefaults();
    readerkit::InitDefaults(*this, Table(kItems));
    // These run after the base defaults, so their values replace the base model's values for those
    // members.
    readerkit::InitValues(*this, Table(kInheritedDefaults));
    // radioTimeout holds several values, and the count is the length of kRadioTimeoutDefault.
    radioTimeout.InitValues(static_cast<int>(std::size(kRadioTimeoutDefault)), kRadioTimeoutDefault);
}

GunDisplayItems CRadioGunSystem::Display()
{
    // Bundles the nine display items so that the change test, commands, XML, rows, marks and
    // dialog transfer all go through one GunDisplayItems.
    return {&displayFontSize, &displayBacklight,    &displayContrast,     &displayMode,   &displayKeyPad,
            &displayKeyPadLeft, &displayKeyPadCenter, &displayKeyPadRight, &displayTimeOut};
}

bool CRadioGunSystem::HasAckFromHost() const
{
    // This is true from kAckFromHostRelease on, or for the identity-page type at any release. It
    // decides whether ackFromHost is saved and whether its control is enabled.
    return softwareRelease >= kAckFromHostRelease || readerType == kIdentityPageType;
}

// --- Change tests ------------------------------------------------------------------------------------

int CRadioGunSystem::HasInterfaceChanges()
{
    // Either lock off its default is enough to send and save the interface section, even with no
    // base change.
    return CReaderModel::HasInterfaceChanges() || !radioRxLock.IsDefault() || !numLock.IsDefault() ? 1 : 0;
}

int CRadioGunSystem::HasCradleChanges()
{
    // Headers and terminators count too; the casts let all ten share one CParamItem* list.
    for (CParamItem* item : {&gunAddressStamping, &gunAddressDelimiterState, &gunAddressDelimiterCharacter,
                             &cradleAddressStamping, &cradleAddressDelimiter, &cradleAddressDelimiterCharacter,
                             &batterySelection, &echelonFieldbus, static_cast<CParamItem*>(&headers),
                             static_cast<CParamItem*>(&terminators)})
        if (!item->IsDefault())
            return 1;
    // Reached only when all ten items are at their defaults.
    return 0;
}

int CRadioGunSystem::HasGunDisplayChanges()
{
    return Display().HasChanges();
}

int CRadioGunSystem::HasGunOperatingChanges()
{
    // Any of the six items off its default marks the operating section.
    for (CParamItem* item : {&codeIdentifier, &timeStampingFormat, &timeStampingDelimiter,
                             &timeStampingDelimiterCharacter, static_cast<CParamItem*>(&radioTimeout), &ackFromHost})
        if (!item->IsDefault())
            return 1;
    return 0;
}

// --- Commands ----------------------------------------------------------------------------------------

int CRadioGunSystem::WriteConfiguration(IConfigSender& sender, int)
{
    std::string prefix;
    std::string suffix;
    int delayMs = 0;
    // The prefix and suffix are fetched once and reused by every framed section.
    GetProgrammingPrefix(prefix, delayMs);
    GetProgrammingSuffix(suffix);
    for (const Section& section : kSections) {
        // Sections are skipped by the same change tests that SaveAllXml uses.
        if (!(this->*section.changes)())
            continue;
        sender.Log() += section.log;
        sender.Sheet().push_back(section.sheet);
        // For example, a Frame section sends the log heading, the sheet line, the prefix, its
        // commands, the suffix and then one EndCommand. An OwnPlusEnd section gets only the final
        // EndCommand.
        if (section.framing == Framing::Frame)
            sender.Send(prefix);
        (this->*section.write)(sender);
        if (section.framing == Framing::Frame) {
            sender.Send(suffix);
            sender.EndCommand();
        } else if (section.framing == Framing::OwnPlusEnd) {
            sender.EndCommand();
        }
    }
    // Returns 1 whether or not any section was sent.
    return 1;
}

void CRadioGunSystem::WriteInterfaceCommands(IConfigSender& sender)
{
    CReaderModel::WriteInterfaceCommands(sender);
    // Kind 0 adds the radio lock and kind 2 adds the keyboard items; any other kind adds nothing
    // beyond the base commands.
    switch (GetInterfaceKind()) {
    case 0: radioRxLock.AppendCommand(sender, kChangesOnly); break;
    case 2:
        // The wedges with a keyboard type are known by their command (values 7 and 8 here).
        if (HasKeyboardTypeWedge())
            keyboardType.AppendCommand(sender, kChangesOnly);
        numLock.AppendCommand(sender, kChangesOnly);
        // Control-character emulation is sent only from kControlCharRelease on.
        if (softwareRelease >= kControlCharRelease)
            controlCharacterEmulation.AppendCommand(sender, kChangesOnly);
        break;
    default: break;
    }
}

void CRadioGunSystem::WriteCradleCommands(IConfigSender& sender)
{
    // Headers and terminators are sent first, ahead of the address stamping items.
    for (CParamItem* item : {static_cast<CParamItem*>(&headers), static_cast<CParamItem*>(&terminators),
                             &gunAddressStamping, &gunAddressDelimiterState})
        item->AppendCommand(sender, kChangesOnly);
    // A delimiter character is sent only when its delimiter state is nonzero. The cradle delimiter
    // below follows the same rule.
    if (gunAddressDelimiterState.GetCurrent() != 0)
        gunAddressDelimiterCharacter.AppendCommand(sender, kChangesOnly);
    cradleAddressStamping.AppendCommand(sender, kChangesOnly);
    cradleAddressDelimiter.AppendCommand(sender, kChangesOnly);
    if (cradleAddressDelimiter.GetCurrent() != 0)
        cradleAddressDelimiterCharacter.AppendCommand(sender, kChangesOnly);
    batterySelection.AppendCommand(sender, kChangesOnly);
    echelonFieldbus.AppendCommand(sender, kChangesOnly);
}

void CRadioGunSystem::WriteGunDisplayCommands(IConfigSender& sender)
{
    Display().WriteCommands(sender);
}

void CRadioGunSystem::WriteGunOperatingCommands(IConfigSender& sender)
{
    codeIdentifier.AppendCommand(sender, kChangesOnly);
    timeStampingFormat.AppendCommand(sender, kChangesOnly);
    timeStampingDelimiter.AppendCommand(sender, kChangesOnly);
    // The time-stamping delimiter character follows the same rule: it is sent only while the
    // delimiter is nonzero.
    if (timeStampingDelimiter.GetCurrent() != 0)
        timeStampingDelimiterCharacter.AppendCommand(sender, kChangesOnly);
    radioTimeout.AppendCommand(sender, kChangesOnly);
    ackFromHost.AppendCommand(sender, kChangesOnly);
}

int CRadioGunSystem::HasOwnWriteProcedure()
{
    // Each pair couples a send item with the identity it sends; any requested pair makes the whole
    // write take this path.
    return identitywrite::AnyRequested({{&sendGunIdentity, &gunIdentity}, {&sendZrIdentity, &zrIdentity}}) ? 1 : 0;
}

int CRadioGunSystem::WriteOwnConfiguration(IConfigSender& sender)
{
    // The log heading and sheet line play the same role as those in the section table.
    return identitywrite::Write(sender, "\nZR8753 Identity: ", "~OVL8753r Identity:",
                                {{&sendGunIdentity, &gunIdentity}, {&sendZrIdentity, &zrIdentity}});
}

// --- XML ---------------------------------------------------------------------------------------------------

int CRadioGunSystem::SaveAllXml(IConfigSender& writer)
{
    // savingFlag stays set for the whole save. The identity is saved first, ahead of and apart
    // from the sections.
    savingFlag = 1;
    SaveIdentityXml(writer);
    for (const Section& section : kSections) {
        if (!(this->*section.changes)())
            continue;
        writer.XmlOpenTag(section.element);
        (this->*section.save)(writer);
        writer.XmlCloseTag(section.element);
    }
    savingFlag = 0;
    return 1;
}

void CRadioGunSystem::LoadAllXml(const CReaderXmlScope& xml)
{
    // Every group is read from the part chosen by slaveFlag, whether or not it was saved.
    const CReaderXmlScope own = xml.ModelPart(slaveFlag);
    LoadIdentityXml(own);
    LoadInterfaceXml(own);
    LoadReadingXml(own);
    LoadDataFormatXml(own);
    LoadDecodingXml(own);
    LoadPowerSaveXml(own);
    LoadCradleXml(own);
    LoadDisplayXml(own);
    LoadGunOperatingXml(own);
    LoadCodeSelectionXml(own);
}

void CRadioGunSystem::SaveInterfaceXml(IConfigSender& writer)
{
    CReaderModel::SaveInterfaceXml(writer);
    // Written after the base items, and loaded back below from the same Interface group.
    radioRxLock.WriteXml(writer);
    numLock.WriteXml(writer);
}

void CRadioGunSystem::LoadInterfaceXml(const CReaderXmlScope& xml)
{
    CReaderModel::LoadInterfaceXml(xml);
    LoadItemsXml(OwnGroupXml(xml, Interface), {&radioRxLock, &numLock});
}

void CRadioGunSystem::SaveCradleXml(IConfigSender& writer)
{
    // All ten cradle items are saved, including delimiter characters whose state is 0, unlike the
    // command writer.
    for (CParamItem* item : {static_cast<CParamItem*>(&headers), static_cast<CParamItem*>(&terminators),
                             &gunAddressStamping, &gunAddressDelimiterState, &gunAddressDelimiterCharacter,
                             &cradleAddressStamping, &cradleAddressDelimiter, &cradleAddressDelimiterCharacter,
                             &batterySelection, &echelonFieldbus})
        item->WriteXml(writer);
}

void CRadioGunSystem::LoadCradleXml(const CReaderXmlScope& xml)
{
    // The headers and terminators come with the data format.
    LoadItemsXml(xml.ModelPart(slaveFlag).Group(kCradleElement),
                 {&gunAddressStamping, &gunAddressDelimiterState, &gunAddressDelimiterCharacter, &cradleAddressStamping,
                  &cradleAddressDelimiter, &cradleAddressDelimiterCharacter, &batterySelection, &echelonFieldbus});
}

void CRadioGunSystem::SaveDisplayXml(IConfigSender& writer)
{
    Display().SaveXml(writer);
}

void CRadioGunSystem::LoadDisplayXml(const CReaderXmlScope& xml)
{
    Display().LoadXml(xml.ModelPart(slaveFlag).Group(kGunDisplayElement));
}

void CRadioGunSystem::SaveGunOperatingXml(IConfigSender& writer)
{
    codeIdentifier.WriteXml(writer);
    timeStampingFormat.WriteXml(writer);
    timeStampingDelimiter.WriteXml(writer);
    // The delimiter character is saved only while the delimiter is nonzero, and ackFromHost only
    // when HasAckFromHost holds.
    if (timeStampingDelimiter.GetCurrent() != 0)
        timeStampingDelimiterCharacter.WriteXml(writer);
    radioTimeout.WriteXml(writer);
    if (HasAckFromHost())
        ackFromHost.WriteXml(writer);
}

void CRadioGunSystem::LoadGunOperatingXml(const CReaderXmlScope& xml)
{
    LoadItemsXml(xml.ModelPart(slaveFlag).Group(kGunOperatingElement),
                 {&codeIdentifier, &timeStampingFormat, &timeStampingDelimiter, &timeStampingDelimiterCharacter,
                  &radioTimeout, &ackFromHost});
}

// --- Rows and marks ----------------------------------------------------------------------------------------

void CRadioGunSystem::FillInterfaceRows(ui::IGroupRows& item)
{
    CReaderModel::FillInterfaceRows(item);
    // For example, value 0 adds the serial rows, and value 1 (pen) adds nothing beyond the base
    // rows.
    const int value = kindOfInterface.GetCurrent();
    if (value == kSerialValue)
        readerkit::FillRows(*this, item, Table(kSerialRows));
    else if (value != kPenValue && softwareRelease >= kControlCharRelease)
        settingsrows::AddRows(item, {{kControlCharRow, &controlCharacterEmulation}});
}

void CRadioGunSystem::MarkInterfaceRows(ui::IGroupRows& item, int mode)
{
    CReaderModel::MarkInterfaceRows(item, mode);
    // Uses the same tests as FillInterfaceRows, so only the rows that were filled get marked.
    const int value = kindOfInterface.GetCurrent();
    if (value == kSerialValue)
        readerkit::MarkRows(*this, item, Table(kSerialRows), mode);
    else if (value != kPenValue && softwareRelease >= kControlCharRelease)
        settingsrows::MarkRows(item, {{kControlCharRow, &controlCharacterEmulation}}, mode);
}

void CRadioGunSystem::FillIdentityRows(ui::IGroupRows& item)
{
    readerkit::FillIdentity(*this, item, kIdentityRows, kDeviceType);
}

void CRadioGunSystem::FillDisplayRows(ui::IGroupRows& item)
{
    Display().FillRows(item);
}

void CRadioGunSystem::MarkDisplayRows(ui::IGroupRows& item, int mode)
{
    Display().MarkRows(item, mode);
}

void CRadioGunSystem::FillCradleGunIdentityRows(ui::IGroupRows& item)
{
    readerkit::FillRows(*this, item, Table(kIdentityPageRows));
}

void CRadioGunSystem::MarkCradleGunIdentityRows(ui::IGroupRows& item, int mode)
{
    readerkit::MarkRows(*this, item, Table(kIdentityPageRows), mode);
}

void CRadioGunSystem::FillCradleRows(ui::IGroupRows& item)
{
    // Headers and terminators take rows 0 and 1, before the table's rows.
    settingsrows::AddRows(item, {{0, &headers}, {1, &terminators}});
    readerkit::FillRows(*this, item, Table(kCradleRows));
}

void CRadioGunSystem::MarkCradleRows(ui::IGroupRows& item, int mode)
{
    settingsrows::MarkRows(item, {{0, &headers}, {1, &terminators}}, mode);
    readerkit::MarkRows(*this, item, Table(kCradleRows), mode);
}

// Rows are added in their order: the list appends a row numbered past its end.
void CRadioGunSystem::FillGunOperatingRows(ui::IGroupRows& item)
{
    readerkit::FillRows(*this, item, Table(kGunOperatingRows));
    // radioTimeout has no table row, so it is added by hand between the two tables.
    settingsrows::AddRows(item, {{kRadioTimeoutRow, &radioTimeout}});
    readerkit::FillRows(*this, item, Table(kAckRow));
}

void CRadioGunSystem::MarkGunOperatingRows(ui::IGroupRows& item, int mode)
{
    readerkit::MarkRows(*this, item, Table(kGunOperatingRows), mode);
    settingsrows::MarkRows(item, {{kRadioTimeoutRow, &radioTimeout}}, mode);
    readerkit::MarkRows(*this, item, Table(kAckRow), mode);
}

void CRadioGunSystem::FillGunReadingRows(ui::IGroupRows& item)
{
    readerkit::FillRows(*this, item, Table(kGunReadingRows));
}

void CRadioGunSystem::MarkGunReadingRows(ui::IGroupRows& item, int mode)
{
    readerkit::MarkRows(*this, item, Table(kGunReadingRows), mode);
}

// --- Dialogs ---------------------------------------------------------------------------------------------------

int CRadioGunSystem::ExchangeInterfaceControls(ui::IDialogControls& dialog, int page, int save)
{
    // accepted starts as the base result and can only drop to 0.
    int accepted = CReaderModel::ExchangeInterfaceControls(dialog, page, save);
    if (page == 0) {
        // The control id is set before the transfer so that character delay uses the serial delay
        // edit.
        characterDelay.SetControlId(kSerialDelayEditId);
        if (!TransferAll(dialog, save, {&characterDelay, &rxTimeout}))
            accepted = 0;
        // The serial-only controls are disabled and the radio box enabled before the radio lock
        // transfer.
        settingsrows::EnableAll(dialog, kSerialDisabledIds, false);
        settingsrows::EnableAll(dialog, kRadioBoxIds, true);
        if (!TransferEnabled(dialog, radioRxLock, save))
            accepted = 0;
    } else if (page == 2 && softwareRelease >= kControlCharRelease) {
        if (!TransferEnabled(dialog, controlCharacterEmulation, save))
            accepted = 0;
    }
    return accepted;
}

int CRadioGunSystem::ExchangeDisplayControls(ui::IDialogControls& dialog, int save)
{
    return Display().Exchange(dialog, save);
}

int CRadioGunSystem::ExchangeCradleGunIdentityControls(ui::IDialogControls& dialog, int save)
{
    int accepted = TransferAll(dialog, save, {&sendGunIdentity, &sendZrIdentity});
    // Both identities are transferred even after a failure, so every control is exchanged; any
    // single failure gives 0.
    for (CParamItem* identity : {&zrIdentity, &gunIdentity})
        if (!identity->Transfer(dialog, save, 0))
            accepted = 0;
    return accepted;
}

int CRadioGunSystem::ExchangeCradleControls(ui::IDialogControls& dialog, int save)
{
    return TransferAll(dialog, save,
                       {static_cast<CParamItem*>(&headers), static_cast<CParamItem*>(&terminators), &batterySelection,
                        &echelonFieldbus, &gunAddressDelimiterState, &gunAddressDelimiterCharacter,
                        &cradleAddressDelimiter, &cradleAddressDelimiterCharacter, &gunAddressStamping,
                        &cradleAddressStamping});
}

int CRadioGunSystem::ExchangeGunOperatingControls(ui::IDialogControls& dialog, int save)
{
    int accepted = TransferAll(dialog, save,
                               {&codeIdentifier, &timeStampingFormat, &timeStampingDelimiter,
                                &timeStampingDelimiterCharacter, &radioTimeout});
    // The enabled state is refreshed before each transfer, so the control follows HasAckFromHost.
    ackFromHost.SetEnabled(HasAckFromHost() ? 1 : 0);
    if (!ackFromHost.Transfer(dialog, save, 1))
        accepted = 0;
    return accepted;
}

int CRadioGunSystem::ExchangeGunReadingControls(ui::IDialogControls& dialog, int save)
{
    return TransferAll(dialog, save,
                       {&triggerSignal, &triggerTimeOut, &beeperIntensity, &beeperTone, &goodTransmissionBeep,
                        &readPerCycle, &safetyTime, &powerOffTimeout, &singleStore});
}

// --- Tree and image ------------------------------------------------------------------------------------------

ui::TreeHandle CRadioGunSystem::InsertTreeNodes(ui::ITreeNodes& tree)
{
    // The device node is the root, and the configuration node hangs beneath it.
    const ui::TreeHandle device = InsertTreeNode(tree, deviceName, kImageDevice, ui::TreeNone, ModelRoot, 1);
    const ui::TreeHandle configuration =
        InsertTreeNode(tree, "CONFIGURATION", kImageConfiguration, device, Configuration, 1);
    // The identity subtree is inserted only for the identity-page type, ahead of the configuration
    // subtree under the same parent.
    if (readerType == kIdentityPageType)
        readerkit::InsertTree(*this, tree, configuration, kIdentityTree);
    readerkit::InsertTree(*this, tree, configuration, kConfigurationTree);
    // Properties hang under the device node, not under configuration.
    readerkit::InsertTree(*this, tree, device, kPropertiesTree);
    // The caller receives the configuration node, not the device root.
    return configuration;
}

int CRadioGunSystem::ApplyConfigurationImage(const std::string&)
{
    // The image is not read, and any hex gives 1.
    return 1;
}

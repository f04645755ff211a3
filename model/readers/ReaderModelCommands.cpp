// Programming commands of a reader model: which groups are written, in which order, which
// items of a group are sent and how the commands are framed. The model only appends text to
// the sender; the sender decides where it goes.
#include "model/readers/ReaderModel.h"

#include "model/items/ConfigGroupSet.h"
#include "model/items/ConfigSender.h"
#include "model/items/GroupCodes.h"
#include "model/items/ParamGroup.h"
#include "model/readers/ReaderHost.h"
#include "model/readers/ReaderModelCatalogue.h"
#include "ui/MessageBox.h"

namespace {

// Shown, and the write refused, when a changed kind of interface would be sent over a virtual
// connection outside print mode.
constexpr const char* kVirtualConnectionWarning =
    "Unable to execute Interface and Data Format settings\nwhen communicating to the device via a virtual "
    "connection.\nPlease use the Print command from the File menu.";

} // namespace

void CReaderModel::GetProgrammingPrefix(std::string& prefix, int& delayMs)
{
    // The base model opens each programming block with "$+" and asks for no delay.
    prefix = "$+";
    delayMs = 0;
}

void CReaderModel::GetProgrammingSuffix(std::string& suffix)
{
    // Without a document the configuration goes to EEPROM, the document's own default.
    const IReaderHost* host = GetReaderHost();
    // "$)" is chosen only when a host exists and reports it does not save to EEPROM.
    suffix = host && !host->SavesToEeprom() ? "$)" : "$-";
}

int CReaderModel::HasOwnWriteProcedure()
{
    // 0: the base model has no write procedure of its own, and its WriteOwnConfiguration sends
    // nothing and reports success.
    return 0;
}

int CReaderModel::WriteOwnConfiguration(IConfigSender&)
{
    return 1;
}

void CReaderModel::AnnounceGroup(IConfigSender& sender, const std::string& name)
{
    // The log gets the name as a heading set apart by newlines, and the programming sheet gets it
    // as a line marked with "~".
    sender.Log() += "\n" + name + "\n";
    sender.Sheet().push_back("~" + name);
}

void CReaderModel::WriteGroupCommands(int group, IConfigSender& sender, int framed, int changesOnly)
{
    std::string prefix;
    std::string suffix;
    int delayMs = 0;
    // The prefix and suffix are fetched even when framed is 0; delayMs is not used here.
    GetProgrammingPrefix(prefix, delayMs);
    GetProgrammingSuffix(suffix);
    if (framed == 1)
        sender.Send(prefix);
    // A group with its own operations takes this path before the registry test, and its writer
    // ignores changesOnly.
    if (const GroupFamily* family = FindGroupFamily(group)) {
        // These writers keep their own changes-only rule.
        (this->*family->write)(sender);
    } else if (readercat::IsRegistryGroup(group)) {
        // Members that are not CParamItem, belong to another page, or are sub-items are skipped;
        // the others send their commands in registry order.
        for (int i = 0; i < members->Count(); ++i) {
            auto* item = dynamic_cast<CParamItem*>(members->GetAt(i));
            if (item && item->GetPageId() == group && !item->IsSubItem())
                item->AppendCommand(sender, changesOnly);
        }
    }
    // The suffix and EndCommand close the block only if this call opened it.
    if (framed == 1) {
        sender.Send(suffix);
        sender.EndCommand();
    }
}

int CReaderModel::WriteConfiguration(IConfigSender& sender, int)
{
    // First pass: every group except Interface and DataFormat, skipping unchanged ones. A group
    // whose state is nonzero sends all its items (changesOnly 0); otherwise only the changed ones.
    for (int i = 0; i < groups->Count(); ++i) {
        CConfigGroup* entry = groups->GetAt(i);
        const int code = entry->GetKey();
        if (code == GroupCode::Interface || code == GroupCode::DataFormat)
            continue;
        if (!HasGroupChanges(code))
            continue;
        AnnounceGroup(sender, entry->GetName());
        WriteGroupCommands(code, sender, 1, entry->GetState() ? 0 : 1);
    }

    // This test runs after the other groups are already sent, so a refusal still leaves their
    // commands with the sender. Only a changed kind of interface triggers it, and a USB COM
    // interface or print mode gets past it.
    if (!IsViewPrinting() && virtualConnection && !kindOfInterface.IsDefault() && !IsUsbComInterface()) {
        const IReaderHost* host = GetReaderHost();
        ui::MessageBox(kVirtualConnectionWarning, host ? host->MessageCaption() : std::string(), ui::MsgIcon::Warning);
        return 0;
    }

    // Interface and DataFormat share one prefix and suffix frame, each inner write unframed and
    // changes-only.
    const int interfaceChanged = HasGroupChanges(GroupCode::Interface);
    const int dataFormatChanged = HasGroupChanges(GroupCode::DataFormat);
    if (interfaceChanged || dataFormatChanged) {
        std::string prefix;
        std::string suffix;
        int delayMs = 0;
        GetProgrammingPrefix(prefix, delayMs);
        GetProgrammingSuffix(suffix);
        sender.Send(prefix);
        if (interfaceChanged) {
            AnnounceGroup(sender, "Interface");
            WriteGroupCommands(GroupCode::Interface, sender, 0, 1);
        }
        if (dataFormatChanged) {
            AnnounceGroup(sender, "Data Format");
            WriteGroupCommands(GroupCode::DataFormat, sender, 0, 1);
        }
        sender.Send(suffix);
        sender.EndCommand();
    }

    // The attached model is written after this one; its result is ignored and this write still
    // returns 1.
    if (masterFlag && attachedModel)
        attachedModel->WriteConfiguration(sender, 0);
    return 1;
}

void CReaderModel::WriteLinkSetupCommands(IConfigSender& sender)
{
    if (masterFlag && attachedModel)
        attachedModel->WriteLinkSetupCommands(sender);
}

void CReaderModel::WriteInterfaceCommands(IConfigSender& sender)
{
    // Models using interface selection send the kind of interface first, and only when it has
    // changed.
    if (UsesInterfaceSelection() == 1)
        kindOfInterface.AppendCommand(sender, 1);
    // The interface kind picks which writer runs; any other value sends nothing, and kind 3 is
    // empty in the base model.
    switch (GetInterfaceKind()) {
    case 0: WriteSerialCommands(sender); break;
    case 1: WritePenCommands(sender); break;
    case 2: WriteWedgeCommands(sender); break;
    case 3: WriteInterface3Commands(sender); break;
    default: break;
    }
}

void CReaderModel::WriteSerialCommands(IConfigSender& sender)
{
    // The serial items are sent in this order, each only when it has changed.
    for (CParamItem* item : {&baudRate, &parity, &dataBits, &stopBits, &handShaking, &characterDelay, &rxTimeout})
        item->AppendCommand(sender, 1);
}

void CReaderModel::WritePenCommands(IConfigSender& sender)
{
    for (CParamItem* item : {&conversionToCode39, &outputLevel, &idleLevel, &outputPulse, &overflow})
        item->AppendCommand(sender, 1);
}

void CReaderModel::WriteWedgeCommands(IConfigSender& sender)
{
    // The nationality goes out whenever it applies, changed or not.
    keyboardNationality.AppendCommandIf(sender, 0, 1);
    for (CParamItem* item : {&capsLock, &characterDelay, &codeDelay})
        item->AppendCommand(sender, 1);
}

void CReaderModel::WriteInterface3Commands(IConfigSender&) {}

void CReaderModel::WriteDataFormatCommands(IConfigSender& sender)
{
    // Headers, then terminators, then the code identifier, each only when changed.
    headers.AppendCommand(sender, 1);
    terminators.AppendCommand(sender, 1);
    codeIdentifier.AppendCommand(sender, 1);
}

void CReaderModel::WriteDecodingCommands(IConfigSender& sender)
{
    // Decoding is a registry group, so FindGroupFamily gives no family here and the call takes the
    // registry scan instead of returning to this writer.
    WriteGroupCommands(GroupCode::Decoding, sender, 1, 1);
}

void CReaderModel::WriteReadingCommands(IConfigSender& sender)
{
    // Unlike the writers around it, this one sends nothing, not even the frame, when Reading is
    // unchanged.
    if (HasGroupChanges(GroupCode::Reading))
        WriteGroupCommands(GroupCode::Reading, sender, 1, 1);
}

void CReaderModel::WriteRadioCommands(IConfigSender& sender)
{
    WriteGroupCommands(GroupCode::Radio, sender, 1, 1);
}

void CReaderModel::WritePowerSaveCommands(IConfigSender& sender)
{
    WriteGroupCommands(GroupCode::PowerSave, sender, 1, 1);
}

void CReaderModel::WriteVeyraGateCommands(IConfigSender& sender)
{
    WriteGroupCommands(GroupCode::Gate, sender, 1, 1);
}

// The base model sends no field adjustment, replacement, concatenation, advanced formatting,
// operating, address stamping or display commands.
void CReaderModel::WriteFieldAdjustmentCommands(IConfigSender&) {}

void CReaderModel::WriteReplacementCommands(IConfigSender&) {}

void CReaderModel::WriteConcatenationCommands(IConfigSender&) {}

void CReaderModel::WriteAdvancedFormattingCommands(IConfigSender&) {}

void CReaderModel::WriteOperatingCommands(IConfigSender&) {}

void CReaderModel::WriteAddressStampingCommands(IConfigSender&) {}

void CReaderModel::WriteDisplayCommands(IConfigSender&) {}

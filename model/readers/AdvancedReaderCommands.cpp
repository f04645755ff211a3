// Programming commands of the advanced reader's groups and of its serial options.
#include "model/readers/AdvancedReader.h"

#include "model/items/ConfigSender.h"
#include "model/readers/AdvancedReaderCatalogue.h"

namespace {

// Whether the item's current choice has a command; a choice without one would leave the
// reader waiting for what follows it.
bool HasCommand(const CParamItem& item)
{
    const int v = item.GetCurrent();
    const auto& codes = item.GetCodes();
    return v >= 0 && v < static_cast<int>(item.GetLabels().size()) && v < static_cast<int>(codes.size())
           && !codes[static_cast<std::size_t>(v)].empty();
}

} // namespace

void CAdvancedReader::WriteSerialCommands(IConfigSender& sender)
{
    // Unlike the Standard reader, the lock is sendable from release 206.
    CReaderModel::WriteSerialCommands(sender);
    WriteSerialOptionCommands(sender, softwareRelease >= advreadercat::kSerialTriggerRelease);
}

void CAdvancedReader::WriteFieldAdjustmentCommands(IConfigSender& sender)
{
    if (GetInterfaceKind() == 1)
        return;
    // A field definition is one command of three parts, each sent whatever its value.
    for (int f = 0; f < kFieldCount; ++f) {
        if (fieldCodeIdentifier[f].GetCurrent() == 0 || !HasCommand(fieldCodeIdentifier[f]))
            continue;
        fieldCodeIdentifier[f].AppendCommand(sender, 0);
        fieldAdjustmentType[f].AppendCommand(sender, 0);
        fieldNumberOfChars[f].AppendCommand(sender, 0);
    }
    fieldAdjustmentCharacter.AppendCommand(sender, 1);
    codeLengthTx.AppendCommand(sender, 1);
}

void CAdvancedReader::WriteReplacementCommands(IConfigSender& sender)
{
    sender.Send("EO0");
    for (int e = 0; e < kReplacementCount; ++e) {
        if (characterReplacementState[e].GetCurrent() != 1 || !HasCommand(replaceCode[e]))
            continue;
        characterReplacementState[e].AppendCommand(sender, 0);
        replaceCode[e].AppendCommand(sender, 0);
        charToBeReplace[e].AppendCommand(sender, 0);
        charToReplace[e].AppendCommand(sender, 0);
    }
}

void CAdvancedReader::WriteConcatenationCommands(IConfigSender& sender)
{
    concatenationStatus.AppendCommand(sender, 1);
    if (concatenationStatus.GetCurrent() == 0)
        return;
    if (!HasCommand(concatCodeIdentifier[0]) || !HasCommand(concatCodeIdentifier[1]))
        return;
    for (CParamItem* item : {&concatCodeIdentifier[0], &concatCodeLength[0], &concatCodeIdentifier[1],
                             &concatCodeLength[1], &concatenationResultCodeId, &concatenationTimeOut,
                             &transmissionAfterTimeOut})
        item->AppendCommand(sender, 0);
}

void CAdvancedReader::CloseAndReopen(IConfigSender& sender)
{
    std::string prefix;
    std::string suffix;
    int delayMs = 0;
    GetProgrammingPrefix(prefix, delayMs);
    GetProgrammingSuffix(suffix);
    sender.Send(suffix);
    sender.EndCommand();
    sender.Send(prefix);
}

void CAdvancedReader::WriteAdvancedFormattingCommands(IConfigSender& sender)
{
    for (int n = 0; n < kFormatCount; ++n) {
        if (status[n].GetCurrent() != 1)
            continue;
        formats[n].AppendCommands(sender);
        CloseAndReopen(sender);
    }
    for (int n = 0; n < kFormatCount; ++n) {
        if (status[n].GetCurrent() != 1)
            continue;
        status[n].AppendCommand(sender, 1);
        CloseAndReopen(sender);
    }
    // Sent against the default, not the device: the write restores the factory values first.
    if (!noMatchResult.IsDefault()) {
        noMatchResult.AppendCommand(sender, 1);
        CloseAndReopen(sender);
    }
    sender.EndCommand();
}

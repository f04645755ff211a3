// Programming commands the Standard reader adds to the root's: the serial protocol options, the
// IBM wedges' keyboard items and the custom code identifier table.
#include "model/readers/StandardReader.h"

#include "model/items/ConfigSender.h"
#include "model/readers/StandardReaderCatalogue.h"

void CStandardReader::WriteDataFormatCommands(IConfigSender& sender)
{
    CReaderModel::WriteDataFormatCommands(sender);
    if (codeIdentifier.GetCurrent() == stdreadercat::kCustomCodeValue)
        customCodeIdentifier.AppendCommand(sender, 1);
}

void CStandardReader::WriteSerialCommands(IConfigSender& sender)
{
    CReaderModel::WriteSerialCommands(sender);
    WriteSerialOptionCommands(sender, softwareRelease >= stdreadercat::kTriggerLockRelease);
}

void CStandardReader::WriteSerialOptionCommands(IConfigSender& sender, bool lockAvailable)
{
    fifoMode.AppendCommand(sender, 1);
    ackNackProtocol.AppendCommand(sender, 1);
    if (!lockAvailable)
        return;
    if (serialTriggerEnableCharacter.GetCurrent() == stdreadercat::kLockStopCharacter
        || serialTriggerDisableCharacter.GetCurrent() == stdreadercat::kLockStopCharacter)
        return;
    if (serialTriggerLock.IsDefault())
        return;
    serialTriggerLock.AppendCommand(sender, 1);
    // The characters carry no code: the reader takes the two that follow the lock's command,
    // enable character first, so both go out, changed or not.
    if (serialTriggerLock.GetCurrent() == 1) {
        serialTriggerEnableCharacter.AppendCommand(sender, 0);
        serialTriggerDisableCharacter.AppendCommand(sender, 0);
    }
}

void CStandardReader::WriteWedgeCommands(IConfigSender& sender)
{
    CReaderModel::WriteWedgeCommands(sender);
    if (HasKeyboardTypeWedge())
        keyboardType.AppendCommand(sender, 1);
    numLock.AppendCommand(sender, 1);
    if (ControlCharCommandApplies())
        controlCharacterEmulation.AppendCommand(sender, 1);
}

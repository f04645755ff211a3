// Configuration XML the Standard reader adds to the root's "Interface" and "DataFormat" elements.
#include "model/readers/StandardReader.h"

#include "model/items/ConfigSender.h"
#include "model/items/GroupCodes.h"
#include "model/readers/StandardReaderCatalogue.h"

void CStandardReader::SaveInterfaceXml(IConfigSender& writer)
{
    CReaderModel::SaveInterfaceXml(writer);
    // Interface kind 0 saves FIFO before ACK/NACK, and the lock with its characters only from
    // release 600. Kind 2 saves the wedge keyboard items, with KeyboardType only for wedges that
    // have it.
    switch (GetInterfaceKind()) {
    case 0:
        fifoMode.WriteXml(writer);
        ackNackProtocol.WriteXml(writer);
        if (softwareRelease >= stdreadercat::kTriggerLockRelease) {
            serialTriggerLock.WriteXml(writer);
            serialTriggerEnableCharacter.WriteXml(writer);
            serialTriggerDisableCharacter.WriteXml(writer);
        }
        break;
    case 2:
        if (HasKeyboardTypeWedge())
            keyboardType.WriteXml(writer);
        numLock.WriteXml(writer);
        if (ControlCharCommandApplies())
            controlCharacterEmulation.WriteXml(writer);
        break;
    default:
        break;
    }
}

void CStandardReader::SaveDataFormatXml(IConfigSender& writer)
{
    CReaderModel::SaveDataFormatXml(writer);
    // The custom table is saved only under the Custom Code choice, the same test
    // WriteDataFormatCommands applies.
    if (codeIdentifier.GetCurrent() == stdreadercat::kCustomCodeValue)
        customCodeIdentifier.WriteXml(writer);
}

void CStandardReader::LoadInterfaceXml(const CReaderXmlScope& xml)
{
    CReaderModel::LoadInterfaceXml(xml);
    // KeyboardType is read back as well: it is saved with the wedges that have it.
    LoadItemsXml(OwnGroupXml(xml, GroupCode::Interface),
                 {&fifoMode, &ackNackProtocol, &serialTriggerLock, &serialTriggerEnableCharacter,
                  &serialTriggerDisableCharacter, &controlCharacterEmulation, &keyboardType});
}

void CStandardReader::LoadDataFormatXml(const CReaderXmlScope& xml)
{
    CReaderModel::LoadDataFormatXml(xml);
    // The custom table is loaded whatever the code-identifier choice is.
    LoadItemXml(customCodeIdentifier, OwnGroupXml(xml, GroupCode::DataFormat));
}

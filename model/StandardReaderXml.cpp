// Configuration XML the Standard reader adds to the root's "Interface" and "DataFormat" elements.
#include "model/StandardReader.h"

#include "link/ConfigTransfer.h"
#include "model/ConfigGroupCatalogue.h"
#include "model/GroupCodes.h"
#include "model/StandardReaderCatalogue.h"
#include "model/XmlElement.h"

namespace {

// Maps a group code to the element name in its catalogue row. The load methods use that name to
// pick the group under the model part.
const char* GroupKey(int group)
{
    return GetConfigGroupRow(group).xmlKey;
}

} // namespace

void CStandardReader::SaveInterfaceXml(CConfigTransfer& writer)
{
    // The root's interface items are written first, so the Standard reader's items follow them
    // inside the same element.
    CReaderModel::SaveInterfaceXml(writer);
    switch (GetInterfaceKind()) {
    case 0:
        fifoMode.WriteXml(writer);
        ackNackProtocol.WriteXml(writer);
        // The three trigger-lock items are written only from release kTriggerLockRelease on. Older
        // releases save kind 0 with just the FIFO and ACK/NAK items.
        if (softwareRelease >= stdreadercat::kTriggerLockRelease) {
            serialTriggerLock.WriteXml(writer);
            serialTriggerEnableCharacter.WriteXml(writer);
            serialTriggerDisableCharacter.WriteXml(writer);
        }
        break;
    case 2:
        // KeyboardType is written only for interface kinds the catalogue marks as having one.
        // NumLock is always written for kind 2.
        if (stdreadercat::HasKeyboardType(kindOfInterface.GetCurrent()))
            keyboardType.WriteXml(writer);
        numLock.WriteXml(writer);
        if (ControlCharCommandApplies())
            controlCharacterEmulation.WriteXml(writer);
        break;
    // Any other interface kind adds nothing beyond what the root wrote.
    default:
        break;
    }
}

void CStandardReader::SaveDataFormatXml(CConfigTransfer& writer)
{
    CReaderModel::SaveDataFormatXml(writer);
    // The custom identifier pairs are saved only while the code identifier holds the custom value;
    // with any other identifier choice they are left out of the element.
    if (codeIdentifier.GetCurrent() == stdreadercat::kCustomCodeValue)
        customCodeIdentifier.WriteXml(writer);
}

void CStandardReader::LoadInterfaceXml(const CReaderXmlScope& xml)
{
    CReaderModel::LoadInterfaceXml(xml);
    // Reads from the model part that slaveFlag selects, inside the group named by the interface
    // catalogue key.
    const CReaderXmlScope group = xml.ModelPart(slaveFlag).Group(GroupKey(GroupCode::Interface));
    // KeyboardType is read back as well: it is saved with the wedges that have it.
    CParamItem* const loaded[] = {&fifoMode,
                                  &ackNackProtocol,
                                  &serialTriggerLock,
                                  &serialTriggerEnableCharacter,
                                  &serialTriggerDisableCharacter,
                                  &controlCharacterEmulation,
                                  &keyboardType};
    // Each child is matched by XML key against the seven items, and the first item that matches
    // takes its text. Children naming none of them are skipped, and an item with no child keeps
    // its value. A repeated child is applied again, so the last one wins.
    for (CXmlElement* child = group.FirstChild(); child; child = group.NextChild(child)) {
        for (CParamItem* item : loaded) {
            if (item->GetXmlKey() == child->GetName()) {
                item->SetFromText(child->GetText());
                break;
            }
        }
    }
}

void CStandardReader::LoadDataFormatXml(const CReaderXmlScope& xml)
{
    CReaderModel::LoadDataFormatXml(xml);
    const CReaderXmlScope group = xml.ModelPart(slaveFlag).Group(GroupKey(GroupCode::DataFormat));
    // When the group has no such element, the custom identifier pairs keep their current values.
    if (const CXmlElement* element = group.FindChild(customCodeIdentifier.GetXmlKey()))
        customCodeIdentifier.SetFromText(element->GetText());
}

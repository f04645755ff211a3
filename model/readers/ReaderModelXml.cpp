// Configuration XML of a reader model: the elements below "Reader". A model saves its identity
// and its changed groups, then its attached model's part; each model loads only its own part.
#include "model/readers/ReaderModel.h"

#include "model/items/ConfigGroupCatalogue.h"
#include "model/items/ConfigGroupSet.h"
#include "model/items/ConfigSender.h"
#include "model/items/GroupCodes.h"
#include "model/items/ParamGroup.h"
#include "model/items/ParamItemText.h"
#include "model/readers/ReaderModelCatalogue.h"
#include "model/xml/XmlAttribute.h"
#include "model/xml/XmlElement.h"

#include <vector>

CReaderXmlScope CReaderModel::OwnGroupXml(const CReaderXmlScope& xml, int group) const
{
    // ModelPart picks this model's part by slaveFlag, then the group element by the catalogue's
    // XML key.
    return xml.ModelPart(slaveFlag).Group(GetConfigGroupRow(group).xmlKey);
}

void CReaderModel::LoadItemXml(CParamItem& item, const CReaderXmlScope& scope)
{
    // A missing element leaves the item's value unchanged.
    if (const CXmlElement* element = scope.FindChild(item.GetXmlKey()))
        item.SetFromText(element->GetText());
}

void CReaderModel::LoadItemsXml(const CReaderXmlScope& scope, std::span<CParamItem* const> items)
{
    // Each child goes to the first item with its key; a repeated child sets the item again, so the
    // last one wins, and children with no matching item are ignored.
    for (CXmlElement* child = scope.FirstChild(); child; child = scope.NextChild(child)) {
        for (CParamItem* item : items) {
            if (item->GetXmlKey() == child->GetName()) {
                item->SetFromText(child->GetText());
                break;
            }
        }
    }
}

int CReaderModel::WrapperIndex(const CXmlElement& element, int count)
{
    // The attribute is taken by position 1, not by name; a missing, empty or non-numeric value
    // gives -1. With count 5, number 3 gives 2, while 0 or 6 give -1.
    const CXmlAttribute* attribute = element.GetAttributeAt(1);
    int number = 0;
    if (!attribute || attribute->GetValue().empty() || !paramtext::ParseUnsigned(attribute->GetValue(), number))
        return -1;
    return number >= 1 && number <= count ? number - 1 : -1;
}

int CReaderModel::SaveAllXml(IConfigSender& writer)
{
    // Set for the whole save and cleared only after the attached model's part is written.
    savingFlag = 1;
    SaveIdentityXml(writer);
    for (int i = 0; i < groups->Count(); ++i) {
        CConfigGroup* entry = groups->GetAt(i);
        const int code = entry->GetKey();
        // A group without changes writes no element at all.
        if (!HasGroupChanges(code))
            continue;
        // The open and close tags use the same catalogue key around the group's content.
        writer.XmlOpenTag(entry->GetXmlKey());
        SaveGroupXml(code, writer);
        writer.XmlCloseTag(entry->GetXmlKey());
    }
    int result = 1;
    // Only a master writes its attached model, whose result then becomes the return value;
    // otherwise the result is 1.
    if (masterFlag && attachedModel)
        result = attachedModel->SaveAllXml(writer);
    savingFlag = 0;
    return result;
}

void CReaderModel::SaveIdentityXml(IConfigSender& writer)
{
    if (slaveFlag) {
        // An attached model's identity is only its answer element.
        writer.XmlElement("GunOnCradleAnswer", identificationAnswer);
        return;
    }
    writer.XmlElement("Name", deviceName);
    writer.XmlIntElement("SoftwareRelease", softwareRelease);
    writer.XmlElement("SoftwareReleaseString", softwareReleaseText);
    writer.XmlElement("GunAnswer", identificationAnswer);
    writer.XmlIntElement("ReaderType", readerType);
    writer.XmlIntElement("CCDReader", readerTechnology);
    writer.XmlIntElement("Trigger", triggerFlag);
    writer.XmlIntElement("PDFReader", pdfFlag ? 1 : 0);
    // Written only when gunAnswerFlag is set.
    if (gunAnswerFlag)
        writer.XmlElement("GunAnswerGun", attachedAnswer);
}

void CReaderModel::SaveGroupXml(int group, IConfigSender& writer)
{
    // A group family's saver takes precedence; a code that is neither a family nor a registry
    // group writes nothing inside the tag SaveAllXml opened.
    if (const GroupFamily* family = FindGroupFamily(group))
        (this->*family->save)(writer);
    else if (readercat::IsRegistryGroup(group))
        SaveRegistryGroup(group, writer);
}

void CReaderModel::SaveRegistryGroup(int group, IConfigSender& writer)
{
    for (int i = 0; i < members->Count(); ++i) {
        auto* item = dynamic_cast<CParamItem*>(members->GetAt(i));
        // Only the shown members of this page are written, in the order of members.
        if (item && item->GetPageId() == group && !item->IsHidden())
            item->WriteXml(writer);
    }
}

void CReaderModel::SaveInterfaceXml(IConfigSender& writer)
{
    kindOfInterface.WriteXml(writer);
    // Only the current kind's items follow kindOfInterface, so a reader must load the kind first
    // to pick the same list.
    switch (GetInterfaceKind()) {
    case 0:
        for (CParamItem* item : {&baudRate, &parity, &dataBits, &stopBits, &handShaking, &characterDelay, &rxTimeout})
            item->WriteXml(writer);
        break;
    case 1:
        for (CParamItem* item : {&conversionToCode39, &outputLevel, &idleLevel, &outputPulse, &overflow})
            item->WriteXml(writer);
        break;
    case 2:
        for (CParamItem* item :
             {&keyboardNationality, &capsLock, &characterDelay, &codeDelay, &controlCharacterEmulation})
            item->WriteXml(writer);
        break;
    default: break;
    }
}

void CReaderModel::SaveDataFormatXml(IConfigSender& writer)
{
    headers.WriteXml(writer);
    terminators.WriteXml(writer);
    codeIdentifier.WriteXml(writer);
}

void CReaderModel::SaveReadingXml(IConfigSender& writer)
{
    // Reading, Decoding, Radio, PowerSave and Gate route back through SaveGroupXml with their own
    // code.
    SaveGroupXml(GroupCode::Reading, writer);
}

void CReaderModel::SaveDecodingXml(IConfigSender& writer)
{
    SaveGroupXml(GroupCode::Decoding, writer);
}

void CReaderModel::SaveRadioXml(IConfigSender& writer)
{
    SaveGroupXml(GroupCode::Radio, writer);
}

void CReaderModel::SavePowerSaveXml(IConfigSender& writer)
{
    SaveGroupXml(GroupCode::PowerSave, writer);
}

void CReaderModel::SaveVeyraGateXml(IConfigSender& writer)
{
    SaveGroupXml(GroupCode::Gate, writer);
}

// Groups the root has no items for save nothing.
void CReaderModel::SaveAdvancedFormattingXml(IConfigSender&) {}

void CReaderModel::SaveConcatenationXml(IConfigSender&) {}

void CReaderModel::SaveReplacementXml(IConfigSender&) {}

void CReaderModel::SaveFieldAdjustmentXml(IConfigSender&) {}

void CReaderModel::SaveOperatingXml(IConfigSender&) {}

void CReaderModel::SaveAddressStampingXml(IConfigSender&) {}

void CReaderModel::SaveDisplayXml(IConfigSender&) {}

// --- Loading -----------------------------------------------------------------------------------

void CReaderModel::LoadAllXml(const CReaderXmlScope& xml)
{
    // Identity and groups come from this model's part, while the attached model gets the whole xml
    // and picks its own part by its slaveFlag.
    const CReaderXmlScope own = xml.ModelPart(slaveFlag);
    LoadIdentityXml(own);
    for (int i = 0; i < groups->Count(); ++i) {
        CConfigGroup* entry = groups->GetAt(i);
        LoadGroupXml(entry->GetKey(), entry->GetXmlKey(), own);
    }
    // The attached part loads only when hasAttached is exactly 1 and a model is attached.
    if (hasAttached == 1 && attachedModel)
        attachedModel->LoadAllXml(xml);
}

void CReaderModel::LoadIdentityXml(const CReaderXmlScope& xml)
{
    // The rest of the identity chose the model before it was built. A trigger that is no
    // plain number is ignored.
    const CXmlElement* trigger = xml.FindChild("Trigger");
    int value = 0;
    // Any nonzero number sets 1, so 7 reads as 1; empty or non-numeric text leaves triggerFlag as
    // it was.
    if (trigger && !trigger->GetText().empty() && paramtext::ParseUnsigned(trigger->GetText(), value))
        SetTriggerFlag(value != 0 ? 1 : 0);
}

// Family loaders get the scope passed in and find their element themselves; registry groups are
// handed the element named by the group's catalogue key.
void CReaderModel::LoadGroupXml(int group, const std::string& name, const CReaderXmlScope& xml)
{
    // The group's own loaders know their element; the registry groups read the one named.
    if (const GroupFamily* family = FindGroupFamily(group))
        (this->*family->load)(xml);
    else if (readercat::IsRegistryGroup(group))
        LoadRegistryGroup(group, xml.Group(name));
}

void CReaderModel::LoadRegistryGroup(int group, const CReaderXmlScope& element)
{
    std::vector<CParamItem*> items;
    for (int i = 0; i < members->Count(); ++i) {
        auto* item = dynamic_cast<CParamItem*>(members->GetAt(i));
        // Hidden members are collected too, unlike in SaveRegistryGroup.
        if (item && item->GetPageId() == group)
            items.push_back(item);
    }
    LoadItemsXml(element, items);
}

void CReaderModel::LoadInterfaceXml(const CReaderXmlScope& xml)
{
    const CReaderXmlScope group = OwnGroupXml(xml, GroupCode::Interface);
    LoadItemXml(kindOfInterface, group);
    // The kind is loaded first, so the switch picks the list for the kind just read.
    switch (GetInterfaceKind()) {
    case 0:
        for (CParamItem* item : {&baudRate, &parity, &dataBits, &handShaking, &stopBits, &rxTimeout, &characterDelay})
            LoadItemXml(*item, group);
        break;
    case 1:
        for (CParamItem* item : {&conversionToCode39, &outputLevel, &idleLevel, &outputPulse, &overflow})
            LoadItemXml(*item, group);
        break;
    case 2:
        for (CParamItem* item :
             {&keyboardNationality, &capsLock, &numLock, &characterDelay, &codeDelay, &controlCharacterEmulation})
            LoadItemXml(*item, group);
        break;
    default: break;
    }
}

void CReaderModel::LoadDataFormatXml(const CReaderXmlScope& xml)
{
    const CReaderXmlScope group = OwnGroupXml(xml, GroupCode::DataFormat);
    // The casts give the braced list a single CParamItem* element type.
    for (CParamItem* item : {static_cast<CParamItem*>(&headers), static_cast<CParamItem*>(&terminators), &codeIdentifier})
        LoadItemXml(*item, group);
}

void CReaderModel::LoadReadingXml(const CReaderXmlScope& xml)
{
    // Scoped to this model's part and the group's element before items are matched by key.
    LoadRegistryGroup(GroupCode::Reading, OwnGroupXml(xml, GroupCode::Reading));
}

void CReaderModel::LoadDecodingXml(const CReaderXmlScope& xml)
{
    LoadRegistryGroup(GroupCode::Decoding, OwnGroupXml(xml, GroupCode::Decoding));
}

void CReaderModel::LoadPowerSaveXml(const CReaderXmlScope& xml)
{
    LoadRegistryGroup(GroupCode::PowerSave, OwnGroupXml(xml, GroupCode::PowerSave));
}

void CReaderModel::LoadRadioXml(const CReaderXmlScope& xml)
{
    LoadRegistryGroup(GroupCode::Radio, OwnGroupXml(xml, GroupCode::Radio));
}

void CReaderModel::LoadVeyraGateXml(const CReaderXmlScope& xml)
{
    LoadRegistryGroup(GroupCode::Gate, OwnGroupXml(xml, GroupCode::Gate));
}

// Groups the root has no items for load nothing.
void CReaderModel::LoadReplacementXml(const CReaderXmlScope&) {}

void CReaderModel::LoadFieldAdjustmentXml(const CReaderXmlScope&) {}

void CReaderModel::LoadConcatenationXml(const CReaderXmlScope&) {}

void CReaderModel::LoadAdvancedFormattingXml(const CReaderXmlScope&) {}

void CReaderModel::LoadOperatingXml(const CReaderXmlScope&) {}

void CReaderModel::LoadAddressStampingXml(const CReaderXmlScope&) {}

void CReaderModel::LoadDisplayXml(const CReaderXmlScope&) {}

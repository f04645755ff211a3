// Configuration XML of the advanced reader's groups: field adjustment, character replacement,
// concatenation and advanced formatting, whose array items sit in numbered wrapper elements.
#include "model/readers/AdvancedReader.h"

#include "model/items/ConfigSender.h"
#include "model/items/GroupCodes.h"
#include "model/readers/AdvancedReaderCatalogue.h"
#include "model/xml/XmlElement.h"

// --- Saving ------------------------------------------------------------------------------------

void CAdvancedReader::SaveInterfaceXml(IConfigSender& writer)
{
    // Kind 0 writes the root's interface items, then FIFO and ACK/NACK, and the three trigger
    // items only from kSerialTriggerRelease, the same gate WriteSerialCommands uses.
    switch (GetInterfaceKind()) {
    case 0:
        CReaderModel::SaveInterfaceXml(writer);
        fifoMode.WriteXml(writer);
        ackNackProtocol.WriteXml(writer);
        if (softwareRelease >= advreadercat::kSerialTriggerRelease) {
            serialTriggerLock.WriteXml(writer);
            serialTriggerEnableCharacter.WriteXml(writer);
            serialTriggerDisableCharacter.WriteXml(writer);
        }
        break;
    // Kind 1 writes the Standard reader's part alone; any kind other than 0, 1 and 2 writes
    // nothing.
    case 1: CStandardReader::SaveInterfaceXml(writer); break;
    case 2:
        // The Standard reader's part already carries NumLock; the second copy is the reader's
        // file format and holds the same value.
        CStandardReader::SaveInterfaceXml(writer);
        numLock.WriteXml(writer);
        break;
    default: break;
    }
}

// The shared items come first, then one Field wrapper per field numbered from 1, the number
// WrapperIndex maps back to an index when loading.
void CAdvancedReader::SaveFieldAdjustmentXml(IConfigSender& writer)
{
    fieldAdjustmentCharacter.WriteXml(writer);
    codeLengthTx.WriteXml(writer);
    for (int f = 0; f < kFieldCount; ++f) {
        writer.XmlOpenTagAttrInt("Field", "Number", f + 1);
        fieldCodeIdentifier[f].WriteXml(writer);
        fieldAdjustmentType[f].WriteXml(writer);
        fieldNumberOfChars[f].WriteXml(writer);
        writer.XmlCloseTag("Field");
    }
}

void CAdvancedReader::SaveReplacementXml(IConfigSender& writer)
{
    for (int e = 0; e < kReplacementCount; ++e) {
        // Every entry is written, enabled or not, so each has a wrapper to load back into.
        writer.XmlOpenTagAttrInt("Replacement", "Number", e + 1);
        characterReplacementState[e].WriteXml(writer);
        replaceCode[e].WriteXml(writer);
        charToBeReplace[e].WriteXml(writer);
        charToReplace[e].WriteXml(writer);
        writer.XmlCloseTag("Replacement");
    }
}

void CAdvancedReader::SaveConcatenationXml(IConfigSender& writer)
{
    concatenationStatus.WriteXml(writer);
    // With concatenation off only the status is written; loading then finds no code wrappers and
    // leaves those items as they were.
    if (concatenationStatus.GetCurrent() != 1)
        return;
    for (int c = 0; c < kConcatCodeCount; ++c) {
        writer.XmlOpenTagAttrInt("ConcatenationCode", "Number", c + 1);
        concatCodeIdentifier[c].WriteXml(writer);
        concatCodeLength[c].WriteXml(writer);
        writer.XmlCloseTag("ConcatenationCode");
    }
    concatenationResultCodeId.WriteXml(writer);
    concatenationTimeOut.WriteXml(writer);
    transmissionAfterTimeOut.WriteXml(writer);
}

void CAdvancedReader::SaveAdvancedFormattingXml(IConfigSender& writer)
{
    noMatchResult.WriteXml(writer);
    // Every format is written whether enabled or not, its status first inside its wrapper.
    for (int n = 0; n < kFormatCount; ++n) {
        writer.XmlOpenTagAttrInt("Format", "Number", n + 1);
        status[n].WriteXml(writer);
        formats[n].WriteXml(writer);
        writer.XmlCloseTag("Format");
    }
}

// --- Loading -----------------------------------------------------------------------------------

void CAdvancedReader::LoadInterfaceXml(const CReaderXmlScope& xml)
{
    CStandardReader::LoadInterfaceXml(xml);
    // NumLock is read again from the reader's own Interface group after the Standard reader's
    // load, so that read comes last.
    LoadItemXml(numLock, OwnGroupXml(xml, GroupCode::Interface));
}

void CAdvancedReader::LoadFieldAdjustmentXml(const CReaderXmlScope& xml)
{
    const CReaderXmlScope group = OwnGroupXml(xml, GroupCode::FieldAdjustment);
    // Children are matched by name against the two shared items first; any other child is tried as
    // a Field wrapper.
    for (CXmlElement* child = group.FirstChild(); child; child = group.NextChild(child)) {
        if (child->GetName() == fieldAdjustmentCharacter.GetXmlKey()) {
            fieldAdjustmentCharacter.SetFromText(child->GetText());
            continue;
        }
        if (child->GetName() == codeLengthTx.GetXmlKey()) {
            codeLengthTx.SetFromText(child->GetText());
            continue;
        }
        // A non-negative result is the field's array index; anything else skips the child.
        const int f = WrapperIndex(*child, kFieldCount);
        if (f >= 0)
            LoadItemsXml(group.Within(child),
                         {&fieldCodeIdentifier[f], &fieldAdjustmentType[f], &fieldNumberOfChars[f]});
    }
}

void CAdvancedReader::LoadReplacementXml(const CReaderXmlScope& xml)
{
    const CReaderXmlScope group = OwnGroupXml(xml, GroupCode::CharReplacement);
    for (CXmlElement* child = group.FirstChild(); child; child = group.NextChild(child)) {
        const int e = WrapperIndex(*child, kReplacementCount);
        if (e >= 0)
            LoadItemsXml(group.Within(child),
                         {&characterReplacementState[e], &replaceCode[e], &charToBeReplace[e], &charToReplace[e]});
    }
}

void CAdvancedReader::LoadConcatenationXml(const CReaderXmlScope& xml)
{
    const CReaderXmlScope group = OwnGroupXml(xml, GroupCode::Concatenation);
    for (CXmlElement* child = group.FirstChild(); child; child = group.NextChild(child)) {
        bool plain = false;
        // The first item whose key matches takes the text, and the loop stops there.
        for (CParamItem* item :
             {&concatenationResultCodeId, &concatenationTimeOut, &transmissionAfterTimeOut, &concatenationStatus}) {
            if (item->GetXmlKey() == child->GetName()) {
                item->SetFromText(child->GetText());
                plain = true;
                break;
            }
        }
        if (plain)
            continue;
        // Children that match no plain item and no wrapper number are skipped.
        const int c = WrapperIndex(*child, kConcatCodeCount);
        if (c >= 0)
            LoadItemsXml(group.Within(child), {&concatCodeIdentifier[c], &concatCodeLength[c]});
    }
}

void CAdvancedReader::LoadAdvancedFormattingXml(const CReaderXmlScope& xml)
{
    const CReaderXmlScope group = OwnGroupXml(xml, GroupCode::AdvancedFormatting);
    for (CXmlElement* child = group.FirstChild(); child; child = group.NextChild(child)) {
        if (child->GetName() == noMatchResult.GetXmlKey()) {
            noMatchResult.SetFromText(child->GetText());
            continue;
        }
        // A child that is neither the no-match item nor a Format wrapper within kFormatCount is
        // skipped.
        const int n = WrapperIndex(*child, kFormatCount);
        if (n < 0)
            continue;
        const CReaderXmlScope wrapper = group.Within(child);
        // Inside a wrapper the status is matched by key; every other child goes to the format's
        // own reader, one element at a time.
        for (CXmlElement* item = wrapper.FirstChild(); item; item = wrapper.NextChild(item)) {
            if (item->GetName() == status[n].GetXmlKey())
                status[n].SetFromText(item->GetText());
            else
                formats[n].ReadXml(*item);
        }
    }
}

// Configuration XML of the advanced reader's groups: field adjustment, character replacement,
// concatenation and advanced formatting, whose array items sit in numbered wrapper elements.
#include "model/AdvancedReader.h"

#include "link/ConfigTransfer.h"
#include "model/AdvancedReaderCatalogue.h"
#include "model/ConfigGroupCatalogue.h"
#include "model/GroupCodes.h"
#include "model/ParamItemText.h"
#include "model/TextUtils.h"
#include "model/XmlAttribute.h"
#include "model/XmlElement.h"

#include <string_view>

namespace {

// Characters a label cannot carry into an element's text; the item writes '_' for them.
const std::string kMarkupChars = "\x99<>";

// Strips spaces and tabs from both ends; an empty or all-blank text gives an empty view. For
// example, "  A1 \t" has its first non-blank at 2 and its last at 3, which gives "A1".
std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Loads an item from its element's text. The XML reader trims texts, so a label that ends in
// blanks (code names of the code-identifier table do) comes back without them: labels are
// compared trimmed. A text that names no label leaves a labelled item as it is; other items
// read their number through the item's own checks.
void LoadText(CParamItem& item, const std::string& text)
{
    // A labelled item stores the index of the matching label. An unlabelled item parses the text
    // itself.
    const std::vector<std::string>& labels = item.GetLabels();
    if (labels.empty()) {
        item.SetFromText(text);
        return;
    }
    const std::string_view wanted = Trimmed(text);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        std::string label = labels[i];
        // The label is changed by the same replacement the writer applies, so a label holding
        // characters from kMarkupChars still matches its saved text.
        ReplaceMarkupChars(label, kMarkupChars);
        if (Trimmed(label) == wanted) {
            // The first matching label wins when two labels are equal once trimmed.
            item.LoadValue(static_cast<int>(i));
            return;
        }
    }
}

// The wrapper's number minus 1 when its first attribute holds a number from 1 to count;
// -1 otherwise.
int WrapperIndex(const CXmlElement& element, int count)
{
    // An element with no number attribute gets -1, so plain items are never taken for wrappers.
    // For example, Number="3" with count 4 gives 2, while "0" or "5" gives -1.
    const CXmlAttribute* attribute = element.GetAttributeAt(1);
    int number = 0;
    if (!attribute || attribute->GetValue().empty() || !paramtext::ParseUnsigned(attribute->GetValue(), number))
        return -1;
    return number >= 1 && number <= count ? number - 1 : -1;
}

// Each child of the wrapper named like one of the items loads that item.
void LoadChildren(const CReaderXmlScope& wrapper, std::initializer_list<CParamItem*> items)
{
    // A child matching no item is ignored. A repeated child loads its item again, and the last one
    // wins.
    for (CXmlElement* child = wrapper.FirstChild(); child; child = wrapper.NextChild(child)) {
        for (CParamItem* item : items) {
            if (item->GetXmlKey() == child->GetName()) {
                LoadText(*item, child->GetText());
                break;
            }
        }
    }
}

const char* GroupKey(int group)
{
    return GetConfigGroupRow(group).xmlKey;
}

} // namespace

// --- Saving ------------------------------------------------------------------------------------

void CAdvancedReader::SaveInterfaceXml(CConfigTransfer& writer)
{
    // Kind 0 writes the base model's part plus FIFO and ACK/NACK, and writes the serial trigger
    // items only from release kSerialTriggerRelease on. Kind 1 writes the Standard reader's part
    // alone. Any other kind writes nothing here.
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

void CAdvancedReader::SaveFieldAdjustmentXml(CConfigTransfer& writer)
{
    fieldAdjustmentCharacter.WriteXml(writer);
    codeLengthTx.WriteXml(writer);
    for (int f = 0; f < kFieldCount; ++f) {
        // Wrappers are numbered from 1, and WrapperIndex subtracts 1 when loading, so field f = 0
        // is saved as Number="1".
        writer.XmlOpenTagAttrInt("Field", "Number", f + 1);
        fieldCodeIdentifier[f].WriteXml(writer);
        fieldAdjustmentType[f].WriteXml(writer);
        fieldNumberOfChars[f].WriteXml(writer);
        writer.XmlCloseTag("Field");
    }
}

void CAdvancedReader::SaveReplacementXml(CConfigTransfer& writer)
{
    for (int e = 0; e < kReplacementCount; ++e) {
        writer.XmlOpenTagAttrInt("Replacement", "Number", e + 1);
        characterReplacementState[e].WriteXml(writer);
        replaceCode[e].WriteXml(writer);
        charToBeReplace[e].WriteXml(writer);
        charToReplace[e].WriteXml(writer);
        writer.XmlCloseTag("Replacement");
    }
}

void CAdvancedReader::SaveConcatenationXml(CConfigTransfer& writer)
{
    concatenationStatus.WriteXml(writer);
    // While the status is not 1, only the status is written. Loading such a file leaves the codes,
    // the result id and the timing items as they were.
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

void CAdvancedReader::SaveAdvancedFormattingXml(CConfigTransfer& writer)
{
    noMatchResult.WriteXml(writer);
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
    // The Interface group's NumLock is loaded after the Standard reader's part, so its value is
    // the one kept.
    CStandardReader::LoadInterfaceXml(xml);
    const CReaderXmlScope group = xml.ModelPart(slaveFlag).Group(GroupKey(GroupCode::Interface));
    if (const CXmlElement* element = group.FindChild(numLock.GetXmlKey()))
        LoadText(numLock, element->GetText());
}

void CAdvancedReader::LoadFieldAdjustmentXml(const CReaderXmlScope& xml)
{
    // Children may come in any order. Named items are matched first, any other child is tried as a
    // Field wrapper, and the rest are skipped.
    const CReaderXmlScope group = xml.ModelPart(slaveFlag).Group(GroupKey(GroupCode::FieldAdjustment));
    for (CXmlElement* child = group.FirstChild(); child; child = group.NextChild(child)) {
        if (child->GetName() == fieldAdjustmentCharacter.GetXmlKey()) {
            LoadText(fieldAdjustmentCharacter, child->GetText());
            continue;
        }
        if (child->GetName() == codeLengthTx.GetXmlKey()) {
            LoadText(codeLengthTx, child->GetText());
            continue;
        }
        const int f = WrapperIndex(*child, kFieldCount);
        // Wrappers numbered outside 1 to kFieldCount are dropped.
        if (f >= 0)
            LoadChildren(group.Within(child),
                         {&fieldCodeIdentifier[f], &fieldAdjustmentType[f], &fieldNumberOfChars[f]});
    }
}

void CAdvancedReader::LoadReplacementXml(const CReaderXmlScope& xml)
{
    const CReaderXmlScope group = xml.ModelPart(slaveFlag).Group(GroupKey(GroupCode::CharReplacement));
    for (CXmlElement* child = group.FirstChild(); child; child = group.NextChild(child)) {
        const int e = WrapperIndex(*child, kReplacementCount);
        if (e >= 0)
            LoadChildren(group.Within(child),
                         {&characterReplacementState[e], &replaceCode[e], &charToBeReplace[e], &charToReplace[e]});
    }
}

void CAdvancedReader::LoadConcatenationXml(const CReaderXmlScope& xml)
{
    const CReaderXmlScope group = xml.ModelPart(slaveFlag).Group(GroupKey(GroupCode::Concatenation));
    for (CXmlElement* child = group.FirstChild(); child; child = group.NextChild(child)) {
        // plain stops a child that matched an item from also being tried as a wrapper.
        bool plain = false;
        for (CParamItem* item :
             {&concatenationResultCodeId, &concatenationTimeOut, &transmissionAfterTimeOut, &concatenationStatus}) {
            if (item->GetXmlKey() == child->GetName()) {
                LoadText(*item, child->GetText());
                plain = true;
                break;
            }
        }
        if (plain)
            continue;
        const int c = WrapperIndex(*child, kConcatCodeCount);
        if (c >= 0)
            LoadChildren(group.Within(child), {&concatCodeIdentifier[c], &concatCodeLength[c]});
    }
}

void CAdvancedReader::LoadAdvancedFormattingXml(const CReaderXmlScope& xml)
{
    const CReaderXmlScope group = xml.ModelPart(slaveFlag).Group(GroupKey(GroupCode::AdvancedFormatting));
    for (CXmlElement* child = group.FirstChild(); child; child = group.NextChild(child)) {
        if (child->GetName() == noMatchResult.GetXmlKey()) {
            LoadText(noMatchResult, child->GetText());
            continue;
        }
        const int n = WrapperIndex(*child, kFormatCount);
        if (n < 0)
            continue;
        const CReaderXmlScope wrapper = group.Within(child);
        // Inside a Format wrapper, every child other than the status element goes to
        // formats[n].ReadXml.
        for (CXmlElement* item = wrapper.FirstChild(); item; item = wrapper.NextChild(item)) {
            if (item->GetName() == status[n].GetXmlKey())
                LoadText(status[n], item->GetText());
            else
                formats[n].ReadXml(*item);
        }
    }
}

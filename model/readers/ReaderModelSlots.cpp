// The reader model's five code-selection slots: defaults, change test, family choice,
// commands and XML.
#include "model/readers/ReaderModel.h"

#include "model/items/ConfigSender.h"
#include "model/items/GroupCodes.h"
#include "model/xml/XmlElement.h"
#include "symbology/identifiers/CodeIdTable.h"
#include "ui/MessageBox.h"

#include <cstdio>

namespace {

// Family codes the slots select by default; the last slot reads PDF417 on a PDF reader.
constexpr int kDefaultFamilyCodes[CReaderModel::kSlotCount] = {1, 2, 3, 5, 0};
// Used in place of the last slot's listed default when pdfFlag is set.
constexpr int kPdfFamilyCode = 16;

} // namespace

int CReaderModel::SlotOwner::CheckFamilyChoice(int listIndex, int slotNumber)
{
    return m_model.CheckFamilyChoice(listIndex, slotNumber);
}

int CReaderModel::SlotOwner::MapFamilyNumber(int familyNumber) const
{
    const CCodeIdTable* table = m_model.GetCodeIdTable();
    // Returns 0 when the model has no code-id table.
    return table ? table->MapFamilyNumber(familyNumber) : 0;
}

void CReaderModel::SetSlotDefaults()
{
    for (int i = 0; i < kSlotCount; ++i) {
        // Only the last slot depends on pdfFlag: on a PDF reader it gets 16 instead of its listed
        // 0.
        const int code = i == kSlotCount - 1 && pdfFlag ? kPdfFamilyCode : kDefaultFamilyCodes[i];
        codeSlots[i].SetOwner(&slotOwner);
        codeSlots[i].BuildFamilies(classType, softwareRelease, pdfFlag, code);
        // Numbers count from 1; CheckFamilyChoice compares them to skip the slot being changed.
        codeSlots[i].SetSlotNumber(i + 1);
    }
}

int CReaderModel::HasCodeSelectionChanges()
{
    for (CCodeSelectionSlot& slot : codeSlots)
        if (!slot.IsDefault())
            return 1;
    return 0;
}

int CReaderModel::CheckFamilyChoice(int family, int slotNumber)
{
    // Family values 0 to 2 may sit in several slots.
    if (family >= 0 && family <= 2)
        return 1;
    // Refuses a family that is already current in another slot: the first such slot's number goes
    // into a warning and 0 is returned; the asking slot is skipped, so keeping its own family
    // passes.
    for (CCodeSelectionSlot& slot : codeSlots) {
        if (slot.CodeFamilyItem().GetCurrent() != family || slot.GetSlotNumber() == slotNumber)
            continue;
        char text[64];
        std::snprintf(text, sizeof text, "This family is already selected in the Slot %d", slot.GetSlotNumber());
        ui::MessageBox(text, "Attention", ui::MsgIcon::Warning);
        return 0;
    }
    return 1;
}

void CReaderModel::WriteCodeSelectionCommands(IConfigSender& sender)
{
    // AZ0 goes first as its own command, then each slot's commands close with EndCommand.
    sender.Send("AZ0");
    sender.EndCommand();
    for (CCodeSelectionSlot& slot : codeSlots) {
        slot.AppendCommands(sender);
        sender.EndCommand();
    }
}

void CReaderModel::SaveCodeSelectionXml(IConfigSender& writer)
{
    for (CCodeSelectionSlot& slot : codeSlots)
        slot.WriteXml(writer);
}

void CReaderModel::LoadCodeSelectionXml(const CReaderXmlScope& xml)
{
    const CReaderXmlScope group = OwnGroupXml(xml, GroupCode::CodeSelection);
    for (CXmlElement* child = group.FirstChild(); child; child = group.NextChild(child)) {
        // Gives a 0-based slot from the element's number attribute; a missing or out-of-range
        // number gives -1 and the element is skipped.
        const int slot = WrapperIndex(*child, kSlotCount);
        if (slot >= 0)
            codeSlots[slot].ReadXml(*child);
    }
}

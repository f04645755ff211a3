#pragma once

#include "link/ConfigTransfer.h"
#include "model/xml/XmlDocument.h"
#include "symbology/families/CodeFamily.h"
#include "symbology/families/CodeSelectionSlot.h"
#include "tests/link/WrittenXml.h"
#include "tests/support/FakeControls.h"

#include <string>
#include <vector>

namespace familytest {

// A slot built and numbered for a reader, as the reader model's defaults do it.
inline void Build(CCodeSelectionSlot& slot, int type, int release, int pdf, int defaultCode, int number = 1)
{
    slot.BuildFamilies(type, release, pdf, defaultCode);
    slot.SetSlotNumber(number);
}

// The slot's command line as the reader receives it.
inline std::string Commands(CCodeSelectionSlot& slot)
{
    std::string log;
    std::vector<std::string> sheet;
    CConfigTransfer sender(log, sheet);
    sender.SetMode(TransferMode::RemoteCollect, 1);
    slot.AppendCommands(sender);
    return sender.GetRemoteText();
}

// The slot's XML element exactly as written to a configuration file.
inline std::string Xml(CCodeSelectionSlot& slot)
{
    return test::XmlOf(slot);
}

// Reads one "Code" element (a text of the form Xml gives) into the slot.
inline bool ReadXml(CCodeSelectionSlot& slot, const std::string& text)
{
    CXmlDocument document;
    if (!document.LoadText(text))
        return false;
    CXmlElement* code = document.FindElement("Code");
    if (!code)
        return false;
    slot.ReadXml(*code);
    return true;
}

// The controls of the code selection dialog, with the slot's handlers connected as the
// dialog connects them.
class SlotDialog : public test::FakeControls {
public:
    explicit SlotDialog(CCodeSelectionSlot& slot)
    {
        using ui::ControlKind;
        namespace ids = CodeSelectionIds;
        Add(ids::Family, ControlKind::ComboList);
        for (int id : {ids::Members, ids::GeneralOptions, ids::FamilyOptions})
            Add(id, ControlKind::ListBox, {}, ui::style::MultiSel);
        Add(ids::MinLength, ControlKind::Edit);
        Add(ids::MaxLength, ControlKind::Edit);
        Add(ids::Code128Group, ControlKind::GroupBox);
        Add(ids::GsSubstitution, ControlKind::Check);
        Add(ids::GsLabel, ControlKind::Static);
        Add(ids::GsCharacter, ControlKind::ComboList);
        Add(ids::PharmacodeGroup, ControlKind::GroupBox);
        Add(ids::OverflowRatio, ControlKind::Edit);
        Add(ids::OverflowLabel, ControlKind::Static);
        Connect(ids::Family, ui::ControlEvent::SelChanged, [this, &slot] { slot.OnFamilyChanged(*this); });
        Connect(ids::Members, ui::ControlEvent::SelChanged, [this, &slot] { slot.OnMembersChanged(*this); });
        Connect(ids::FamilyOptions, ui::ControlEvent::SelChanged,
                [this, &slot] { slot.OnFamilyOptionsChanged(*this); });
        Connect(ids::GeneralOptions, ui::ControlEvent::SelChanged,
                [this, &slot] { slot.OnGeneralOptionsChanged(*this); });
    }

    // The selected rows of a list box, as "0 2".
    std::string Selected(int id) const
    {
        std::string out;
        for (int i = 0; i < GetCount(id); ++i) {
            if (!GetSel(id, i))
                continue;
            if (!out.empty())
                out += ' ';
            out += std::to_string(i);
        }
        return out;
    }
};

// Sets the list's flags as a user's choice would.
inline void SetFlags(CMultiSelParamItem& list, const std::vector<int>& flags)
{
    list.SetValues(0, static_cast<int>(flags.size()), flags.data());
}

// The selected rows of a list parameter, as "0 2".
inline std::string Flags(const CMultiSelParamItem& list)
{
    std::string out;
    const std::vector<int>& flags = list.GetValueList();
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (!flags[i])
            continue;
        if (!out.empty())
            out += ' ';
        out += std::to_string(i);
    }
    return out;
}

} // namespace familytest

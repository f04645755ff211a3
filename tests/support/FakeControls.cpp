/*
 * Keeps each control's state in a map keyed by id and implements the dialog-controls interface on
 * top of it. Every changing interface call is logged as text such as SetText(1540, "12"), so tests
 * can check what the code under test did. Interface calls change state silently. The User...
 * methods first require the control to be enabled and visible, then change state as a user would,
 * then fire the handler registered with Connect for that id and event. Radio groups are recomputed
 * from order_, the specs in the order they were added. Box entries carry text, data and a selected
 * flag, plus a current index that inserts and deletes keep on the same entry.
 */
#include "tests/support/FakeControls.h"

#include "ui/IpAddress.h"

#include <algorithm>
#include <strings.h>

namespace test {

using ui::ControlEvent;
using ui::ControlKind;

namespace {

// Inner quotes are not escaped.
std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Gives "ResetContent(7)" when rest is empty and "SetCheck(7, 1)" otherwise.
std::string Call(const char* name, int id, const std::string& rest = {})
{
    return std::string(name) + "(" + std::to_string(id) + (rest.empty() ? "" : ", " + rest) + ")";
}

// Kinds that hold an entry list; a list view keeps its rows in FakeListRows instead.
bool IsBox(ControlKind k)
{
    return k == ControlKind::ComboList || k == ControlKind::ComboEdit || k == ControlKind::ListBox;
}

// Only these kinds store text from Add and SetText; SetText treats IpAddress separately.
bool HasText(ControlKind k)
{
    switch (k) {
    case ControlKind::Edit:
    case ControlKind::Static:
    case ControlKind::Button:
    case ControlKind::Check:
    case ControlKind::Radio:
    case ControlKind::GroupBox:
    case ControlKind::Picture:
    case ControlKind::ComboEdit:
        return true;
    default:
        return false;
    }
}

} // namespace

FakeControls::FakeControls(const ui::DialogTemplate& dialog)
{
    for (const ui::ControlSpec& spec : dialog.controls) {
        // Controls with id -1 are skipped, and a repeated id keeps only its first spec.
        if (spec.id == -1 || controls_.count(spec.id))
            continue;
        Add(spec.id, spec.kind, spec.text ? spec.text : "", spec.flags);
        Control& c = controls_[spec.id];
        // Only a template sets enabled and visible from the style bits; Add alone leaves both
        // true.
        c.enabled = !(spec.flags & ui::style::Disabled);
        c.visible = !(spec.flags & ui::style::Hidden);
    }
}

void FakeControls::Add(int id, ControlKind kind, const std::string& text, unsigned flags)
{
    Control c;
    c.kind = kind;
    c.flags = flags;
    // Text given for a kind outside HasText is dropped, so GetText returns empty for it.
    if (HasText(kind))
        c.text = text;
    if (kind == ControlKind::ListView)
        c.rows = std::make_unique<FakeListRows>();
    controls_[id] = std::move(c);
    // Only id, kind and flags are needed here, because RadioGroups works from the order and the
    // group flag.
    order_.push_back(ui::ControlSpec{id, kind, nullptr, 0, 0, 0, 0, flags});
}

FakeControls::Control* FakeControls::Find(int id)
{
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : &it->second;
}

const FakeControls::Control* FakeControls::Find(int id) const
{
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : &it->second;
}

FakeControls::Control* FakeControls::FindBox(int id)
{
    Control* c = Find(id);
    return c && IsBox(c->kind) ? c : nullptr;
}

const FakeControls::Control* FakeControls::FindBox(int id) const
{
    const Control* c = Find(id);
    return c && IsBox(c->kind) ? c : nullptr;
}

FakeControls::Control* FakeControls::Usable(int id)
{
    Control* c = Find(id);
    // Returns null for disabled or hidden controls, which is how every User... action refuses
    // them.
    return c && c->enabled && c->visible ? c : nullptr;
}

std::vector<int> FakeControls::GroupOf(int id) const
{
    for (const std::vector<int>& group : ui::RadioGroups(order_))
        if (std::find(group.begin(), group.end(), id) != group.end())
            return group;
    // A control outside every radio group forms a group of its own.
    return {id};
}

void FakeControls::Fire(int id, ControlEvent event)
{
    auto it = handlers_.find({id, event});
    if (it == handlers_.end())
        return;
    // The handler is copied before it runs, so a handler that reconnects or disconnects itself
    // does not destroy the function mid-call.
    std::function<void()> handler = it->second;
    handler();
}

void FakeControls::Log(const std::string& call)
{
    calls_.push_back(call);
}

bool FakeControls::UserType(int id, const std::string& text)
{
    Control* c = Usable(id);
    if (!c || (c->kind != ControlKind::Edit && c->kind != ControlKind::ComboEdit && c->kind != ControlKind::IpAddress))
        return false;
    // An IP text is parsed and reformatted, so the stored text is the normalized form.
    c->text = c->kind == ControlKind::IpAddress ? ui::IpAddressText(ui::ParseIpAddress(text)) : text;
    Fire(id, ControlEvent::TextChanged);
    return true;
}

bool FakeControls::UserClick(int id)
{
    Control* c = Usable(id);
    if (!c)
        return false;
    switch (c->kind) {
    case ControlKind::Button:
        break;
    case ControlKind::Check:
        // A tristate box cycles 0→1→2→0. Any other box toggles, so a 2 set through SetCheck
        // becomes 1.
        c->check = (c->flags & ui::style::Tristate) ? (c->check + 1) % 3 : (c->check == 1 ? 0 : 1);
        break;
    case ControlKind::Radio:
        // Clicking a radio that is already checked leaves it checked.
        for (int other : GroupOf(id))
            controls_[other].check = other == id ? 1 : 0;
        break;
    default:
        return false;
    }
    // The handler fires after the state change, so it reads the new value.
    Fire(id, ControlEvent::Clicked);
    return true;
}

bool FakeControls::UserSelect(int id, int index)
{
    Control* c = Usable(id);
    if (!c)
        return false;
    if (c->kind == ControlKind::ListView) {
        // List-view bounds come from the row count in FakeListRows.
        if (index < 0 || index >= c->rows->Count())
            return false;
        c->rows->Select(index);
    } else if (IsBox(c->kind)) {
        if (index < 0 || index >= static_cast<int>(c->entries.size()))
            return false;
        c->current = index;
        for (size_t i = 0; i < c->entries.size(); ++i)
            c->entries[i].selected = static_cast<int>(i) == index;
        // An editable combo's edit field takes the chosen entry's text.
        if (c->kind == ControlKind::ComboEdit)
            c->text = c->entries[index].text;
    } else {
        return false;
    }
    Fire(id, ControlEvent::SelChanged);
    return true;
}

bool FakeControls::UserSetSel(int id, int index, bool selected)
{
    Control* c = Usable(id);
    if (!c || c->kind != ControlKind::ListBox || index < 0 || index >= static_cast<int>(c->entries.size()))
        return false;
    if (!(c->flags & ui::style::MultiSel))
        return selected ? UserSelect(id, index) : false;
    c->entries[index].selected = selected;
    // current follows the entry last toggled.
    c->current = index;
    Fire(id, ControlEvent::SelChanged);
    return true;
}

bool FakeControls::UserDoubleClick(int id)
{
    Control* c = Usable(id);
    if (!c || (c->kind != ControlKind::ListBox && c->kind != ControlKind::ListView))
        return false;
    Fire(id, ControlEvent::DoubleClicked);
    return true;
}

ControlKind FakeControls::Kind(int id) const
{
    const Control* c = Find(id);
    // An unknown id reads as Static.
    return c ? c->kind : ControlKind::Static;
}

std::vector<std::string> FakeControls::Items(int id) const
{
    std::vector<std::string> items;
    if (const Control* c = FindBox(id))
        for (const Entry& e : c->entries)
            items.push_back(e.text);
    return items;
}

bool FakeControls::HasHandler(int id, ControlEvent event) const
{
    return handlers_.count({id, event}) != 0;
}

FakeListRows* FakeControls::ListView(int id)
{
    Control* c = Find(id);
    return c ? c->rows.get() : nullptr;
}

bool FakeControls::Has(int id) const
{
    return Find(id) != nullptr;
}

std::string FakeControls::GetText(int id) const
{
    const Control* c = Find(id);
    if (!c)
        return {};
    if (c->kind == ControlKind::ComboList)
        return c->current >= 0 ? c->entries[c->current].text : std::string();
    return c->text;
}

void FakeControls::SetText(int id, const std::string& text)
{
    // The call is logged even when the id is unknown or the kind stores no text.
    Log(Call("SetText", id, Quoted(text)));
    if (Control* c = Find(id); c && c->kind == ControlKind::IpAddress)
        c->text = ui::IpAddressText(ui::ParseIpAddress(text));
    else if (c && HasText(c->kind))
        c->text = text;
}

int FakeControls::GetCheck(int id) const
{
    const Control* c = Find(id);
    return c ? c->check : 0;
}

void FakeControls::SetCheck(int id, int state)
{
    Log(Call("SetCheck", id, std::to_string(state)));
    Control* c = Find(id);
    if (!c)
        return;
    if (c->kind == ControlKind::Check) {
        // Any non-zero state other than 2 becomes 1; unchecking a radio leaves its group
        // untouched.
        c->check = state == 2 ? 2 : state ? 1 : 0;
    } else if (c->kind == ControlKind::Radio) {
        // As in the real dialog, checking a radio unchecks its group.
        if (state)
            for (int other : GroupOf(id))
                controls_[other].check = 0;
        // The group is cleared before this line, so the radio itself ends up checked.
        c->check = state ? 1 : 0;
    }
}

void FakeControls::ResetContent(int id)
{
    Log(Call("ResetContent", id));
    if (Control* c = FindBox(id)) {
        c->entries.clear();
        c->current = -1;
        if (c->kind == ControlKind::ComboEdit)
            c->text.clear();
    }
}

int FakeControls::AddString(int id, const std::string& text)
{
    Control* c = FindBox(id);
    if (!c) {
        // A box is logged here as AddString; a valid box is logged only by InsertString, e.g.
        // InsertString(7, -1, "x") when unsorted.
        Log(Call("AddString", id, Quoted(text)));
        return -1;
    }
    int index = -1;
    if (c->flags & ui::style::Sorted) {
        index = 0;
        // Inserts after the last entry that compares less than or equal, ignoring case, so equal
        // strings keep the order they were added. With "Apple" and "cherry", "banana" goes to
        // index 1.
        while (index < static_cast<int>(c->entries.size()) &&
               strcasecmp(c->entries[index].text.c_str(), text.c_str()) <= 0)
            ++index;
    }
    return InsertString(id, index, text);
}

int FakeControls::InsertString(int id, int index, const std::string& text)
{
    Log(Call("InsertString", id, std::to_string(index) + ", " + Quoted(text)));
    Control* c = FindBox(id);
    if (!c)
        return -1;
    const int count = static_cast<int>(c->entries.size());
    // With two entries, index 3 fails and index -1 appends at 2.
    if (index > count)
        return -1;
    if (index < 0)
        index = count;
    c->entries.insert(c->entries.begin() + index, Entry{text});
    // Shifts current so it still names the same entry; inserting at current's own position moves
    // it down one.
    if (c->current >= index)
        ++c->current;
    return index;
}

int FakeControls::DeleteString(int id, int index)
{
    Log(Call("DeleteString", id, std::to_string(index)));
    Control* c = FindBox(id);
    if (!c || index < 0 || index >= static_cast<int>(c->entries.size()))
        return -1;
    c->entries.erase(c->entries.begin() + index);
    // Deleting the current entry leaves nothing selected, while deleting before it shifts it back
    // one; the method returns the remaining count.
    if (c->current == index)
        c->current = -1;
    else if (c->current > index)
        --c->current;
    return static_cast<int>(c->entries.size());
}

int FakeControls::GetCount(int id) const
{
    const Control* c = FindBox(id);
    return c ? static_cast<int>(c->entries.size()) : 0;
}

std::string FakeControls::GetItemText(int id, int index) const
{
    const Control* c = FindBox(id);
    return c && index >= 0 && index < static_cast<int>(c->entries.size()) ? c->entries[index].text : std::string();
}

int FakeControls::GetCurSel(int id) const
{
    const Control* c = FindBox(id);
    return c ? c->current : -1;
}

int FakeControls::SetCurSel(int id, int index)
{
    Log(Call("SetCurSel", id, std::to_string(index)));
    Control* c = FindBox(id);
    if (!c)
        return -1;
    // An out-of-range index, including -1, clears the selection and returns -1.
    const bool valid = index >= 0 && index < static_cast<int>(c->entries.size());
    c->current = valid ? index : -1;
    for (size_t i = 0; i < c->entries.size(); ++i)
        c->entries[i].selected = static_cast<int>(i) == c->current;
    if (c->kind == ControlKind::ComboEdit)
        c->text = valid ? c->entries[index].text : std::string();
    return c->current;
}

ui::ItemData FakeControls::GetItemData(int id, int index) const
{
    const Control* c = FindBox(id);
    return c && index >= 0 && index < static_cast<int>(c->entries.size()) ? c->entries[index].data : 0;
}

void FakeControls::SetItemData(int id, int index, ui::ItemData data)
{
    Log(Call("SetItemData", id, std::to_string(index) + ", " + std::to_string(data)));
    Control* c = FindBox(id);
    if (c && index >= 0 && index < static_cast<int>(c->entries.size()))
        c->entries[index].data = data;
}

bool FakeControls::GetSel(int id, int index) const
{
    const Control* c = Find(id);
    if (!c || c->kind != ControlKind::ListBox || index < 0 || index >= static_cast<int>(c->entries.size()))
        return false;
    // A multiple-selection box reads each entry's own flag; a single-selection box compares the
    // index with current.
    return (c->flags & ui::style::MultiSel) ? c->entries[index].selected : index == c->current;
}

void FakeControls::SetSel(int id, int index, bool selected)
{
    Log(Call("SetSel", id, std::to_string(index) + ", " + (selected ? "1" : "0")));
    Control* c = Find(id);
    if (!c || c->kind != ControlKind::ListBox)
        return;
    const int count = static_cast<int>(c->entries.size());
    // Single selection only moves or clears current, and only for an index in range; deselecting
    // clears it only when it is current.
    if (!(c->flags & ui::style::MultiSel)) {
        if (index >= 0 && index < count) {
            if (selected)
                c->current = index;
            else if (c->current == index)
                c->current = -1;
        }
        return;
    }
    for (int i = 0; i < count; ++i)
        if (index == -1 || i == index)
            c->entries[i].selected = selected;
}

void FakeControls::Enable(int id, bool enable)
{
    Log(Call("Enable", id, enable ? "1" : "0"));
    if (Control* c = Find(id))
        c->enabled = enable;
}

bool FakeControls::IsEnabled(int id) const
{
    const Control* c = Find(id);
    // An unknown id reads as disabled, and in IsVisible as hidden.
    return c && c->enabled;
}

void FakeControls::Show(int id, bool show)
{
    Log(Call("Show", id, show ? "1" : "0"));
    if (Control* c = Find(id))
        c->visible = show;
}

bool FakeControls::IsVisible(int id) const
{
    const Control* c = Find(id);
    return c && c->visible;
}

ui::IListRows* FakeControls::ListRows(int id)
{
    // Returns null for an unknown id, and for any kind other than list view, since only list views
    // get rows.
    return ListView(id);
}

void FakeControls::Connect(int id, ControlEvent event, std::function<void()> handler)
{
    // There is one handler per id and event, so a new one replaces the old and a null one removes
    // it.
    if (handler)
        handlers_[{id, event}] = std::move(handler);
    else
        handlers_.erase({id, event});
}

} // namespace test

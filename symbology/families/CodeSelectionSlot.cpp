/*
 * Keeps one code-selection slot: the family objects a reader offers, and a combo parameter whose
 * value is the list index of the chosen family. BuildFamilies must fill the list before the rest
 * does useful work; SetSlotNumber and SetOwner tie the slot to its page and model. Each later
 * operation (dialog exchange, change handlers, summaries, commands, XML, the configuration image,
 * default checks) first resolves the current family through GetCurrentFamily, which matches the
 * combo's selected label against family names, and then forwards to that family. Lookups by code
 * or by XML key take the first match, and a family name picks among families that share a key.
 */
#include "symbology/families/CodeSelectionSlot.h"

#include "model/xml/XmlElement.h"
#include "symbology/families/CodeFamily.h"
#include "symbology/families/CodeFamilyCatalogue.h"
#include "symbology/families/CodeFamilyFactory.h"
#include "ui/DialogControls.h"
#include "ui/GroupRows.h"
#include "ui/MessageBox.h"

#include <algorithm>

namespace {

// Bytes in each slot record of the image: family number, members, minimum length, maximum length,
// and an options byte whose low and high nibbles are passed separately.
constexpr std::size_t kRecordSize = 5;
// Family number of "no family" in the configuration image.
constexpr int kNoFamilyNumber = 255;
// Code taken as the empty family, the fallback when a default or a 255 record names no offered
// family.
constexpr int kEmptyFamilyCode = 0;

void Warn(const char* text)
{
    ui::MessageBox(text, "Warning", ui::MsgIcon::Warning);
}

} // namespace

// BuildFamilies binds the same control again after its Clear, so the combo is bound whether or not
// a list was ever built.
CCodeSelectionSlot::CCodeSelectionSlot()
{
    m_codeFamily.SetControl(ControlKind::Combo, CodeSelectionIds::Family);
}

CCodeSelectionSlot::~CCodeSelectionSlot()
{
    Clear();
}

void CCodeSelectionSlot::Clear()
{
    m_families.clear();
    m_codeFamily.Clear();
}

CCodeFamily* CCodeSelectionSlot::GetFamily(int index) const
{
    // Negative and past-the-end indexes, including the -1 that the IndexOf lookups return, give
    // null instead of an out-of-range access.
    return index >= 0 && index < GetFamilyCount() ? m_families[index].get() : nullptr;
}

int CCodeSelectionSlot::IndexOfCode(int code) const
{
    for (int i = 0; i < GetFamilyCount(); ++i)
        if (m_families[i]->GetFamilyCode() == code)
            return i;
    return -1;
}

int CCodeSelectionSlot::IndexOfKey(const std::string& key) const
{
    for (int i = 0; i < GetFamilyCount(); ++i)
        if (m_families[i]->GetXmlKey() == key)
            return i;
    return -1;
}

// Worked example: two families at 4 and 5 share a key and name names the one at 5, so
// Disambiguate(4, name) returns 5. A name that matches nothing, or an index with no family, gives
// the index back unchanged.
int CCodeSelectionSlot::Disambiguate(int index, const std::string& name) const
{
    const CCodeFamily* chosen = GetFamily(index);
    if (!chosen)
        return index;
    for (int i = 0; i < GetFamilyCount(); ++i)
        if (m_families[i]->GetXmlKey() == chosen->GetXmlKey() && m_families[i]->GetName() == name)
            return i;
    return index;
}

void CCodeSelectionSlot::BuildFamilies(int deviceType, int release, int pdf, int defaultCode)
{
    Clear();
    // Records the index the family is about to take, which is the count before push_back, and only
    // for the first family with the default code.
    int defaultIndex = -1;
    for (EFamily kind : OfferedFamilies(deviceType, release, pdf)) {
        std::unique_ptr<CCodeFamily> family = CreateCodeFamily(kind);
        // Labels are added in list order, so the combo index equals the list index and each label
        // equals its family's name, which GetCurrentFamily relies on.
        m_codeFamily.AddChoice(family->GetName(), nullptr);
        // SetDevice must come before InitOptions, because option setup reads device type and
        // release; EanUpc's check-digit defaults, for instance, depend on type 8.
        family->SetDevice(deviceType, release);
        family->InitOptions();
        if (defaultIndex < 0 && family->GetFamilyCode() == defaultCode)
            defaultIndex = GetFamilyCount();
        m_families.push_back(std::move(family));
    }
    int code = defaultCode;
    if (defaultIndex < 0) {
        // A default the reader does not offer (PDF417 on the short lists): the empty family.
        code = kEmptyFamilyCode;
        // If the empty family is not offered either, the max gives index 0, and SelectFamilyByCode
        // below then warns and leaves the value as initialised.
        defaultIndex = std::max(IndexOfCode(code), 0);
    }
    m_codeFamily.SetControl(ControlKind::Combo, CodeSelectionIds::Family);
    m_codeFamily.InitValue(defaultIndex);
    m_codeFamily.SetName("Code Family");
    m_codeFamily.SetXmlKey("CodeFamily");
    SelectFamilyByCode(code);
}

// Example: slot 2 gets page id 13. Every family also learns the slot number.
int CCodeSelectionSlot::SetSlotNumber(int n)
{
    m_slotNumber = n;
    for (const std::unique_ptr<CCodeFamily>& family : m_families)
        family->SetSlot(n);
    m_codeFamily.SetPageId(n + 11);
    return n + 11;
}

void CCodeSelectionSlot::SelectFamilyByCode(int code)
{
    const int index = IndexOfCode(code);
    // An unknown code only warns; the current selection stays as it was.
    if (index < 0) {
        Warn("WARNING : no matching with code selection ( 1 )");
        return;
    }
    m_codeFamily.SetValue(index, 1);
}

// Resolves the family by label text rather than by index, so it depends on labels and families
// being kept in the same order. A value outside the labels gives null.
CCodeFamily* CCodeSelectionSlot::GetCurrentFamily()
{
    const std::vector<std::string>& labels = m_codeFamily.GetLabels();
    const int value = m_codeFamily.GetCurrent();
    if (value >= 0 && value < static_cast<int>(labels.size()))
        for (const std::unique_ptr<CCodeFamily>& family : m_families)
            if (family->GetName() == labels[value])
                return family.get();
    // A slot that was never built has nothing to choose from, which is no fault.
    if (!m_families.empty())
        Warn("WARNING : no matching with code selection ( 2 )");
    return nullptr;
}

void CCodeSelectionSlot::CopyFrom(CCodeSelectionSlot& other)
{
    if (&other == this)
        return;
    // The combo is copied first, so this slot's current family is then resolved from the copied
    // value. Only that single family receives the other slot's values.
    m_codeFamily.CopyFrom(other.m_codeFamily);
    CCodeFamily* mine = GetCurrentFamily();
    CCodeFamily* theirs = other.GetCurrentFamily();
    if (mine && theirs)
        mine->CopyFrom(*theirs);
}

void CCodeSelectionSlot::CopyAllFrom(const CCodeSelectionSlot& other)
{
    if (&other == this)
        return;
    m_codeFamily.CopyFrom(other.m_codeFamily);
    // Pairs families by position and copies only where the names agree, so lists built for
    // different readers copy just the positions that coincide.
    for (int i = 0; i < GetFamilyCount() && i < other.GetFamilyCount(); ++i)
        if (m_families[i]->GetName() == other.m_families[i]->GetName())
            m_families[i]->CopyFrom(*other.m_families[i]);
}

int CCodeSelectionSlot::Exchange(ui::IDialogControls& dialog, int save)
{
    // The combo is transferred first, so on a save the family exchanged is the one chosen in the
    // dialog. With no family the result is 0.
    m_codeFamily.Transfer(dialog, save, 1);
    CCodeFamily* family = GetCurrentFamily();
    return family ? family->Exchange(dialog, save) : 0;
}

void CCodeSelectionSlot::OnFamilyChanged(ui::IDialogControls& dialog)
{
    // Keeps the old choice so that a refusal by the owner can put it back. Without an owner, every
    // choice is accepted.
    CParamItem previous;
    previous.CopyFrom(m_codeFamily);
    m_codeFamily.Transfer(dialog, 1, 1);
    const int accepted = m_owner ? m_owner->CheckFamilyChoice(m_codeFamily.GetCurrent(), m_slotNumber) : 1;
    if (accepted) {
        if (CCodeFamily* family = GetCurrentFamily())
            family->Exchange(dialog, 0);
        return;
    }
    m_codeFamily.CopyFrom(previous);
    // The change list heard of the refused choice; tell it the choice is back.
    m_codeFamily.NotifyChanged();
    // Writes the restored choice back to the dialog control.
    m_codeFamily.Transfer(dialog, 0, 0);
}

void CCodeSelectionSlot::OnMembersChanged(ui::IDialogControls& dialog)
{
    if (CCodeFamily* family = GetCurrentFamily())
        family->OnMembersChanged(dialog);
}

void CCodeSelectionSlot::OnFamilyOptionsChanged(ui::IDialogControls& dialog)
{
    if (CCodeFamily* family = GetCurrentFamily())
        family->OnFamilyOptionsChanged(dialog);
}

void CCodeSelectionSlot::OnGeneralOptionsChanged(ui::IDialogControls& dialog)
{
    if (CCodeFamily* family = GetCurrentFamily())
        family->OnGeneralOptionsChanged(dialog);
}

void CCodeSelectionSlot::FillSummary(ui::IGroupRows& item)
{
    if (CCodeFamily* family = GetCurrentFamily())
        family->FillSummary(item);
}

void CCodeSelectionSlot::MarkChangedRows(ui::IGroupRows& item, int mode)
{
    item.SetRowState(0, m_codeFamily.GetChangeState(mode));
    if (CCodeFamily* family = GetCurrentFamily())
        family->MarkChangedRows(item, mode);
}

void CCodeSelectionSlot::AppendCommands(IConfigSender& sender)
{
    if (CCodeFamily* family = GetCurrentFamily())
        family->AppendCommands(sender);
}

void CCodeSelectionSlot::WriteXml(IConfigSender& writer)
{
    if (CCodeFamily* family = GetCurrentFamily())
        family->WriteXml(writer);
}

void CCodeSelectionSlot::ReadXml(CXmlElement& element)
{
    int chosen = -1;
    std::string name;
    // Children are indexed from 1 up to the count inclusive. When several CodeFamily children
    // carry known keys, the last one wins; unknown keys leave the selection unchanged.
    for (int i = 1; i <= element.GetChildCount(); ++i) {
        const CXmlElement* child = element.GetChildAt(i);
        if (!child)
            continue;
        if (child->GetName() == "CodeFamily") {
            const int index = IndexOfKey(child->GetText());
            if (index >= 0)
                chosen = index;
        } else if (child->GetName() == kFamilyNameKey) {
            name = child->GetText();
        }
    }
    if (chosen >= 0) {
        // The first family of a shared key wins unless the element names another.
        if (!name.empty())
            chosen = Disambiguate(chosen, name);
        m_codeFamily.LoadValue(chosen);
    }
    // The chosen family reads the whole element, including the CodeFamily children.
    if (CCodeFamily* family = GetCurrentFamily())
        family->ReadXml(element);
}

void CCodeSelectionSlot::SetFromText(const std::string& key, const std::string& text)
{
    if (key == "CodeFamily") {
        const int index = IndexOfKey(text);
        if (index >= 0)
            m_codeFamily.LoadValue(index);
    } else if (key == kFamilyNameKey) {
        const int index = m_codeFamily.GetCurrent();
        // A name is resolved relative to the current choice, so a CodeFamily text has to be set
        // before the name that picks among families sharing its key.
        if (GetFamily(index))
            m_codeFamily.LoadValue(Disambiguate(index, text));
    }
    if (CCodeFamily* family = GetCurrentFamily())
        family->SetFromText(key, text);
}

void CCodeSelectionSlot::LoadFromImage(std::span<const std::uint8_t> record)
{
    if (record.size() < kRecordSize)
        return;
    int code = kEmptyFamilyCode;
    // Example: a first byte of 255 selects the empty family without asking the owner; any other
    // number needs an owner, and a map result of 0 also means the empty family.
    if (record[0] != kNoFamilyNumber) {
        if (!m_owner)
            return;
        code = m_owner->MapFamilyNumber(record[0]);
    }
    // A family this reader does not offer: its bytes belong to no family here.
    const int index = IndexOfCode(code);
    if (index < 0)
        return;
    m_codeFamily.LoadValue(index);
    if (CCodeFamily* family = GetCurrentFamily())
        family->LoadFromImage(record[1], record[4] & 0x0F, record[4] & 0xF0, record[2], record[3]);
}

void CCodeSelectionSlot::LoadImageExtraA(int value)
{
    // The extra image values go to the current family, so LoadFromImage must run first to choose
    // it.
    if (CCodeFamily* family = GetCurrentFamily())
        family->LoadImageExtraA(value);
}

void CCodeSelectionSlot::LoadImageExtraB(int value)
{
    if (CCodeFamily* family = GetCurrentFamily())
        family->LoadImageExtraB(value);
}

int CCodeSelectionSlot::IsDefault()
{
    CCodeFamily* family = GetCurrentFamily();
    // With no current family, only the combo's own default state counts.
    if (family && !family->IsDefault())
        return 0;
    return m_codeFamily.IsDefault();
}

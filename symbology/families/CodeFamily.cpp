/*
 * Base of every symbology family: five parameter items are bound to their dialog controls in the
 * constructor and are then exchanged with the dialog, shown as summary rows, sent as commands,
 * written to and read from XML, and loaded from a configuration image. Derived families fill the
 * lists in InitOptions after SetDevice, since the contents depend on m_deviceType. They override
 * SummaryRows, XmlParams and ExtraParams to place their parameters. The static helpers (FillList,
 * SetupLength, UseList, UseLengths, FlagsByMask, RowByMask, LoadRow, LoadLength) are the building
 * blocks those overrides use.
 */
#include "symbology/families/CodeFamily.h"

#include "model/items/ConfigSender.h"
#include "model/items/SettingsRows.h"
#include "model/xml/XmlElement.h"
#include "symbology/families/CodeFamilyCatalogue.h"
#include "ui/DialogControls.h"
#include "ui/GroupRows.h"

#include <algorithm>

namespace {

// Rows of the summary a family always owns after row 0.
constexpr int kBaseRows = 5;

// Controls only some families show; every family starts with them hidden.
constexpr int kExtraControls[] = {
    CodeSelectionIds::Code128Group,    CodeSelectionIds::GsSubstitution, CodeSelectionIds::GsLabel,
    CodeSelectionIds::GsCharacter,     CodeSelectionIds::PharmacodeGroup, CodeSelectionIds::OverflowRatio,
    CodeSelectionIds::OverflowLabel,
};

// Largest length two decimal digits carry.
constexpr int kMaxLengthValue = 99;

} // namespace

// GetFamilyInfo falls back to entry 0 for an out-of-range family, so the code, name and key are
// always set.
CCodeFamily::CCodeFamily(EFamily family)
    : m_family(family), m_familyCode(GetFamilyInfo(family).code), m_name(GetFamilyInfo(family).name),
      m_xmlKey(GetFamilyInfo(family).key)
{
    m_members.SetControl(ControlKind::ListBox, CodeSelectionIds::Members);
    m_familyOptions.SetControl(ControlKind::ListBox, CodeSelectionIds::FamilyOptions);
    m_generalOptions.SetControl(ControlKind::ListBox, CodeSelectionIds::GeneralOptions);
    m_minLength.SetControl(ControlKind::Edit, CodeSelectionIds::MinLength);
    m_maxLength.SetControl(ControlKind::Edit, CodeSelectionIds::MaxLength);
    // Both lengths are two-digit decimal bytes, which matches the 0..99 bound LoadLength applies.
    m_minLength.SetValueKind(ValueKind::DecimalByte);
    m_maxLength.SetValueKind(ValueKind::DecimalByte);
}

CCodeFamily::~CCodeFamily() = default;

void CCodeFamily::SetDevice(int deviceType, int release)
{
    m_deviceType = deviceType;
    m_release = release;
}

// Slot 2, for example, gives every parameter page id 13. Extras are included because AllParams
// calls the virtual ExtraParams, so this must run after construction.
void CCodeFamily::SetSlot(int n)
{
    m_slot = n;
    for (CParamItem* param : AllParams())
        param->SetPageId(n + 11);
}

// The five base items always come first, in this order, followed by the family's extras. SetSlot,
// SetFromText and IsDefault all rely on this full list.
std::vector<CParamItem*> CCodeFamily::AllParams()
{
    std::vector<CParamItem*> params = {&m_members, &m_familyOptions, &m_generalOptions, &m_minLength, &m_maxLength};
    for (CParamItem* extra : ExtraParams())
        params.push_back(extra);
    return params;
}

std::vector<const CParamItem*> CCodeFamily::AllParams() const
{
    std::vector<const CParamItem*> params;
    // Built from the non-const overload, so both overloads always list the same parameters, extras
    // included.
    for (CParamItem* param : const_cast<CCodeFamily*>(this)->AllParams())
        params.push_back(param);
    return params;
}

void CCodeFamily::InitOptions()
{
    m_members.Clear();
    m_familyOptions.Clear();
    m_generalOptions.Clear();
    m_minLength.Clear();
    m_maxLength.Clear();
}

// Puts every control into its unused state: each list and both lengths are disabled, and the extra
// controls are hidden. On a load (save 0), every item is also transferred with a last argument of
// 0. A derived Exchange calls this first and then turns on what it uses with UseList and
// UseLengths, so anything a family skips stays disabled. This base version always returns 1.
int CCodeFamily::Exchange(ui::IDialogControls& dialog, int save)
{
    for (CMultiSelParamItem* list : {&m_members, &m_familyOptions, &m_generalOptions}) {
        list->EnableControl(dialog, 0);
        if (!save)
            list->Transfer(dialog, 0, 0);
    }
    for (CParamItem* length : {&m_minLength, &m_maxLength}) {
        length->SetEnabled(0);
        if (!save)
            length->Transfer(dialog, 0, 0);
    }
    for (int id : kExtraControls)
        dialog.Show(id, false);
    return 1;
}

std::vector<const CParamItem*> CCodeFamily::SummaryRows() const
{
    return std::vector<const CParamItem*>(kBaseRows, nullptr);
}

std::vector<CParamItem*> CCodeFamily::XmlParams()
{
    return {};
}

void CCodeFamily::FillSummary(ui::IGroupRows& item)
{
    item.DeleteAllRows();
    item.AddRow(0, "Family", m_name);
    int row = 1;
    // Summary row numbers follow the position in SummaryRows, starting at 1. A null entry adds a
    // blank row so that later parameters keep their row numbers.
    for (const CParamItem* param : SummaryRows()) {
        if (param)
            item.AddRow(row, param->GetName(), settingsrows::CurrentText(*param));
        else
            item.AddRow(row, "", "");
        ++row;
    }
}

void CCodeFamily::MarkChangedRows(ui::IGroupRows& item, int mode)
{
    // The reset comes first so that rows a family leaves null, or does not list, still end up with
    // state 0.
    for (int row = 1; row <= kBaseRows; ++row)
        item.SetRowState(row, 0);
    int row = 1;
    for (const CParamItem* param : SummaryRows()) {
        if (param)
            item.SetRowState(row, param->GetChangeState(mode));
        ++row;
    }
}

void CCodeFamily::AppendCommands(IConfigSender& sender)
{
    // Only families whose catalogue entry has a command use this. Families that override
    // AppendCommands, such as Code 39, do not call it.
    if (const char* command = GetFamilyInfo(m_family).command)
        sender.Send(command);
}

void CCodeFamily::WriteXml(IConfigSender& writer)
{
    // The slot number becomes the Number attribute of the Code element. The family key comes next,
    // followed by each XmlParams item in its own element.
    writer.XmlOpenTagAttrInt("Code", "Number", m_slot);
    writer.XmlOpenTag("CodeFamily");
    writer.XmlText(m_xmlKey);
    writer.XmlCloseTag("CodeFamily");
    for (CParamItem* param : XmlParams())
        param->WriteXml(writer);
    writer.XmlCloseTag("Code");
}

CCodeFamily::ESelect CCodeFamily::RuleOf(const CParamItem* param) const
{
    // The three lists are recognised by address, not by name or key.
    if (param == &m_members)
        return m_memberRule;
    if (param == &m_familyOptions)
        return m_familyOptionRule;
    if (param == &m_generalOptions)
        return m_generalOptionRule;
    return ESelect::None;
}

bool CCodeFamily::NamesOneRow(const CMultiSelParamItem& list, const std::string& text)
{
    // The text is tried on a copy, so a rejected text leaves the real list untouched. A text
    // selecting two rows counts 2 and is refused.
    CMultiSelParamItem probe;
    probe.CopyFrom(list);
    probe.SetFromText(text);
    const std::vector<int>& flags = probe.GetValueList();
    return std::count_if(flags.begin(), flags.end(), [](int flag) { return flag != 0; }) == 1;
}

void CCodeFamily::SetFromText(const std::string& key, const std::string& text)
{
    // An empty key returns at once, so an item whose XML key was never set cannot match.
    if (key.empty())
        return;
    // There is no break, so every parameter whose key equals key takes the text, not just the
    // first.
    for (CParamItem* param : AllParams()) {
        if (param->GetXmlKey() != key)
            continue;
        // A single choice from a file must name one row: none or several would send the
        // reader a line without its choice (a bare option or length) or with two.
        if (RuleOf(param) == ESelect::Single
            && !NamesOneRow(static_cast<const CMultiSelParamItem&>(*param), text))
            continue;
        // The cast above is sound because RuleOf returns Single only for the three
        // CMultiSelParamItem lists.
        param->SetFromText(text);
    }
}

void CCodeFamily::ReadXml(CXmlElement& element)
{
    // Child indices run from 1 to GetChildCount, and null children are skipped. Children whose
    // name matches no key do nothing in SetFromText.
    for (int i = 1; i <= element.GetChildCount(); ++i)
        if (const CXmlElement* child = element.GetChildAt(i))
            SetFromText(child->GetName(), child->GetText());
}

void CCodeFamily::OnMembersChanged(ui::IDialogControls& dialog)
{
    // A list with rule None ignores the click entirely.
    Select(dialog, m_members, m_memberRule);
}

void CCodeFamily::OnFamilyOptionsChanged(ui::IDialogControls& dialog)
{
    Select(dialog, m_familyOptions, m_familyOptionRule);
}

void CCodeFamily::OnGeneralOptionsChanged(ui::IDialogControls& dialog)
{
    Select(dialog, m_generalOptions, m_generalOptionRule);
}

// Families without image fields keep all their values when an image is loaded.
void CCodeFamily::LoadFromImage(int, int, int, int, int)
{
}

void CCodeFamily::LoadImageExtraA(int)
{
}

void CCodeFamily::LoadImageExtraB(int)
{
}

void CCodeFamily::CopyFrom(const CCodeFamily& other)
{
    // The family kind, slot and device are not copied; only the name, key and parameter values
    // are.
    if (&other == this)
        return;
    m_name = other.m_name;
    m_xmlKey = other.m_xmlKey;
    m_members.CopyFrom(other.m_members);
    m_familyOptions.CopyFrom(other.m_familyOptions);
    m_generalOptions.CopyFrom(other.m_generalOptions);
    m_minLength.CopyFrom(other.m_minLength);
    m_maxLength.CopyFrom(other.m_maxLength);
    // Extra parameters are plain items of the same class in the same order.
    std::vector<CParamItem*> mine = ExtraParams();
    // Extras are paired by index up to the shorter of the two lists.
    std::vector<CParamItem*> theirs = const_cast<CCodeFamily&>(other).ExtraParams();
    for (std::size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
        mine[i]->CopyFrom(*theirs[i]);
}

int CCodeFamily::IsDefault() const
{
    // Extras count too: one changed extra makes the whole family non-default.
    for (const CParamItem* param : AllParams())
        if (!param->IsDefault())
            return 0;
    return 1;
}

void CCodeFamily::FillList(CMultiSelParamItem& list, const SFamilyList& def, int defaultRow, int rowCount)
{
    list.SetName(def.name);
    list.SetXmlKey(def.key);
    // rowCount is clamped to the table: 3 on a five-row table gives 3 rows, while 9 or -1 gives
    // all 5.
    const int rows = rowCount < 0 ? static_cast<int>(def.rows.size())
                                  : std::min(rowCount, static_cast<int>(def.rows.size()));
    // The masks are rebuilt alongside the choices, so RowData()[i] is always the mask of row i.
    list.RowData().clear();
    for (int i = 0; i < rows; ++i) {
        list.AddChoice(def.rows[i].label, def.rows[i].code);
        list.RowData().push_back(def.rows[i].mask);
    }
    list.InitValue(defaultRow);
}

void CCodeFamily::SetupLength(CParamItem& length, const char* name, const char* key, int minimum, int maximum,
                              int value)
{
    length.SetName(name);
    length.SetXmlKey(key);
    // The range is set before the default value.
    length.SetRange(minimum, maximum);
    length.InitValue(value);
}

void CCodeFamily::SendMembersWithOption(IConfigSender& sender, CMultiSelParamItem& option, int rowsWithOption)
{
    const std::vector<std::string>& codes = m_members.GetCodes();
    // With Code 39 Standard and French selected, this sends "AB1", then the check-digit command
    // (row 0 is below 2), then "AB3" alone.
    for (std::size_t row = 0; row < codes.size(); ++row) {
        if (!IsSelected(m_members, static_cast<int>(row)))
            continue;
        sender.Send(codes[row]);
        if (static_cast<int>(row) < rowsWithOption)
            option.AppendCommand(sender, 0);
    }
}

void CCodeFamily::UseList(ui::IDialogControls& dialog, CMultiSelParamItem& list, int save)
{
    list.EnableControl(dialog, 1);
    // The last argument of 1 marks the item as in use, unlike the base Exchange.
    list.Transfer(dialog, save, 1);
}

int CCodeFamily::UseLengths(ui::IDialogControls& dialog, int save)
{
    m_minLength.SetEnabled(1);
    m_maxLength.SetEnabled(1);
    // Both are taken before judging, so the dialog's values all reach the model.
    const int minTaken = m_minLength.Transfer(dialog, save, 1);
    const int maxTaken = m_maxLength.Transfer(dialog, save, 1);
    if (!save)
        return 1;
    // With a minimum of 10 and a maximum of 8, for example, this returns 0 even though both values
    // were taken.
    return minTaken && maxTaken && m_minLength.IsInRange() && m_maxLength.IsInRange()
                   && !m_maxLength.LessThan(m_minLength)
               ? 1
               : 0;
}

void CCodeFamily::Select(ui::IDialogControls& dialog, CMultiSelParamItem& list, ESelect rule)
{
    switch (rule) {
    // Single passes 1 and Multiple passes 0 as the last argument of TransferSelection.
    case ESelect::Single: list.TransferSelection(dialog, 0, 1); break;
    case ESelect::Multiple: list.TransferSelection(dialog, 0, 0); break;
    case ESelect::None: break;
    }
}

std::vector<int> CCodeFamily::ReadSelection(const ui::IDialogControls& dialog, const CMultiSelParamItem& list)
{
    const int id = list.GetControlId();
    // A box holding fewer rows than the list limits the result, and a negative count gives an
    // empty vector.
    const int rows = std::min(dialog.GetCount(id), static_cast<int>(list.GetLabels().size()));
    std::vector<int> flags(std::max(rows, 0), 0);
    for (int row = 0; row < rows; ++row)
        flags[row] = dialog.GetSel(id, row) ? 1 : 0;
    return flags;
}

std::vector<int> CCodeFamily::FlagsByMask(const CMultiSelParamItem& list, int bits)
{
    std::vector<int> flags;
    // A row with mask 0 is never flagged. For RSS with five members, bits 0x05 flag Expanded and
    // Limited: {1,1,0,0,0}.
    for (int mask : list.RowData())
        flags.push_back((mask & bits) ? 1 : 0);
    return flags;
}

void CCodeFamily::LoadLength(CParamItem& length, int value)
{
    // A value outside 0..99 is ignored, so 120 is dropped and 40 is loaded.
    if (value >= 0 && value <= kMaxLengthValue)
        length.LoadValue(value);
}

int CCodeFamily::RowByMask(const CMultiSelParamItem& list, int value)
{
    const std::vector<int>& masks = list.RowData();
    for (std::size_t i = 0; i < masks.size(); ++i)
        if (masks[i] == value)
            return static_cast<int>(i);
    return -1;
}

bool CCodeFamily::IsSelected(const CMultiSelParamItem& list, int row)
{
    const std::vector<int>& flags = list.GetValueList();
    // A row outside the value list counts as not selected.
    return row >= 0 && row < static_cast<int>(flags.size()) && flags[row] != 0;
}

void CCodeFamily::LoadRow(CMultiSelParamItem& list, int row)
{
    // This accepts the -1 that RowByMask returns for no match, leaving the list unchanged.
    if (row >= 0 && row < static_cast<int>(list.GetLabels().size()))
        list.LoadValue(row);
}

int CCodeFamily::CheckChoiceRow(int low)
{
    // These are the same values as the masks of kCheckDigitRows. A low value of 2 or 4 gives -1.
    switch (low) {
    case 0: return 0;
    case 1: return 1;
    case 3: return 2;
    default: return -1;
    }
}

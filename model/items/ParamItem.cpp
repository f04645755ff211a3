/*
 * Implements a single-valued parameter with a current, a device and a default value. Define sets
 * its labels, codes, range and control; InitValue, LoadValue and SetValue fill those values at
 * different depths, and comparing them drives IsDefault, the change states and the resets. A
 * labelled item's value is a label index; an unlabelled one is a number whose width and text come
 * from the value kind. The value is turned into display or XML text and into commands, and
 * Transfer moves it to and from dialog controls.
 */
#include "model/items/ParamItem.h"

#include "model/items/CharNames.h"
#include "model/items/ConfigSender.h"
#include "model/items/EEPROMLocation.h"
#include "model/items/ItemChangeList.h"
#include "model/items/ParamItemText.h"
#include "model/xml/TextUtils.h"
#include "platform/HexDigits.h"
#include "ui/DialogControls.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string_view>

namespace {

// 0x99 (the trade-mark sign), '<' and '>' cannot stand in an element's text.
const std::string kMarkupChars = "\x99<>";

// Index of the "Disabled" entry that follows the names of the characters 0 to 127.
constexpr int kDisabledEntry = 128;
// The value a character item holds when the Disabled entry is chosen; LoadControl and StoreControl
// translate between it and row 128.
constexpr int kDisabledCode = 255;

// Longest radio group probed for an item without labels.
constexpr int kMaxRadioButtons = 16;

// Highest value an unlabelled item of the kind carries (the lowest is 0); INT_MAX for the
// kinds that take any value.
int KindMaximum(int valueKind)
{
    switch (valueKind) {
    case ValueKind::DecimalByte: return 99;
    case ValueKind::Character: return 255;
    case ValueKind::Word: return 0xFFFF;
    case ValueKind::HexDigit: return 15;
    case ValueKind::FourDigits: return 9999;
    default: return INT_MAX;
    }
}

// Index of the label a saved text stands for, -1 for none; where several fit, the last.
// The file holds the label with the markup characters replaced. The XML reader trims
// element texts, so a label with blanks or tabs at its ends ("RSS 14 Stacked and
// Linear      ") comes back without them: when no label equals the text exactly, the
// trimmed text is compared with the trimmed labels.
int SavedLabelIndex(const std::vector<std::string>& labels, std::string_view text)
{
    const std::string_view core = paramtext::TrimBlanks(text);
    int exact = -1;
    int trimmed = -1;
    for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
        std::string label = labels[i];
        ReplaceMarkupChars(label, kMarkupChars);
        // An exact match anywhere beats a trimmed match, whatever their order.
        if (label == text)
            exact = i;
        else if (paramtext::TrimBlanks(label) == core)
            trimmed = i;
    }
    return exact >= 0 ? exact : trimmed;
}

} // namespace

CParamItem::CParamItem() = default;

CParamItem::~CParamItem()
{
    // Takes the item out of the change list, if there is one, before it goes away.
    if (IItemChangeList* list = GetItemChangeList())
        list->RemoveChangedItem(this);
}

std::string CParamItem::KindText(int value) const
{
    switch (m_valueKind) {
    case ValueKind::DecimalByte:
    case ValueKind::HexDigit:
        return std::to_string(value);
    case ValueKind::Character:
        return m_xmlTextMode ? std::to_string(value) : GetCharName(value & 0xFF);
    case ValueKind::FourDigits: {
        char buf[48];
        // One digit per place, so 42 becomes "0042"; 10000 or more keeps its leading digits, e.g.
        // 12345 stays "12345".
        std::snprintf(buf, sizeof buf, "%d%d%d%d", value / 1000, (value % 1000) / 100, (value % 100) / 10,
                      value % 10);
        return buf;
    }
    default:
        // Word and any other kind have no text of their own.
        return {};
    }
}

std::string CParamItem::ScalarText(int value) const
{
    if (HasLabels())
        return value >= 0 && value < static_cast<int>(m_labels.size()) ? m_labels[value] : std::string();
    return KindText(value);
}

void CParamItem::FormatValue(std::string& out, int which) const
{
    out = ScalarText(ValueOf(which));
}

std::string CParamItem::ValueText(int which) const
{
    std::string out;
    FormatValue(out, which);
    return out;
}

void CParamItem::FormatCurrent(std::string& out) const
{
    FormatValue(out, 0);
}

void CParamItem::FormatDevice(std::string& out) const
{
    FormatValue(out, 1);
}

void CParamItem::FormatDefault(std::string& out) const
{
    FormatValue(out, 2);
}

bool CParamItem::CanEncode(int value) const
{
    if (HasLabels())
        return value >= 0 && value < static_cast<int>(m_labels.size());
    const int highest = KindMaximum(m_valueKind);
    // Example: a HexDigit item takes 0 to 15, so 16 is refused.
    return highest == INT_MAX || (value >= 0 && value <= highest);
}

bool CParamItem::IsWithinRange(int value) const
{
    // A range of 0 to 0 means no range; a bound of -1 leaves that side open. Example: minimum 1
    // and maximum -1 refuse 0 and take 500.
    if (m_minimum == 0 && m_maximum == 0)
        return true;
    if (m_minimum != -1 && value < m_minimum)
        return false;
    if (m_maximum != -1 && value > m_maximum)
        return false;
    return true;
}

int CParamItem::GetStoreMin() const
{
    int low = 0;
    if (!HasLabels() && m_valueKind == ValueKind::RawChar)
        low = INT_MIN;
    const bool ranged = !(m_minimum == 0 && m_maximum == 0) && m_minimum != -1;
    return ranged ? std::max(low, m_minimum) : low;
}

int CParamItem::GetStoreMax() const
{
    const int high = HasLabels() ? static_cast<int>(m_labels.size()) - 1 : KindMaximum(m_valueKind);
    const bool ranged = !(m_minimum == 0 && m_maximum == 0) && m_maximum != -1;
    // Example: three labels and a maximum of 1 give 1; a maximum of -1 or a 0-to-0 range gives 2.
    return ranged ? std::min(high, m_maximum) : high;
}

void CParamItem::AppendCommand(IConfigSender& sender, int changedOnly)
{
    if (changedOnly && IsDefault())
        return;
    const int v = m_current;
    // A labelled item sends only the code of its current label; a label without a code sends
    // nothing.
    if (HasLabels()) {
        if (v >= 0 && v < static_cast<int>(m_labels.size()) && v < static_cast<int>(m_codes.size())
            && !m_codes[v].empty())
            sender.Send(m_codes[v]);
        return;
    }
    if (!CanEncode(v))
        return;
    // Code 0 is the prefix Define stores for an unlabelled item; the value follows it.
    if (!m_codes.empty())
        sender.Send(m_codes[0]);
    switch (m_valueKind) {
    case ValueKind::DecimalByte: sender.SendDecimal2(v & 0xFF); break;
    case ValueKind::Character: sender.SendHex2(v & 0xFF); break;
    case ValueKind::Word:
        // High byte first: 0x1234 goes out as 0x12 then 0x34.
        sender.SendHex2((v & 0xFF00) >> 8);
        sender.SendHex2(v & 0xFF);
        break;
    case ValueKind::HexDigit: sender.Send(std::string(1, platform::HexDigit(v))); break;
    case ValueKind::FourDigits: sender.Send(KindText(v)); break;
    default: break;
    }
}

void CParamItem::AppendCommandIf(IConfigSender& sender, int changedOnly, int onlyIfEnabled)
{
    if (!onlyIfEnabled || IsEnabled())
        AppendCommand(sender, changedOnly);
}

void CParamItem::WriteXml(IConfigSender& writer)
{
    if (IsDefault())
        return;
    // Text mode makes character values come out as decimal codes while the element is formatted;
    // it is switched off again at the end.
    m_xmlTextMode = 1;
    writer.XmlOpenTag(m_xmlKey);
    std::string text;
    FormatCurrent(text);
    ReplaceMarkupChars(text, kMarkupChars);
    writer.XmlText(text);
    writer.XmlCloseTag(m_xmlKey);
    m_xmlTextMode = 0;
}

void CParamItem::SetFromText(const std::string& text)
{
    if (HasLabels()) {
        const int index = SavedLabelIndex(m_labels, text);
        // Text that matches no label leaves the value unchanged.
        if (index >= 0)
            LoadValue(index);
        return;
    }
    switch (m_valueKind) {
    case ValueKind::DecimalByte:
    case ValueKind::Character:
    case ValueKind::HexDigit:
    case ValueKind::FourDigits: {
        // A file may not bring in what a dialog would refuse.
        const int v = paramtext::ParseDecimal(text);
        // The default is taken even outside the range. Example: range 1 to 10 with default 0 takes
        // "0" and "5" but not "11".
        if ((IsWithinRange(v) || v == m_default) && CanEncode(v))
            LoadValue(v);
        break;
    }
    // Word and other kinds are not read from text.
    default:
        break;
    }
}

int CParamItem::StoreNumber(const std::string& text, int notify)
{
    // Returns 0 with the error set and the value unchanged when the text is not all digits, cannot
    // be parsed, or AcceptsValue refuses it.
    if (!paramtext::IsDigitsOnly(text)) {
        SetError(ParamError::NotANumber);
        return 0;
    }
    int v = 0;
    if (!paramtext::ParseUnsigned(text, v) || !AcceptsValue(v)) {
        SetError(ParamError::OutOfRange);
        return 0;
    }
    SetValue(v, notify);
    return 1;
}

bool CParamItem::EditTextToStore(ui::IDialogControls& dialog, int save, std::string& text, bool noSpaces)
{
    // Returns true only when storing, with the control's text in text; loading fills the control
    // from the current value and returns false, as does a missing control.
    if (!dialog.Has(m_controlId))
        return false;
    if (!save) {
        FormatCurrent(text);
        dialog.SetText(m_controlId, noSpaces ? paramtext::RemoveSpaces(text) : text);
        return false;
    }
    // The error is cleared before the caller checks the new text.
    m_error = ParamError::None;
    text = dialog.GetText(m_controlId);
    if (noSpaces)
        text = paramtext::RemoveSpaces(text);
    return true;
}

int CParamItem::RadioCount(const ui::IDialogControls& dialog) const
{
    if (HasLabels())
        return static_cast<int>(m_labels.size());
    int n = 0;
    // Without labels, buttons are counted as consecutive control ids from m_controlId until one is
    // missing, 16 at most.
    while (n < kMaxRadioButtons && dialog.Has(m_controlId + n))
        ++n;
    return n;
}

void CParamItem::FillCharList(ui::IDialogControls& dialog)
{
    // Combo and list box alike: the characters 0 to 127, then "Disabled" for 255.
    FillCharCombo(dialog, m_controlId, 127);
    dialog.AddString(m_controlId, GetCharName(kDisabledCode));
}

void CParamItem::LoadControl(ui::IDialogControls& dialog)
{
    const int id = m_controlId;
    const int v = m_current;
    switch (m_controlKind) {
    case ControlKind::Edit: {
        std::string text;
        FormatCurrent(text);
        dialog.SetText(id, text);
        break;
    }
    case ControlKind::Combo:
    case ControlKind::ListBox:
        dialog.ResetContent(id);
        if (HasLabels()) {
            for (const std::string& label : m_labels)
                dialog.AddString(id, label);
            // A value no label fits selects the first row of a combo box but no row of a list box.
            if (m_controlKind == ControlKind::Combo)
                dialog.SetCurSel(id, CanEncode(v) ? v : 0);
            else
                dialog.SetCurSel(id, CanEncode(v) ? v : -1);
        } else if (IsCharacterItem()) {
            FillCharList(dialog);
            // 255 selects the Disabled row at 128; any other value selects the row of that
            // character.
            dialog.SetCurSel(id, v == kDisabledCode ? kDisabledEntry : v);
        } else {
            dialog.SetCurSel(id, v);
        }
        break;
    case ControlKind::Check:
        dialog.SetCheck(id, v > 0 ? 1 : 0);
        break;
    case ControlKind::Radio:
        dialog.SetRadio(id, RadioCount(dialog), v);
        break;
    default:
        break;
    }
}

int CParamItem::StoreControl(ui::IDialogControls& dialog, int notify)
{
    const int id = m_controlId;
    m_error = ParamError::None;
    int v = 0;
    switch (m_controlKind) {
    case ControlKind::Edit:
        return StoreNumber(dialog.GetText(id), notify);
    case ControlKind::Combo:
    case ControlKind::ListBox: {
        const int sel = dialog.GetCurSel(id);
        if (sel < 0)
            return 1; // nothing chosen: the value stays
        v = sel;
        // Row 128 stands for 255; rows above it give -1, which CanEncode judges below.
        if (IsCharacterItem()) {
            if (sel == kDisabledEntry)
                v = kDisabledCode;
            else if (sel > kDisabledEntry)
                v = -1;
        }
        break;
    }
    case ControlKind::Check:
        v = dialog.GetCheck(id) ? 1 : 0;
        break;
    case ControlKind::Radio:
        v = dialog.GetRadio(id, RadioCount(dialog));
        if (v < 0)
            return 1; // no button selected: the value stays
        break;
    default:
        return 1;
    }
    // A value CanEncode refuses sets OutOfRange and returns 0 without changing the value.
    if (!CanEncode(v)) {
        SetError(ParamError::OutOfRange);
        return 0;
    }
    SetValue(v, notify);
    return 1;
}

int CParamItem::Transfer(ui::IDialogControls& dialog, int save, int notify)
{
    if (!dialog.Has(m_controlId))
        return 1;
    if (save) {
        // A failed store returns 0 at once and leaves the control's enabled state untouched.
        if (!StoreControl(dialog, notify))
            return 0;
    } else {
        LoadControl(dialog);
    }
    EnableControl(dialog, m_enabled);
    return 1;
}

void CParamItem::EnableControl(ui::IDialogControls& dialog, int enable)
{
    dialog.Enable(m_controlId, enable != 0);
}

void CParamItem::ShowControl(ui::IDialogControls& dialog, int show)
{
    dialog.Show(m_controlId, show != 0);
}

void CParamItem::NotifyChanged()
{
    if (IItemChangeList* list = GetItemChangeList())
        list->OnItemChanged(this);
}

int CParamItem::IsEnabled() const
{
    return m_enabled;
}

void CParamItem::SetEnabled(int enabled)
{
    m_enabled = enabled;
}

void CParamItem::SetValue(int value, int notify)
{
    // Only the current value changes, so the item counts as changed whenever it now differs from
    // the device value.
    m_current = value;
    if (notify)
        NotifyChanged();
}

void CParamItem::LoadValue(int value)
{
    // A value read in becomes both current and device value, so it does not count as changed from
    // the device; the default stays.
    m_current = value;
    m_device = value;
}

void CParamItem::InitValue(int value)
{
    m_current = value;
    m_default = value;
    m_device = value;
}

int CParamItem::GetChangeState(int mode) const
{
    // Mode 1 gives 1 for a change from the device, mode 2 gives 2 for a change from the default,
    // and any other mode gives 0.
    if (mode == 1)
        return IsChangedFromDevice();
    if (mode == 2)
        return IsDefault() ? 0 : 2;
    return 0;
}

int CParamItem::IsChangedFromDevice() const
{
    return m_current != m_device ? 1 : 0;
}

int CParamItem::IsDefault() const
{
    return m_current == m_default ? 1 : 0;
}

void CParamItem::ResetToDefault()
{
    if (!IsDefault())
        m_current = m_default;
}

void CParamItem::RevertToDevice()
{
    if (IsChangedFromDevice())
        m_current = m_device;
}

void CParamItem::Clear()
{
    // Page, control kind and id, value kind, location, mappings and enabled state are not reset.
    m_values.clear();
    m_labels.clear();
    m_codes.clear();
    m_current = m_device = m_default = 0;
    m_minimum = m_maximum = 0;
    m_name.clear();
    m_xmlKey.clear();
    m_xmlTextMode = 0;
}

int CParamItem::IsInRange() const
{
    // Unlike IsWithinRange, the bounds are taken as they stand, with no meaning for -1 or 0 to 0;
    // the default always counts as in range.
    return (m_minimum <= m_current && m_current <= m_maximum) || m_current == m_default ? 1 : 0;
}

void CParamItem::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void CParamItem::SetLocation(std::unique_ptr<CEEPROMLocation> location)
{
    m_location = std::move(location);
}

std::string CParamItem::Describe() const
{
    std::string text;
    FormatCurrent(text);
    std::string out;
    paramtext::AppendBracketed(out, m_name);
    return out += text;
}

void CParamItem::ApplyImage(Image image)
{
    if (!m_location)
        return;
    // The value read from the image becomes current and device value only when CanEncode takes it.
    const int v = m_location->GetValue(image);
    if (CanEncode(v))
        LoadValue(v);
}

int CParamItem::AddValueMapping(int from, int to)
{
    // Only ten mappings are kept; later ones are dropped, and the count is returned either way.
    if (m_mappingCount < 10) {
        m_mappingSources[m_mappingCount] = from;
        m_mappingTargets[m_mappingCount] = to;
        ++m_mappingCount;
    }
    return m_mappingCount;
}

int CParamItem::MapValue(int value) const
{
    if (!m_mappingEnabled)
        return value;
    // The first mapping with a matching source wins; an unmapped value passes through.
    for (int i = 0; i < m_mappingCount; ++i)
        if (m_mappingSources[i] == value)
            return m_mappingTargets[i];
    return value;
}

void CParamItem::CopyFrom(const CParamItem& other)
{
    if (&other == this)
        return;
    // Clear runs first, so the XML text mode stays reset; control kind, unit, location, mappings
    // and enabled state keep this item's own values.
    Clear();
    m_name = other.m_name;
    m_xmlKey = other.m_xmlKey;
    m_page = other.m_page;
    m_valueKind = other.m_valueKind;
    m_current = other.m_current;
    m_device = other.m_device;
    m_default = other.m_default;
    m_controlId = other.m_controlId;
    SetRange(other.m_minimum, other.m_maximum);
    m_values = other.m_values;
    m_labels = other.m_labels;
    m_codes = other.m_codes;
}

void CParamItem::AddChoice(const std::string& label, const char* code)
{
    m_labels.push_back(label);
    if (code) {
        // Codes are padded with empty strings so code i stays with label i. Example: "A" without a
        // code, then "B" with one, give codes {"", B's code}.
        m_codes.resize(m_labels.size() - 1);
        m_codes.emplace_back(code);
    }
}

void CParamItem::Define(const ParamItemDef& def)
{
    m_xmlKey = def.xmlKey ? def.xmlKey : "";
    m_name = def.name ? def.name : "";
    m_page = def.page;
    m_controlKind = def.controlKind;
    m_controlId = def.controlId;
    m_valueKind = def.valueKind;
    SetRange(def.minimum, def.maximum);
    SetUnit(def.unit);
    m_labels.clear();
    m_codes.clear();
    // The prefix becomes code 0 only for an item without choices; AppendCommand sends it before an
    // unlabelled value.
    if (def.prefix && def.choices.empty())
        m_codes.emplace_back(def.prefix);
    for (const ParamChoice& choice : def.choices)
        AddChoice(choice.label ? choice.label : "", choice.code);
}

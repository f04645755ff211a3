/*
 * One page class serves all five FIELD SEPARATOR pages, choosing its table by field number and
 * passing 100 plus that number to the base page. On first init it loads the controls from the
 * model, fills the add-character combo and reads the terminator list back from the read-only edit
 * box. The kind combo then enables only the controls that kind uses. Next checks the separator,
 * the terminators and the length, then goes to the next field's page or, after the last field in
 * use, to ADDITIONAL FIELDS.
 */
#include "symbology/advanced/FieldSeparatorPage.h"

#include "model/document/TVCConfigDoc.h"
#include "model/items/CharNames.h"
#include "symbology/advanced/AdvFormatWizard.h"
#include "symbology/dialogs/IntegerField.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <string>

namespace {

using ui::ControlSpec;
using Kind = ui::ControlKind;
using P = CFieldSeparatorPage;

constexpr ControlSpec kControls[] = {
    {-1, Kind::Static, "Field Definition", 10, 12, 90, 8},
    {P::kKind, Kind::ComboList, "", 104, 10, 156, 80},
    {-1, Kind::Static, "Separator Character", 10, 30, 90, 8},
    {P::kSeparator, Kind::ComboList, "", 104, 28, 80, 120},
    {P::kInclude, Kind::Check, "Include separator", 190, 29, 72, 10},
    {-1, Kind::Static, "Field Length (1 .. 99)", 10, 48, 90, 8},
    {P::kLength, Kind::Edit, "", 104, 46, 40, 12},
    {-1, Kind::Static, "Field Terminators", 10, 66, 90, 8},
    {P::kTerminatorCount, Kind::ComboList, "", 104, 64, 156, 60},
    {-1, Kind::Static, "Terminators", 10, 84, 90, 8},
    {P::kTerminators, Kind::Edit, "", 104, 82, 156, 12, ui::style::ReadOnly},
    {-1, Kind::Static, "Add character", 10, 102, 90, 8},
    {P::kAddChar, Kind::ComboList, "", 104, 100, 80, 120},
    {P::kAdd, Kind::Button, "", 188, 99, 14, 14, 0, "list-add"},
    {P::kDeleteLast, Kind::Button, "", 204, 99, 14, 14, 0, "list-remove"},
};

constexpr ui::DialogTemplate kTemplates[] = {
    {CAdvFormatWizard::kSeparatorIds[0], "FIELD SEPARATOR 1", 270, 140, kControls},
    {CAdvFormatWizard::kSeparatorIds[1], "FIELD SEPARATOR 2", 270, 140, kControls},
    {CAdvFormatWizard::kSeparatorIds[2], "FIELD SEPARATOR 3", 270, 140, kControls},
    {CAdvFormatWizard::kSeparatorIds[3], "FIELD SEPARATOR 4", 270, 140, kControls},
    {CAdvFormatWizard::kSeparatorIds[4], "FIELD SEPARATOR 5", 270, 140, kControls},
};

constexpr int kFields = 5;
constexpr int kMaxTerminators = 2;
// OnAdd refuses add-combo indices above this, even when the wedge combo offers codes up to 154.
constexpr int kLastTerminatorChar = 127;
constexpr int kMinLength = 1;
constexpr int kMaxLength = 99;

// Field kinds of combo 2148.
constexpr int kKindSeparator = 0;
constexpr int kKindLength = 1;
constexpr int kKindLast = 2;
constexpr int kKindMatchChar = 3;

// One or two digits forming 1 to 99.
bool IsFieldLength(const std::string& text)
{
    // The length and digit checks come first, so stoi never sees an empty, overlong or non-digit
    // string; "0" and "00" then fail the minimum.
    if (text.empty() || text.size() > 2)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return std::stoi(text) >= kMinLength;
}

} // namespace

const ui::DialogTemplate& CFieldSeparatorPage::Template(int field)
{
    // A field outside 1 to 5 falls back to the first table rather than indexing past the array.
    return kTemplates[field >= 1 && field <= kFields ? field - 1 : 0];
}

CFieldSeparatorPage::CFieldSeparatorPage(CAdvFormatWizard& owner, int fieldNumber)
    : CAdvFormatPage(Template(fieldNumber), owner, 100 + fieldNumber), field(fieldNumber), terminators(kMaxTerminators)
{
    Connect(kKind, ui::ControlEvent::SelChanged, [this] { ApplyEnableRule(); });
    Connect(kTerminatorCount, ui::ControlEvent::SelChanged, [this] { OnTerminatorCountChanged(); });
    Connect(kAdd, ui::ControlEvent::Clicked, [this] { OnAdd(); });
    Connect(kDeleteLast, ui::ControlEvent::Clicked, [this] {
        terminators.DeleteLast();
        terminators.Show(*this, kTerminators);
    });
}

bool CFieldSeparatorPage::OnInitDialog()
{
    Exchange(0);
    FillCharCombo(*this, kAddChar, LastOfferedChar(CurrentModel()));
    // The combo index is the number of terminators wanted.
    terminatorCount = GetCurSel(kTerminatorCount);
    Enable(kAddChar, terminatorCount > 0);
    ApplyEnableRule();
    // Read after Exchange so the list starts from what the model wrote into the edit box.
    terminators.Read(*this, kTerminators);
    return true;
}

void CFieldSeparatorPage::ApplyEnableRule()
{
    // Each kind change replaces a length outside 1 to 99 with 1, so the box holds a valid value
    // whenever the length kind enables it.
    if (!IsFieldLength(GetText(kLength)))
        SetText(kLength, "1");
    switch (GetCurSel(kKind)) {
    case kKindSeparator:
        Enable(kSeparator, true);
        Enable(kInclude, true);
        Enable(kLength, false);
        break;
    case kKindMatchChar:
        Enable(kSeparator, true);
        Enable(kInclude, false);
        Enable(kLength, false);
        break;
    case kKindLength:
        Enable(kSeparator, false);
        Enable(kInclude, false);
        Enable(kLength, true);
        break;
    case kKindLast:
        Enable(kSeparator, false);
        Enable(kInclude, false);
        Enable(kLength, false);
        break;
    default:
        break;
    }
}

void CFieldSeparatorPage::OnTerminatorCountChanged()
{
    terminatorCount = GetCurSel(kTerminatorCount);
    Enable(kAddChar, terminatorCount > 0);
    // Lowering the count drops the extra terminators at once, e.g. going from 2 to 1 keeps the
    // first; raising it keeps the list and waits for adds.
    terminators.CutTo(terminatorCount);
    terminators.Show(*this, kTerminators);
}

void CFieldSeparatorPage::OnAdd()
{
    const int selected = GetCurSel(kAddChar);
    // Adds stop at the chosen count, and the editor itself holds at most two codes.
    if (terminators.Count() >= terminatorCount || selected < 0 || selected > kLastTerminatorChar)
        return;
    terminators.Append(selected);
    terminators.Show(*this, kTerminators);
}

int CFieldSeparatorPage::OnWizardNext()
{
    const int kind = GetCurSel(kKind);
    // Separator combo index 0 is [NUL], which neither of these two kinds may use.
    if ((kind == kKindSeparator || kind == kKindMatchChar) && GetCurSel(kSeparator) == 0) {
        CheckData("Please, select a separator character different from [NUL].");
        return -1;
    }
    // The list must hold exactly the chosen count; no selection (-1) counts as 0.
    if (terminators.Count() != std::max(terminatorCount, 0)) {
        const std::string caption = g_pDocument ? g_pDocument->productCaption : std::string("OV Quendrix");
        ui::MessageBox("Please, complete the FIELD TERMINATOR box", caption, ui::MsgIcon::Warning);
        return -1;
    }
    if (IsEnabled(kLength) && !CheckIntegerField(*this, kLength, kMinLength, kMaxLength))
        return -1;
    // Field 5 always leads to ADDITIONAL FIELDS; field n leads to separator n+1 only while the
    // field count exceeds n. E.g. with 3 fields, field 2 goes to kSeparatorIds[2] and field 3 goes
    // to ADDITIONAL FIELDS.
    const bool last = field == kFields || wizard.fieldCount < field + 1;
    return Forward(last ? CAdvFormatWizard::kAdditionalFields : CAdvFormatWizard::kSeparatorIds[field]);
}

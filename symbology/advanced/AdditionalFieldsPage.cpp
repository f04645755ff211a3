/*
 * Runs the wizard page for two extra fixed fields. Each field has a length combo, a read-only text
 * of its characters, and a combo with add and delete buttons that edit a character list kept no
 * longer than the chosen length. On init the page loads from the model; on Next it requires each
 * list to be exactly as long as its length, stores both lengths in the wizard and moves on to the
 * fields-order page.
 */
#include "symbology/advanced/AdditionalFieldsPage.h"

#include "model/items/CharNames.h"
#include "symbology/advanced/AdvFormatWizard.h"

#include <algorithm>

namespace {

using ui::ControlSpec;
using Kind = ui::ControlKind;
using P = CAdditionalFieldsPage;

constexpr ControlSpec kControls[] = {
    {-1, Kind::GroupBox, " First Fixed Field ", 7, 7, 256, 56},
    {-1, Kind::Static, "Length", 14, 22, 52, 8},
    {P::kLength[0], Kind::ComboList, "", 70, 20, 186, 80},
    {-1, Kind::Static, "Characters", 14, 40, 52, 8},
    {P::kChars[0], Kind::Edit, "", 70, 38, 90, 12, ui::style::ReadOnly},
    {P::kAddChar[0], Kind::ComboList, "", 164, 38, 52, 120},
    {P::kAdd[0], Kind::Button, "", 220, 37, 14, 14, 0, "list-add"},
    {P::kDeleteLast[0], Kind::Button, "", 238, 37, 14, 14, 0, "list-remove"},
    {-1, Kind::GroupBox, " Second Fixed Field ", 7, 68, 256, 56},
    {-1, Kind::Static, "Length", 14, 83, 52, 8},
    {P::kLength[1], Kind::ComboList, "", 70, 81, 186, 80},
    {-1, Kind::Static, "Characters", 14, 101, 52, 8},
    {P::kChars[1], Kind::Edit, "", 70, 99, 90, 12, ui::style::ReadOnly},
    {P::kAddChar[1], Kind::ComboList, "", 164, 99, 52, 120},
    {P::kAdd[1], Kind::Button, "", 220, 98, 14, 14, 0, "list-add"},
    {P::kDeleteLast[1], Kind::Button, "", 238, 98, 14, 14, 0, "list-remove"},
};

constexpr ui::DialogTemplate kTemplate{P::IDD, "ADDITIONAL FIELDS", 270, 140, kControls};

// The page id as the model names it, passed to the base for Exchange.
constexpr int kModelPage = 3;
constexpr int kMaxChars = 6;
// The highest character code offered in the add combos.
constexpr int kLastChar = 127;

} // namespace

const ui::DialogTemplate& CAdditionalFieldsPage::Template()
{
    return kTemplate;
}

CAdditionalFieldsPage::CAdditionalFieldsPage(CAdvFormatWizard& owner)
    : CAdvFormatPage(kTemplate, owner, kModelPage), lists{CCharListEditor(kMaxChars), CCharListEditor(kMaxChars)}
{
    for (int k = 0; k < 2; ++k) {
        Connect(kLength[k], ui::ControlEvent::SelChanged, [this, k] { OnLengthChanged(k); });
        Connect(kAdd[k], ui::ControlEvent::Clicked, [this, k] { OnAdd(k); });
        Connect(kDeleteLast[k], ui::ControlEvent::Clicked, [this, k] {
            lists[k].DeleteLast();
            ShowLists();
        });
    }
}

bool CAdditionalFieldsPage::OnInitDialog()
{
    for (int k = 0; k < 2; ++k)
        FillCharCombo(*this, kAddChar[k], kLastChar);
    // Loading the controls from the model first means the lengths and characters read below are
    // the format's own.
    Exchange(0);
    for (int k = 0; k < 2; ++k) {
        lengths[k] = GetCurSel(kLength[k]);
        // Adding is allowed only for a length above zero; a combo with no selection gives -1,
        // which disables it too.
        Enable(kAddChar[k], lengths[k] > 0);
        lists[k].Read(*this, kChars[k]);
    }
    return true;
}

void CAdditionalFieldsPage::OnLengthChanged(int k)
{
    lengths[k] = GetCurSel(kLength[k]);
    Enable(kAddChar[k], lengths[k] > 0);
    // Shrinking the length trims the list, so it never holds more characters than its field.
    lists[k].CutTo(lengths[k]);
    ShowLists();
}

void CAdditionalFieldsPage::OnAdd(int k)
{
    const int selected = GetCurSel(kAddChar[k]);
    // Nothing happens when the field is already full or nothing is selected; the selected row is
    // appended as the character, and row 0, [NUL], is refused.
    if (lists[k].Count() >= lengths[k] || selected < 0)
        return;
    if (selected == 0) {
        CheckData("Please, select a character different from [NUL].");
        return;
    }
    lists[k].Append(selected);
    ShowLists();
}

void CAdditionalFieldsPage::ShowLists()
{
    for (int k = 0; k < 2; ++k)
        lists[k].Show(*this, kChars[k]);
}

int CAdditionalFieldsPage::OnWizardNext()
{
    // No selection (-1) counts as length 0, so an empty list passes; otherwise the list must be
    // full, so length 4 with 3 characters stops here.
    if (lists[0].Count() != std::max(lengths[0], 0)) {
        CheckData("Please, complete the 1st additional fixed field");
        return -1;
    }
    if (lists[1].Count() != std::max(lengths[1], 0)) {
        CheckData("Please, complete the 2nd additional fixed field");
        return -1;
    }
    wizard.fixedLengths[0] = std::max(lengths[0], 0);
    wizard.fixedLengths[1] = std::max(lengths[1], 0);
    // Forward records this page as the Back target from FIELDS ORDER; the Back and Finish buttons
    // posted next replace the Back and Next that Forward posts.
    const int target = Forward(CAdvFormatWizard::kFieldsOrder);
    wizard.PostWizardButtons(ui::PSWIZB_BACK | ui::PSWIZB_FINISH);
    return target;
}

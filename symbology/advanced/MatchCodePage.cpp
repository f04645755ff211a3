/*
 * The first wizard page edits the match rule: code type, code length, position and up to four
 * match characters, which show as a read-only list changed by the add and delete-last buttons. It
 * loads from the model once on init. Next checks that the characters fill the chosen match length
 * and that both numbers are 0 to 99, then moves to DIVIDE CODE.
 */
#include "symbology/advanced/MatchCodePage.h"

#include "model/items/CharNames.h"
#include "symbology/advanced/AdvFormatWizard.h"
#include "symbology/dialogs/IntegerField.h"

#include <algorithm>

namespace {

using ui::ControlSpec;
using Kind = ui::ControlKind;
using P = CMatchCodePage;

constexpr ControlSpec kControls[] = {
    {-1, Kind::Static, "Code Type", 10, 12, 90, 8},
    {P::kCodeType, Kind::ComboList, "", 104, 10, 156, 120},
    {-1, Kind::Static, "Code Length (0 .. 99)", 10, 30, 90, 8},
    {P::kCodeLength, Kind::Edit, "", 104, 28, 40, 12},
    {-1, Kind::Static, "Match String Length", 10, 48, 90, 8},
    {P::kMatchLength, Kind::ComboList, "", 104, 46, 156, 80},
    {-1, Kind::Static, "Match Characters", 10, 66, 90, 8},
    {P::kMatchChars, Kind::Edit, "", 104, 64, 156, 12, ui::style::ReadOnly},
    {-1, Kind::Static, "Add character", 10, 84, 90, 8},
    {P::kAddChar, Kind::ComboList, "", 104, 82, 80, 120},
    {P::kAdd, Kind::Button, "", 188, 81, 14, 14, 0, "list-add"},
    {P::kDeleteLast, Kind::Button, "", 204, 81, 14, 14, 0, "list-remove"},
    {-1, Kind::Static, "Position (0 .. 99)", 10, 104, 90, 8},
    {P::kPosition, Kind::Edit, "", 104, 102, 40, 12},
};

constexpr ui::DialogTemplate kTemplate{P::IDD, "MATCH CODE", 270, 140, kControls};

constexpr int kModelPage = 1;
// Also the limit of the list editor, so at most four codes are held whatever the combo offers.
constexpr int kMaxMatchChars = 4;
constexpr int kMaxNumber = 99;

} // namespace

const ui::DialogTemplate& CMatchCodePage::Template()
{
    return kTemplate;
}

CMatchCodePage::CMatchCodePage(CAdvFormatWizard& owner)
    : CAdvFormatPage(kTemplate, owner, kModelPage), chars(kMaxMatchChars)
{
    Connect(kMatchLength, ui::ControlEvent::SelChanged, [this] { OnMatchLengthChanged(); });
    Connect(kAdd, ui::ControlEvent::Clicked, [this] { OnAdd(); });
    Connect(kDeleteLast, ui::ControlEvent::Clicked, [this] {
        chars.DeleteLast();
        chars.Show(*this, kMatchChars);
    });
}

bool CMatchCodePage::OnInitDialog()
{
    Exchange(0);
    FillCharCombo(*this, kAddChar, LastOfferedChar(CurrentModel()));
    // The match-length combo index is the number of characters wanted; the add combo is usable
    // only when that number is above 0.
    matchLength = GetCurSel(kMatchLength);
    Enable(kAddChar, matchLength > 0);
    chars.Read(*this, kMatchChars);
    return true;
}

void CMatchCodePage::OnSetActive()
{
    // The first page has nowhere to go back to.
    wizard.SetWizardButtons(ui::PSWIZB_NEXT);
}

void CMatchCodePage::OnMatchLengthChanged()
{
    matchLength = GetCurSel(kMatchLength);
    Enable(kAddChar, matchLength > 0);
    // A smaller length drops the trailing characters at once, e.g. going from 3 to 1 keeps the
    // first.
    chars.CutTo(matchLength);
    chars.Show(*this, kMatchChars);
}

void CMatchCodePage::OnAdd()
{
    const int selected = GetCurSel(kAddChar);
    // Adds stop at the chosen length, and index 0, shown as [NUL], is refused with a message.
    if (chars.Count() >= matchLength || selected < 0)
        return;
    if (selected == 0) {
        CheckData("Please, select a match character different from [NUL].");
        return;
    }
    chars.Append(selected);
    chars.Show(*this, kMatchChars);
}

int CMatchCodePage::OnWizardNext()
{
    // An unselected length (-1) counts as 0, so an empty list passes; length 2 with one character
    // stops here.
    if (chars.Count() != std::max(matchLength, 0)) {
        CheckData("Please, Check the match characters data");
        return -1;
    }
    // The two numbers are judged here rather than at every keystroke, and before Finish can
    // store them.
    if (!CheckIntegerField(*this, kCodeLength, 0, kMaxNumber) || !CheckIntegerField(*this, kPosition, 0, kMaxNumber))
        return -1;
    return Forward(CAdvFormatWizard::kDivideCode);
}

/*
 * Edits one character replacement entry of the current reader model. Showing the window asks the
 * model to fill the controls for that entry (direction 0), and OK asks it to take them back
 * (direction 1) before closing. The enable check box decides whether the three combo boxes are
 * enabled. That rule runs on every click and again after each fill, so the combos always match the
 * check state the model has just loaded.
 */
#include "symbology/dialogs/CharReplacementDlg.h"

#include "model/readers/ReaderModel.h"

namespace {

using ui::ControlSpec;
using Kind = ui::ControlKind;
using D = CCharReplacementDlg;

constexpr ControlSpec kControls[] = {
    {D::kIcon, Kind::Picture, "", 7, 7, 20, 20, 0, "edit-find-replace"},
    {D::kEnable, Kind::Check, "Enable Replacement", 34, 10, 120, 10},
    {-1, Kind::Static, "Select Code", 34, 30, 96, 8},
    {D::kCode, Kind::ComboList, "", 134, 28, 110, 120},
    {-1, Kind::Static, "Character to be replaced", 34, 48, 96, 8},
    {D::kReplaced, Kind::ComboList, "", 134, 46, 110, 120},
    {-1, Kind::Static, "Replacing character", 34, 66, 96, 8},
    {D::kReplacing, Kind::ComboList, "", 134, 64, 110, 120},
    {D::kDefault, Kind::Button, "Default", 7, 88, 50, 14, ui::style::Hidden},
    {ui::IDOK, Kind::Button, "OK", 140, 88, 50, 14, ui::style::Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 194, 88, 50, 14},
};

constexpr ui::DialogTemplate kTemplate{D::IDD, "CHARACTER REPLACEMENT", 251, 109, kControls};

} // namespace

const ui::DialogTemplate& CCharReplacementDlg::Template()
{
    return kTemplate;
}

CCharReplacementDlg::CCharReplacementDlg(int replacement, QWidget* parent)
    : CParamDialog(kTemplate, parent), entry(replacement)
{
    // The rule runs on every click, so the three combos follow the check box at once.
    Connect(kEnable, ui::ControlEvent::Clicked, [this] { ApplyEnableRule(); });
}

void CCharReplacementDlg::OnShowWindow()
{
    if (CReaderModel* model = CurrentModel())
        model->ExchangeReplacementControls(*this, entry, 0);
    // This runs after the exchange because the fill may set the check box.
    ApplyEnableRule();
}

void CCharReplacementDlg::ApplyEnableRule()
{
    // Only a check state of exactly 1 enables the combos; any other value from GetCheck leaves all
    // three disabled.
    const bool on = GetCheck(kEnable) == 1;
    for (int id : {kCode, kReplaced, kReplacing})
        Enable(id, on);
}

void CCharReplacementDlg::OnOK()
{
    CReaderModel* model = CurrentModel();
    // With no current model OK closes at once. A refused exchange keeps the dialog open with the
    // values as they are.
    if (model && !model->ExchangeReplacementControls(*this, entry, 1))
        return;
    EndDialog(ui::IDOK);
}

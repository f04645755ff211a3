/*
 * Edits the current reader model's headers, terminators, code identifier and IBM formatting. On
 * show, the model fills the controls, both add combos are filled up to the model's last offered
 * character, and two working copies take the model's header and terminator codes. The add and
 * delete-last buttons change only those copies and redraw the two read-only edits. OK hands the
 * controls to the model, and the dialog stays open if the model refuses them.
 */
#include "symbology/dialogs/DataFormatDlg.h"

#include "model/items/CharNames.h"
#include "model/readers/ReaderModel.h"
#include "ui/MessageBox.h"

namespace {

using ui::ControlSpec;
using Kind = ui::ControlKind;
using D = CDataFormatDlg;

constexpr ControlSpec kControls[] = {
    {-1, Kind::GroupBox, "Header and Terminator ", 7, 7, 250, 76},
    {-1, Kind::Static, "Headers", 14, 20, 140, 8},
    {D::kHeaders, Kind::Edit, "", 14, 30, 140, 12, ui::style::ReadOnly},
    {-1, Kind::Static, "Terminators", 14, 48, 140, 8},
    {D::kTerminators, Kind::Edit, "", 14, 58, 140, 12, ui::style::ReadOnly},
    {-1, Kind::Static, "Add character", 162, 20, 58, 8},
    {D::kHeaderAdd, Kind::ComboList, "", 162, 30, 54, 120},
    {D::kAddHeader, Kind::Button, "", 220, 29, 14, 14, 0, "list-add"},
    {D::kDeleteHeader, Kind::Button, "", 236, 29, 14, 14, 0, "list-remove"},
    {D::kTerminatorAdd, Kind::ComboList, "", 162, 58, 54, 120},
    {D::kAddTerminator, Kind::Button, "", 220, 57, 14, 14, 0, "list-add"},
    {D::kDeleteTerminator, Kind::Button, "", 236, 57, 14, 14, 0, "list-remove"},
    {-1, Kind::GroupBox, " Code Identifier ", 7, 88, 122, 32},
    {D::kCodeIdentifier, Kind::ComboList, "", 14, 101, 108, 80},
    {D::kIbmGroup, Kind::GroupBox, " IBM Devices", 135, 88, 122, 32},
    {D::kIbm, Kind::ComboList, "", 142, 101, 108, 80},
    {D::kDefault, Kind::Button, "Default", 7, 128, 50, 14, ui::style::Hidden},
    {ui::IDOK, Kind::Button, "OK", 153, 128, 50, 14, ui::style::Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 207, 128, 50, 14},
};

constexpr ui::DialogTemplate kTemplate{D::IDD, "DATA  FORMAT", 264, 149, kControls};

} // namespace

const ui::DialogTemplate& CDataFormatDlg::Template()
{
    return kTemplate;
}

CDataFormatDlg::CDataFormatDlg(QWidget* parent) : CParamDialog(kTemplate, parent)
{
    Connect(kAddHeader, ui::ControlEvent::Clicked, [this] {
        // Add needs the model's limit, so without a current model the button does nothing.
        if (CReaderModel* model = CurrentModel())
            Add(headers, kHeaderAdd, model->headerLimit);
    });
    Connect(kAddTerminator, ui::ControlEvent::Clicked, [this] {
        if (CReaderModel* model = CurrentModel())
            Add(terminators, kTerminatorAdd, model->terminatorLimit);
    });
    Connect(kDeleteHeader, ui::ControlEvent::Clicked, [this] {
        // The last character is removed from the copy and both edits are redrawn at once.
        headers.DeleteLast();
        ShowLists();
    });
    Connect(kDeleteTerminator, ui::ControlEvent::Clicked, [this] {
        terminators.DeleteLast();
        ShowLists();
    });
}

void CDataFormatDlg::OnShowWindow()
{
    CReaderModel* model = CurrentModel();
    // With no current model the controls and working copies stay as they were built.
    if (!model)
        return;
    model->ExchangeDataFormatControls(*this, 0);
    const int last = LastOfferedChar(model);
    FillCharCombo(*this, kHeaderAdd, last);
    FillCharCombo(*this, kTerminatorAdd, last);
    // The working copies start from the model's value lists; the buttons edit these copies and not
    // the model's lists.
    headers.SetCodes(model->headers.GetValueList());
    terminators.SetCodes(model->terminators.GetValueList());
}

void CDataFormatDlg::Add(CCharListEditor& list, int comboId, int limit)
{
    // The limit is checked before the selection. With a limit of 4 and four characters listed, the
    // warning appears even if nothing is selected; with three listed, the selected combo position
    // is appended as the new code.
    if (list.Count() >= limit) {
        ui::MessageBox("No more characters allowed", "Attention", ui::MsgIcon::Warning);
        return;
    }
    const int selected = GetCurSel(comboId);
    if (selected >= 0)
        list.Append(selected);
    // Both edits are redrawn even when nothing was selected and nothing was appended.
    ShowLists();
}

void CDataFormatDlg::ShowLists()
{
    headers.Show(*this, kHeaders);
    terminators.Show(*this, kTerminators);
}

void CDataFormatDlg::OnOK()
{
    CReaderModel* model = CurrentModel();
    // A refusal shows the same too-many-characters warning as Add and keeps the dialog open.
    if (model && !model->ExchangeDataFormatControls(*this, 1)) {
        ui::MessageBox("No more characters allowed", "Attention", ui::MsgIcon::Warning);
        return;
    }
    EndDialog(ui::IDOK);
}

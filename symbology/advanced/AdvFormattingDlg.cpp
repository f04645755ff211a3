/*
 * Builds the ADVANCED FORMATTING dialog from a static control table and lets the current reader
 * model exchange its controls. On show the model gets the last argument 0, and on OK it gets 1. A
 * false result from the OK exchange keeps the dialog open. Without a current model the controls
 * are not filled, and OK simply closes the dialog.
 */
#include "symbology/advanced/AdvFormattingDlg.h"

#include "model/readers/ReaderModel.h"

namespace {

using ui::ControlSpec;
using Kind = ui::ControlKind;
using D = CAdvFormattingDlg;

constexpr ControlSpec kControls[] = {
    {-1, Kind::GroupBox, " No Match Result ", 7, 7, 190, 34},
    {D::kNoMatch, Kind::ComboList, "", 14, 21, 176, 60},
    {-1, Kind::GroupBox, " Enabled - Disable Format ", 7, 46, 190, 70},
    {D::kFormat1, Kind::Check, "    Enable Format 1", 14, 60, 120, 10},
    {D::kFormat2, Kind::Check, "    Enable Format 2", 14, 74, 120, 10},
    {D::kFormat3, Kind::Check, "    Enable Format 3", 14, 88, 120, 10},
    {D::kFormat4, Kind::Check, "    Enable Format 4", 14, 102, 120, 10},
    {D::kDefault, Kind::Button, "Default", 7, 124, 50, 14, ui::style::Hidden},
    {ui::IDOK, Kind::Button, "OK", 93, 124, 50, 14, ui::style::Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 147, 124, 50, 14},
};

constexpr ui::DialogTemplate kTemplate{D::IDD, "ADVANCED FORMATTING", 204, 145, kControls};

} // namespace

const ui::DialogTemplate& CAdvFormattingDlg::Template()
{
    return kTemplate;
}

CAdvFormattingDlg::CAdvFormattingDlg(QWidget* parent) : CParamDialog(kTemplate, parent) {}

void CAdvFormattingDlg::OnShowWindow()
{
    if (CReaderModel* model = CurrentModel())
        model->ExchangeAdvancedFormattingControls(*this, 0, 0, 0);
}

void CAdvFormattingDlg::OnOK()
{
    CReaderModel* model = CurrentModel();
    // Only a failed OK exchange stops EndDialog; with no model, OK closes with nothing stored.
    if (model && !model->ExchangeAdvancedFormattingControls(*this, 0, 0, 1))
        return;
    EndDialog(ui::IDOK);
}

/*
 * Holds two dialogs that share one model exchange. CFieldAdjustmentDlg edits the settings common
 * to all codes and passes entry -1; CCodeFieldAdjustmentDlg edits one entry by its index. Both
 * fill their controls from the current model when shown (direction 0) and store them on OK
 * (direction 1). Only the per-entry dialog checks its number first and stays open when the model
 * refuses.
 */
#include "symbology/dialogs/FieldAdjustmentDlg.h"

#include "model/readers/ReaderModel.h"
#include "symbology/dialogs/IntegerField.h"

namespace {

using ui::ControlSpec;
using Kind = ui::ControlKind;
using F = CFieldAdjustmentDlg;
using E = CCodeFieldAdjustmentDlg;

constexpr ControlSpec kCommonControls[] = {
    {F::kIcon, Kind::Picture, "", 7, 7, 20, 20, 0, "format-justify-fill"},
    {-1, Kind::Static, "Field Adjustment Character", 34, 10, 106, 8},
    {F::kCharacter, Kind::ComboList, "", 144, 8, 150, 120},
    {-1, Kind::Static, "Code Length Transmission", 34, 28, 106, 8},
    {F::kCodeLengthTx, Kind::ComboList, "", 144, 26, 150, 60},
    {F::kDefault, Kind::Button, "Default", 7, 50, 50, 14, ui::style::Hidden},
    {ui::IDOK, Kind::Button, "OK", 190, 50, 50, 14, ui::style::Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 244, 50, 50, 14},
};

// The common settings and the per-entry settings each have their own template and IDD.
constexpr ui::DialogTemplate kCommonTemplate{F::IDD, "FIELD ADJUSTMENT", 301, 71, kCommonControls};

constexpr ControlSpec kEntryControls[] = {
    {E::kIcon, Kind::Picture, "", 7, 7, 20, 20, 0, "format-justify-fill"},
    {-1, Kind::Static, "Select the Code Type:", 34, 8, 150, 8},
    {E::kCodeType, Kind::ComboList, "", 34, 18, 150, 120},
    {-1, Kind::Static, "Select the Adjustment Type ", 34, 38, 150, 8},
    {E::kAdjustmentType, Kind::ComboList, "", 34, 48, 150, 60},
    {-1, Kind::Static, "Number of characters (1 to 32)", 34, 68, 150, 8},
    {E::kCharacters, Kind::Edit, "", 34, 78, 40, 12},
    {ui::IDOK, Kind::Button, "OK", 80, 100, 50, 14, ui::style::Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 134, 100, 50, 14},
};

constexpr ui::DialogTemplate kEntryTemplate{E::IDD, "Field Adjustment", 191, 121, kEntryControls};

} // namespace

const ui::DialogTemplate& CFieldAdjustmentDlg::Template()
{
    return kCommonTemplate;
}

CFieldAdjustmentDlg::CFieldAdjustmentDlg(QWidget* parent) : CParamDialog(kCommonTemplate, parent)
{
}

void CFieldAdjustmentDlg::OnShowWindow()
{
    // Entry -1 selects the common settings rather than a single code entry.
    if (CReaderModel* model = CurrentModel())
        model->ExchangeFieldAdjustmentControls(*this, -1, 0);
}

void CFieldAdjustmentDlg::OnOK()
{
    // The common dialog closes whatever the exchange returns.
    if (CReaderModel* model = CurrentModel())
        model->ExchangeFieldAdjustmentControls(*this, -1, 1);
    EndDialog(ui::IDOK);
}

const ui::DialogTemplate& CCodeFieldAdjustmentDlg::Template()
{
    return kEntryTemplate;
}

// The entry index is kept so that both the fill and the store address the same entry.
CCodeFieldAdjustmentDlg::CCodeFieldAdjustmentDlg(int fieldEntry, QWidget* parent)
    : CParamDialog(kEntryTemplate, parent), entry(fieldEntry)
{
}

void CCodeFieldAdjustmentDlg::OnShowWindow()
{
    if (CReaderModel* model = CurrentModel())
        model->ExchangeFieldAdjustmentControls(*this, entry, 0);
}

void CCodeFieldAdjustmentDlg::OnOK()
{
    // Checked before the store: a refused number never reaches the model or the change list.
    if (!CheckIntegerField(*this, kCharacters, kMinCharacters, kMaxCharacters))
        return;
    CReaderModel* model = CurrentModel();
    // With no current model, OK closes without storing; a refused exchange keeps the dialog open.
    if (model && !model->ExchangeFieldAdjustmentControls(*this, entry, 1))
        return;
    EndDialog(ui::IDOK);
}

/*
 * Implements the show and OK handling shared by the model group dialogs. Showing loads the current
 * model into the controls through the subclass's Exchange, then runs AfterLoad, so enable rules
 * see the loaded values. OK checks the enabled, visible integer fields and then stores through
 * Exchange. The dialog ends unless a field fails, there is no model and the subclass stays open,
 * or the subclass reads the store's answer and gets 0.
 */
#include "shell/dialogs/ModelParamDlg.h"

#include "model/readers/ReaderModel.h"
#include "symbology/dialogs/IntegerField.h"
#include "ui/MessageBox.h"

CModelParamDlg::CModelParamDlg(const ui::DialogTemplate& dialog, std::span<const IntegerFieldSpec> integerFields,
                               QWidget* parent)
    : CParamDialog(dialog, parent), integerFields_(integerFields)
{
}

bool CModelParamDlg::OnInitDialog()
{
    SetFlat(FlatDefault());
    return true;
}

bool CModelParamDlg::CheckIntegerFields()
{
    // A field the model greys out or hides is not the user's to fill.
    for (const IntegerFieldSpec& field : integerFields_)
        if (IsEnabled(field.id) && IsVisible(field.id)
            && !CheckIntegerField(*this, field.id, field.minimum, field.maximum))
            return false;
    return true;
}

void CModelParamDlg::OnShowWindow()
{
    if (CReaderModel* model = CurrentModel()) {
        Exchange(*model, 0);
        AfterLoad(*model);
    }
}

void CModelParamDlg::OnOK()
{
    CReaderModel* model = CurrentModel();
    if (!model) {
        if (ClosesWithoutModel())
            EndDialog(ui::IDOK);
        return;
    }
    if (!CheckIntegerFields())
        return;
    if (!Exchange(*model, 1) && UsesStoreAnswer()) {
        const RefusalMessage refusal = Refusal();
        // A refusal with no text still keeps the dialog open, only without a warning box.
        if (refusal.text)
            ui::MessageBox(refusal.text, refusal.caption, ui::MsgIcon::Warning);
        return;
    }
    EndDialog(ui::IDOK);
}

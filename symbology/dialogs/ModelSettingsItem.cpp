/*
 * Sends each list action to the current reader model. Select runs first so that m_index holds the
 * item's entry before the model fills, marks or edits; with no model, nothing is asked.
 */
#include "symbology/dialogs/ModelSettingsItem.h"

#include "symbology/dialogs/ParamDialog.h"
#include "ui/DialogResult.h"

void CModelSettingsItem::Show(ui::IListRows* list)
{
    CSettingsItem::Show(list);
    Select();
    if (CReaderModel* model = CParamDialog::CurrentModel())
        FillRows(*model);
}

void CModelSettingsItem::Mark(ui::IListRows*, int mode)
{
    Select();
    if (CReaderModel* model = CParamDialog::CurrentModel())
        MarkRows(*model, mode);
}

int CModelSettingsItem::Edit(ui::IListRows*)
{
    CReaderModel* model = CParamDialog::CurrentModel();
    if (!model)
        return ui::IDCANCEL;
    Select();
    return RunEditor(*model);
}

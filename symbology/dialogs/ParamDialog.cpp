/*
 * Gives the current model, and calls OnShowWindow after the base show handling on every show.
 */
#include "symbology/dialogs/ParamDialog.h"

#include "model/document/TVCConfigDoc.h"

CReaderModel* CParamDialog::CurrentModel()
{
    return g_pDocument ? g_pDocument->currentModel : nullptr;
}

void CParamDialog::showEvent(QShowEvent* event)
{
    TableDialog::showEvent(event);
    OnShowWindow();
}

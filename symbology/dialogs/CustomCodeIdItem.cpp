/*
 * Connects the custom code identifier item to the reader model's row methods. The editor ignores
 * the model it is given, because the dialog looks up the current model itself.
 */
#include "symbology/dialogs/CustomCodeIdItem.h"

#include "model/readers/ReaderModel.h"
#include "symbology/dialogs/CustomCodeIdDlg.h"

void CCustomCodeIdItem::FillRows(CReaderModel& model)
{
    model.FillCustomCodeIdRows(*this);
}

void CCustomCodeIdItem::MarkRows(CReaderModel& model, int mode)
{
    model.MarkCustomCodeIdRows(*this, mode);
}

int CCustomCodeIdItem::RunEditor(CReaderModel&)
{
    CCustomCodeIdDlg dialog;
    return dialog.DoModal();
}

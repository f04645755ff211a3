/*
 * Connects the data format item to the reader model's row methods. Its editor opens the DATA
 * FORMAT dialog, which looks up the current model itself.
 */
#include "symbology/dialogs/DataFormatItem.h"

#include "model/readers/ReaderModel.h"
#include "symbology/dialogs/DataFormatDlg.h"

void CDataFormatItem::FillRows(CReaderModel& model)
{
    model.FillDataFormatRows(*this);
}

void CDataFormatItem::MarkRows(CReaderModel& model, int mode)
{
    model.MarkDataFormatRows(*this, mode);
}

int CDataFormatItem::RunEditor(CReaderModel&)
{
    CDataFormatDlg dialog;
    return dialog.DoModal();
}

/*
 * Connects the character replacement item to the reader model's row methods and to its dialog.
 */
#include "symbology/dialogs/CharReplacementItem.h"

#include "model/readers/ReaderModel.h"
#include "symbology/dialogs/CharReplacementDlg.h"

void CCharReplacementItem::FillRows(CReaderModel& model)
{
    model.FillReplacementRows(*this);
}

void CCharReplacementItem::MarkRows(CReaderModel& model, int mode)
{
    model.MarkReplacementRows(*this, mode);
}

int CCharReplacementItem::RunEditor(CReaderModel&)
{
    // m_entry counts from 1 but the dialog's entry counts from 0, so item 1 opens entry 0.
    CCharReplacementDlg dialog(m_entry - 1);
    return dialog.DoModal();
}

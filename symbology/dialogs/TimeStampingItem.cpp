/*
 * Lists and marks a model's time-stamping rows, and opens the TIME STAMPING dialog, only when the
 * model is a radio gun. On any other model the editor answers IDCANCEL.
 */
#include "symbology/dialogs/TimeStampingItem.h"

#include "readers/VorskRadioGun.h"
#include "symbology/dialogs/TimeStampingDlg.h"
#include "ui/DialogResult.h"

void CTimeStampingItem::FillRows(CReaderModel& model)
{
    if (auto* gun = dynamic_cast<CVorskRadioGun*>(&model))
        gun->FillOperatingRows(*this);
}

void CTimeStampingItem::MarkRows(CReaderModel& model, int mode)
{
    if (auto* gun = dynamic_cast<CVorskRadioGun*>(&model))
        gun->MarkOperatingRows(*this, mode);
}

int CTimeStampingItem::RunEditor(CReaderModel& model)
{
    if (!dynamic_cast<CVorskRadioGun*>(&model))
        return ui::IDCANCEL;
    CTimeStampingDlg dialog;
    return dialog.DoModal();
}

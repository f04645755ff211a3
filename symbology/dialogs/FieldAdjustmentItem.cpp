/*
 * Decides which field-adjustment dialog opens for the current reader model, and passes row filling
 * and marking straight to the model. A negative entry opens the common dialog and any other entry
 * opens the per-entry dialog.
 */
#include "symbology/dialogs/FieldAdjustmentItem.h"

#include "model/readers/ReaderModel.h"
#include "symbology/dialogs/FieldAdjustmentDlg.h"
#include "ui/MessageBox.h"

namespace {

constexpr int kWedgeInterface = 2;
constexpr int kStandardReaderTypeCode = 1;

} // namespace

void CFieldAdjustmentItem::FillRows(CReaderModel& model)
{
    model.FillFieldAdjustmentRows(*this);
}

void CFieldAdjustmentItem::MarkRows(CReaderModel& model, int mode)
{
    model.MarkFieldAdjustmentRows(*this, mode);
}

int CFieldAdjustmentItem::RunEditor(CReaderModel& model)
{
    // A wedge interface (kind 2) or a Standard reader (type 1) only shows a warning and answers
    // IDCANCEL, without opening any dialog.
    if (model.GetInterfaceKind() == kWedgeInterface) {
        ui::MessageBox("Wedge interface is setted", "Message", ui::MsgIcon::Warning);
        return ui::IDCANCEL;
    }
    if (model.readerType == kStandardReaderTypeCode) {
        ui::MessageBox("This is a Standard Reader configuration", "Message", ui::MsgIcon::Warning);
        return ui::IDCANCEL;
    }
    if (m_entry < 0) {
        CFieldAdjustmentDlg dialog;
        return dialog.DoModal();
    }
    CCodeFieldAdjustmentDlg dialog(m_entry);
    return dialog.DoModal();
}

#include "symbology/dialogs/CodeSelectionItem.h"

#include "model/document/TVCConfigDoc.h"
#include "model/readers/ReaderModel.h"
#include "symbology/dialogs/CodeSelectionDlg.h"
#include "symbology/families/CodeSelectionSlot.h"
#include "ui/DialogResult.h"

#include <vector>

namespace {

// Family code the backup is built with: PDF417 on a PDF reader, else the empty family.
constexpr int kPdfFamilyCode = 16;
constexpr int kEmptyFamilyCode = 0;

// The document's change list as it stood, to be put back as it was.
struct ChangeListState {
    std::vector<CParamItem*> items;
    int hasChanges = 0;
    int inSync = 1;

    static ChangeListState Take()
    {
        if (!g_pDocument)
            return {};
        return {g_pDocument->changeList, g_pDocument->hasChanges, g_pDocument->inSync};
    }
    void Restore() const
    {
        if (!g_pDocument)
            return;
        g_pDocument->changeList = items;
        g_pDocument->hasChanges = hasChanges;
        g_pDocument->inSync = inSync;
    }
};

} // namespace

void CCodeSelectionItem::FillRows(CReaderModel& model)
{
    model.FillCodeSelectionRows(*this);
}

void CCodeSelectionItem::MarkRows(CReaderModel& model, int mode)
{
    model.MarkCodeSelectionRows(*this, mode);
}

int CCodeSelectionItem::RunEditor(CReaderModel& model)
{
    if (m_slotNumber < 1 || m_slotNumber > CReaderModel::kSlotCount)
        return ui::IDCANCEL;
    CCodeSelectionSlot& slot = model.codeSlots[m_slotNumber - 1];

    const ChangeListState changes = ChangeListState::Take();
    // Every family of the slot, not only the one current now: the dialog may switch families
    // and edit several before the user cancels.
    CCodeSelectionSlot backup;
    backup.BuildFamilies(model.classType, model.softwareRelease, model.pdfFlag,
                         model.pdfFlag ? kPdfFamilyCode : kEmptyFamilyCode);
    backup.SetSlotNumber(m_slotNumber);
    backup.CopyAllFrom(slot);

    CCodeSelectionDlg dialog(slot, model, m_slotNumber - 1);
    const int result = dialog.DoModal();
    if (result == ui::IDCANCEL) {
        slot.CopyAllFrom(backup);
        changes.Restore();
    }
    return result;
}

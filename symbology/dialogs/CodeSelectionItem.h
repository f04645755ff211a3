#pragma once

#include "symbology/dialogs/ModelSettingsItem.h"

// The settings-list item of a code-selection slot ("SLOT n", group codes 12 to 16): lists the
// slot's rows and opens the code selection dialog on the current model's slot. The dialog edits
// the slot in place; Cancel puts back the slot as it was, every family's values and the
// document's change list with it.
class CCodeSelectionItem : public CModelSettingsItem {
public:
    // Slot number 1 to 5, set by the view from the group code before each Show.
    int m_slotNumber = 1;

protected:
    void Select() override { m_index = m_slotNumber; }
    void FillRows(CReaderModel& model) override;
    void MarkRows(CReaderModel& model, int mode) override;
    int RunEditor(CReaderModel& model) override;
};

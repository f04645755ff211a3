#pragma once

#include "symbology/dialogs/ModelSettingsItem.h"

// The settings-list item of "FIELD ADJUSTMENT" (group code 20, entry -1) and of its nodes
// "FIELD 1" to "FIELD 10" (group codes 21 to 30, entries 0 to 9): their rows and the common or
// the per-entry dialog. A keyboard-wedge interface or the Standard reader opens neither.
class CFieldAdjustmentItem : public CModelSettingsItem {
public:
    // -1 the common settings, 0 to 9 an entry; set by the view from the group code.
    int m_entry = -1;

protected:
    void Select() override { m_index = m_entry; }
    void FillRows(CReaderModel& model) override;
    void MarkRows(CReaderModel& model, int mode) override;
    int RunEditor(CReaderModel& model) override;
};

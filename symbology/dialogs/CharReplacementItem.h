#pragma once

#include "symbology/dialogs/ModelSettingsItem.h"

// The settings-list item of "CHARACTER n" under character replacement (group codes 32 to 34):
// the entry's rows and the character replacement dialog of that entry.
class CCharReplacementItem : public CModelSettingsItem {
public:
    // 1 to 3, set by the view from the group code.
    int m_entry = 1;

protected:
    void Select() override { m_index = m_entry - 1; }
    void FillRows(CReaderModel& model) override;
    void MarkRows(CReaderModel& model, int mode) override;
    int RunEditor(CReaderModel& model) override;
};

#pragma once

#include "symbology/dialogs/ModelSettingsItem.h"

// The settings-list item of the advanced formats (group codes 39 to 71): format 0 the common
// settings, 1 to 4 a format with field -1 (the format) or 1 to 7 (its fields); format 0 opens the
// ADVANCED FORMATTING dialog, the others the wizard on their format.
class CAdvancedFormattingItem : public CModelSettingsItem {
public:
    int m_format = 0;
    int m_field = -1;

protected:
    void Select() override
    {
        m_index = m_format;
        m_subIndex = m_field;
    }
    void FillRows(CReaderModel& model) override;
    void MarkRows(CReaderModel& model, int mode) override;
    int RunEditor(CReaderModel& model) override;
};

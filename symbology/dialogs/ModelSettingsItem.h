#pragma once

#include "model/items/SettingsItem.h"

class CReaderModel;

// A settings-list item whose rows, marks and editor all come from the document's current
// reader model. Without a current model Show leaves the list empty, Mark marks nothing and
// Edit opens nothing (IDCANCEL).
class CModelSettingsItem : public CSettingsItem {
public:
    void Show(ui::IListRows* list) override;
    void Mark(ui::IListRows* list, int mode) override;
    int Edit(ui::IListRows* list) override;

protected:
    // Copies the item's own selection (entry, slot) into m_index before the model is asked.
    virtual void Select() {}
    virtual void FillRows(CReaderModel& model) = 0;
    virtual void MarkRows(CReaderModel& model, int mode) = 0;
    // Runs the group's editor modally; its result.
    virtual int RunEditor(CReaderModel& model) = 0;
};

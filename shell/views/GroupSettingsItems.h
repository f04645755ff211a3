#pragma once

#include "model/items/SettingsItem.h"
#include "symbology/dialogs/ModelSettingsItem.h"

#include <memory>

class CReaderModel;

// The settings-list items of the group tree, made from one table of group code and device type:
// which model operations fill and mark a group's rows and which editor opens on a double-click.
namespace groupitems {

using FillRows = void (*)(CReaderModel& model, CSettingsItem& item);
using MarkRows = void (*)(CReaderModel& model, CSettingsItem& item, int mode);
// Runs the group's editor modally; its result.
using RunEditor = int (*)(CReaderModel& model);

} // namespace groupitems

// An item whose rows, marks and editor are the operations of its table row. No mark operation:
// no marks; no editor: a double-click opens nothing.
class CTableSettingsItem : public CModelSettingsItem {
public:
    CTableSettingsItem(groupitems::FillRows fill, groupitems::MarkRows mark, groupitems::RunEditor edit)
        : fill_(fill), mark_(mark), edit_(edit)
    {
    }

protected:
    void FillRows(CReaderModel& model) override;
    void MarkRows(CReaderModel& model, int mode) override;
    int RunEditor(CReaderModel& model) override;

private:
    groupitems::FillRows fill_;
    groupitems::MarkRows mark_;
    groupitems::RunEditor edit_;
};

// A plain registry group: its members as rows, the selected one edited alone in the value
// editor. No row selected (or a row without a member): nothing opens.
class CGroupItem : public CModelSettingsItem {
public:
    explicit CGroupItem(int group) : m_group(group) {}

    int Edit(ui::IListRows* list) override;

    int m_group;

protected:
    void FillRows(CReaderModel& model) override;
    void MarkRows(CReaderModel& model, int mode) override;
    int RunEditor(CReaderModel& model) override;

private:
    int selected_ = -1;
};

// The item of a tree node's group code for a model of that device type; a plain item with an
// empty list for codes without one.
std::unique_ptr<CSettingsItem> CreateSettingsItem(int groupCode, int deviceType);

// Whether an edit that did not end with IDCANCEL changes the tree (the advanced formats and the
// first field of each).
bool EditRebuildsTree(int groupCode);

#pragma once

#include "ui/ListRows.h"

#include <functional>
#include <string>

namespace ui {

// What a user's action on a control tells the dialog.
enum class ControlEvent {
    Clicked,       // button, check box, radio button
    TextChanged,   // edit, or the edit field of a combo box
    SelChanged,    // combo box, list box, list view
    DoubleClicked, // list box, list view
};

// The controls of a dialog, found by integer id. Text is Windows-1252 bytes.
//
// An id the dialog does not have is a silent no-op: setters do nothing,
// getters give "", -1 (indexes, selections) or 0 (counts, states, data).
//
// Notification rule: a change made through this interface never fires the
// handlers connected with Connect; only the user's own actions do.
class IDialogControls {
public:
    virtual ~IDialogControls() = default;

    virtual bool Has(int id) const = 0;

    // Window text: edit, static, button, group box, combo box (the edit
    // field, or the selected entry of a drop-down list).
    virtual std::string GetText(int id) const = 0;
    virtual void SetText(int id, const std::string& text) = 0;

    // Check boxes and radio buttons: 0 unchecked, 1 checked, 2 indeterminate.
    virtual int GetCheck(int id) const = 0;
    virtual void SetCheck(int id, int state) = 0;

    // Combo boxes and list boxes. Indexes are 0-based.
    virtual void ResetContent(int id) = 0;
    // Adds an entry (in sorted place for sorted boxes); returns its index or -1.
    virtual int AddString(int id, const std::string& text) = 0;
    // Inserts at index (-1: at the end); returns its index or -1.
    virtual int InsertString(int id, int index, const std::string& text) = 0;
    // Deletes an entry; returns the entries left, -1 when there is no such entry.
    virtual int DeleteString(int id, int index) = 0;
    virtual int GetCount(int id) const = 0;
    virtual std::string GetItemText(int id, int index) const = 0;
    // Selected entry, -1 none; SetCurSel(-1) clears. Returns the index set or -1.
    virtual int GetCurSel(int id) const = 0;
    virtual int SetCurSel(int id, int index) = 0;
    virtual ItemData GetItemData(int id, int index) const = 0;
    virtual void SetItemData(int id, int index, ItemData data) = 0;
    // Multiple-selection list boxes: one entry's selection; index -1 = all.
    virtual bool GetSel(int id, int index) const = 0;
    virtual void SetSel(int id, int index, bool selected) = 0;

    virtual void Enable(int id, bool enable) = 0;
    virtual bool IsEnabled(int id) const = 0;
    virtual void Show(int id, bool show) = 0;
    virtual bool IsVisible(int id) const = 0;

    // The list view control with that id, null when there is none.
    virtual IListRows* ListRows(int id) = 0;

    // Handler of the user's action on a control (one per id and event; a
    // later call replaces it, an empty function removes it).
    virtual void Connect(int id, ControlEvent event, std::function<void()> handler) = 0;

    // Radio group of count buttons at firstId, firstId+1, ...: the offset of
    // the first checked button, -1 when none is.
    int GetRadio(int firstId, int count) const;
    // Checks the button at firstId + index and unchecks the others of the
    // group; an index outside the group unchecks them all.
    void SetRadio(int firstId, int count, int index);
};

} // namespace ui

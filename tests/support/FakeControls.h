#pragma once

#include "tests/support/FakeListRows.h"
#include "ui/DialogControls.h"
#include "ui/DialogTemplate.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test {

// In-memory controls of a dialog, for testing code that exchanges values
// through the controls seam without Qt. Built from a dialog's own table, or
// control by control. Calls through the seam never fire handlers; the User...
// operations play the user and do (and, like a user, cannot act on a
// disabled or hidden control).
class FakeControls : public ui::IDialogControls {
public:
    FakeControls() = default;
    explicit FakeControls(const ui::DialogTemplate& dialog);

    // Adds a control; radios added one after another form a group, a radio
    // with ui::style::Group starts a new one.
    void Add(int id, ui::ControlKind kind, const std::string& text = {}, unsigned flags = 0);

    // The user's actions; false when the control cannot take it.
    bool UserType(int id, const std::string& text);  // edit, editable combo
    bool UserClick(int id);                          // button, check box, radio
    bool UserSelect(int id, int index);              // combo box, list box, list view row
    bool UserSetSel(int id, int index, bool selected); // multiple-selection list box
    bool UserDoubleClick(int id);                    // list box, list view

    ui::ControlKind Kind(int id) const;
    std::vector<std::string> Items(int id) const;
    bool HasHandler(int id, ui::ControlEvent event) const;
    test::FakeListRows* ListView(int id);
    // Every changing call made through the seam, as "SetText(1540, \"12\")".
    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    bool Has(int id) const override;
    std::string GetText(int id) const override;
    void SetText(int id, const std::string& text) override;
    int GetCheck(int id) const override;
    void SetCheck(int id, int state) override;
    void ResetContent(int id) override;
    int AddString(int id, const std::string& text) override;
    int InsertString(int id, int index, const std::string& text) override;
    int DeleteString(int id, int index) override;
    int GetCount(int id) const override;
    std::string GetItemText(int id, int index) const override;
    int GetCurSel(int id) const override;
    int SetCurSel(int id, int index) override;
    ui::ItemData GetItemData(int id, int index) const override;
    void SetItemData(int id, int index, ui::ItemData data) override;
    bool GetSel(int id, int index) const override;
    void SetSel(int id, int index, bool selected) override;
    void Enable(int id, bool enable) override;
    bool IsEnabled(int id) const override;
    void Show(int id, bool show) override;
    bool IsVisible(int id) const override;
    ui::IListRows* ListRows(int id) override;
    void Connect(int id, ui::ControlEvent event, std::function<void()> handler) override;

private:
    struct Entry {
        std::string text;
        ui::ItemData data = 0;
        bool selected = false;
    };
    struct Control {
        ui::ControlKind kind;
        unsigned flags = 0;
        std::string text;
        int check = 0;
        std::vector<Entry> entries;
        int current = -1;
        bool enabled = true;
        bool visible = true;
        std::unique_ptr<FakeListRows> rows;
    };

    Control* Find(int id);
    const Control* Find(int id) const;
    Control* FindBox(int id); // combo box or list box
    const Control* FindBox(int id) const;
    Control* Usable(int id);
    void Fire(int id, ui::ControlEvent event);
    void Log(const std::string& call);
    std::vector<int> GroupOf(int id) const;

    std::map<int, Control> controls_;
    std::vector<ui::ControlSpec> order_; // for the radio groups
    std::map<std::pair<int, ui::ControlEvent>, std::function<void()>> handlers_;
    std::vector<std::string> calls_;
};

} // namespace test

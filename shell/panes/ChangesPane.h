#pragma once

#include "shell/panes/ChildPane.h"

#include <string>
#include <vector>

// The report of changed parameters: one row per entry of the document's change list with its
// device and current value. A right click offers "Undo change" and "Show target".
class CChangesPane : public CChildPane {
    Q_OBJECT
public:
    enum { IDD = 316 };
    static constexpr int kList = 2052;
    static constexpr int kUndoCommand = 65535;
    static constexpr int kShowTargetCommand = 32865;

    static const ui::DialogTemplate& Template();

    explicit CChangesPane(QWidget* parent = nullptr);

    void ClosePane() override;
    bool CanClosePane() override { return true; }

    void Refill();
    void AddRow(const std::string& description, const std::string& oldValue, const std::string& newValue);
    int GetSelectedRow() const;

    struct MenuEntry {
        const char* text; // null: a separator
        int command;
    };
    // The right-click menu: empty without a selected row.
    std::vector<MenuEntry> ContextMenu() const;
    void OnCommand(int command);

protected:
    bool OnInitDialog() override;
    void Layout(const QSize& size) override;
    void OnShowChanged(bool shown) override;

private:
    void ShowContextMenu(const QPoint& at);

    int m_rows = 0;
    QSize m_margin;
};

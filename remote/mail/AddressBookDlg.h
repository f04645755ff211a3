#pragma once

#include "engines/addressbook/AddressBook.h"
#include "ui/qt/TableDialog.h"

#include <string>
#include <vector>

class CContactDlg;

// The "Address Book" dialog: lists the contacts of "AddressBook.adb" and adds,
// removes and opens them. The list is refilled from the file after every change,
// so it always shows what the file holds.
class CAddressBookDlg : public ui::qt::TableDialog {
    Q_OBJECT
public:
    enum { IDD = 319 };
    static constexpr int kList = 2078;
    static constexpr int kAdd = 2160;
    static constexpr int kRemove = 1614;
    static constexpr int kDetails = 1623;
    // Commands of the list's context menu.
    static constexpr int kMenuAdd = 65535;
    static constexpr int kMenuDelete = 32872;
    static constexpr int kMenuDetails = 32873;

    struct MenuEntry {
        int id; // 0: a separator
        const char* text;
        bool operator==(const MenuEntry& other) const;
    };

    static const ui::DialogTemplate& Template();
    // The entries of the list's context menu.
    static std::vector<MenuEntry> ContextMenu(bool rowSelected);

    explicit CAddressBookDlg(QWidget* parent = nullptr);

    // The commands, as the buttons and the context menu run them.
    void OnAdd();
    void OnRemove();
    void OnDetails();
    void RunCommand(int id);

protected:
    bool OnInitDialog() override;
    // Runs the contact dialog modally (tests drive it instead).
    virtual int RunContactDlg(CContactDlg& dlg);

private:
    void Fill();
    void UpdateButtons();
    void ShowContextMenu(const QPoint& where);
    int SelectedRow();

    AddressBook book;
};

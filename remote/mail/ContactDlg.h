#pragma once

#include "ui/qt/TableDialog.h"

class AddressBook;
class Contact;

// Shows, edits or adds one contact of the address book. Only Apply writes to the
// book; OK and Cancel close the dialog.
class CContactDlg : public ui::qt::TableDialog {
    Q_OBJECT
public:
    enum { IDD = 317 };
    enum Mode { Edit = 0, Add = 1, View = 2 };
    static constexpr int kName = 1002;
    static constexpr int kAddress = 1003;
    static constexpr int kTelephone = 1004;
    static constexpr int kCompany = 1005;
    static constexpr int kInternet = 1006;
    static constexpr int kEMail = 1007;
    static constexpr int kMachineAddress = 1008;
    static constexpr int kApply = 3;

    // The table the dialog is built from.
    static const ui::DialogTemplate& Template();

    // contact is the caller's; index its 1-based place in book (edit and view).
    CContactDlg(Contact& contact, unsigned index, AddressBook& book, int mode, QWidget* parent = nullptr);

    unsigned GetIndex() const { return index; }

protected:
    bool OnInitDialog() override;

private:
    void OnApply();
    void LoadFields();
    void ClearFields();

    Contact& contact;
    unsigned index;
    AddressBook& book;
    int mode;
};

#pragma once

#include "engines/addressbook/AddressBook.h"
#include "remote/pages/RemoteWizardPage.h"
#include "ui/DialogResult.h"

class CContactDlg;

// "CHOOSE REMOTE ...": how to reach the remote installation (peer to peer, through a web
// server, or one chosen from the naming service's server list) and the address-book contact
// whose addresses are used, unless the addresses are typed on the next page.
class CChooseLoc : public CRemoteWizardPage {
    Q_OBJECT
public:
    enum { IDD = 303 };
    static const ui::DialogTemplate& Template();
    // Radio buttons of location kinds 0, 1 and 2.
    static constexpr int kPeerRadio = 2172;
    static constexpr int kWebRadio = 2173;
    static constexpr int kListRadio = 1549;
    static constexpr int kPeerLabel = 2181;
    static constexpr int kWebLabel = 2182;
    static constexpr int kListLabel = 2183;
    static constexpr int kAdvancedLabel = 2184;
    static constexpr int kAdvancedCheck = 2081;
    static constexpr int kContactCombo = 2080;
    static constexpr int kContactButton = 2079;

    CChooseLoc();

    // The radio group's value, -1 when none is set.
    int GetLocationKind() const;
    void SetLocationKind(int kind);
    int GetAdvanced() const { return advanced; }
    bool HasContacts() const { return GetCount(kContactCombo) > 0; }

protected:
    bool OnInitDialog() override;
    void OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;
    // Shows the contact modally (tests drive it instead).
    virtual int RunContactDlg(CContactDlg& dlg);

private:
    void OnKindChosen();
    void OnAdvancedClicked();
    void OnContactDetails();
    int BackFlag() const { return connectionWizard ? ui::PSWIZB_BACK : 0; }
    // The addresses of the contact chosen in the drop-down; false when none is chosen.
    bool ContactAddresses(std::string& machine, std::string& internet);

    AddressBook book;
    int bookLoaded = 0;
    int locationKind = -1;
    int advanced = 0;
};

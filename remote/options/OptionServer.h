#pragma once

#include "ui/qt/PropertyPage.h"

#include <string>

// "Server properties": the remote-service switches and names of "Remoting.cfg". OK
// writes them and brings the running program's states in line at once.
class COptionServer : public ui::qt::PropertyPage {
    Q_OBJECT
public:
    enum { IDD = 417 };
    static constexpr int kRegistering = 2174;
    static constexpr int kAlias = 2175;
    static constexpr int kWebServer = 2176;
    static constexpr int kRemoting = 2177;
    static constexpr int kMailing = 2178;

    static const ui::DialogTemplate& Template();

    explicit COptionServer(QWidget* parent = nullptr);

    // Set by the sheet once it has shown: from then on the page refuses to become
    // active while the program is listening.
    void SetSheetReady() { sheetReady = true; }

protected:
    bool OnInitDialog() override;
    void OnSetActive() override;
    void OnOK() override;

private:
    void ApplyEnableRule();

    std::string path;
    bool sheetReady = false;
    bool opened = false; // the user could edit the page
};

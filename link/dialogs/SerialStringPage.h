#pragma once

#include "ui/qt/PropertyPage.h"

#include <string>

// Last page of the write wizard: the outcome of the write and the commands that were sent.
class CSerialStringPage : public ui::qt::PropertyPage {
    Q_OBJECT
public:
    enum { IDD = 226 };
    // The table the dialog is built from (listed in the dialog registry).
    static const ui::DialogTemplate& Template();
    static constexpr int kTextEdit = 1733;

    CSerialStringPage();

    const std::string& ShownText() const { return text; }

protected:
    void OnSetActive() override;
    int OnWizardBack() override;

private:
    std::string text;
};

#pragma once

#include "ui/qt/TableDialog.h"

class CAnimatedTextPanel;

// "About ...": the product's name and version on an animated gradient panel that covers
// the dialog; a click on the panel plays the animation again.
class CAboutDlg : public ui::qt::TableDialog {
    Q_OBJECT
public:
    enum { IDD = 100 };
    static constexpr int kPanel = 2186;
    static constexpr int kIcon = 128;

    static const ui::DialogTemplate& Template();

    explicit CAboutDlg(QWidget* parent = nullptr);

    CAnimatedTextPanel& Panel() { return *panel; }

protected:
    bool OnInitDialog() override;

private:
    CAnimatedTextPanel* panel;
};

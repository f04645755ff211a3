#pragma once

#include "ui/qt/TableDialog.h"

// "About Fendrix": the program's icon, name, version and date, and OK.
class CUpgradeAboutDlg : public ui::qt::TableDialog {
    Q_OBJECT
public:
    enum { IDD = 100 };
    static constexpr int kIcon = 128;
    static constexpr int kText = 1000;
    static const ui::DialogTemplate& Template();

    explicit CUpgradeAboutDlg(QWidget* parent = nullptr);
};

#pragma once

#include "ui/qt/TableDialog.h"

// The picture shown while the program starts: no caption, no buttons, no behaviour.
class CSplashDlg : public ui::qt::TableDialog {
    Q_OBJECT
public:
    enum { IDD = 255 };
    static constexpr int kPicture = 2229;

    static const ui::DialogTemplate& Template();

    explicit CSplashDlg(QWidget* parent = nullptr);
};

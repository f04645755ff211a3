#pragma once

#include "symbology/dialogs/ParamDialog.h"

// "ADVANCED FORMATTING": what the reader does when no format matches, and which of the four
// advanced formats are enabled.
class CAdvFormattingDlg : public CParamDialog {
    Q_OBJECT
public:
    enum { IDD = 181 };
    static constexpr int kNoMatch = 2135;
    static constexpr int kFormat1 = 2133;
    static constexpr int kFormat2 = 2134;
    static constexpr int kFormat3 = 1606;
    static constexpr int kFormat4 = 1607;
    static constexpr int kDefault = 1643;

    static const ui::DialogTemplate& Template();

    explicit CAdvFormattingDlg(QWidget* parent = nullptr);

protected:
    void OnShowWindow() override;
    void OnOK() override;
};

#pragma once

#include "symbology/dialogs/ParamDialog.h"

// "CHARACTER REPLACEMENT": one replacement entry, on or off, the code it applies to, the
// character it replaces and the one put in its place.
class CCharReplacementDlg : public CParamDialog {
    Q_OBJECT
public:
    enum { IDD = 211 };
    static constexpr int kEnable = 2121;
    static constexpr int kCode = 2122;
    static constexpr int kReplaced = 2123;
    static constexpr int kReplacing = 2124;
    static constexpr int kDefault = 1546;
    static constexpr int kIcon = 261;

    static const ui::DialogTemplate& Template();

    // entry: the replacement entry the settings item passes (0 and up).
    explicit CCharReplacementDlg(int entry, QWidget* parent = nullptr);

protected:
    void OnShowWindow() override;
    void OnOK() override;

private:
    void ApplyEnableRule();

    int entry;
};

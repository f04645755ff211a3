#pragma once

#include "symbology/dialogs/ParamDialog.h"

class CVorskRadioGun;

// "TIME STAMPING": the date and time a radio gun adds to its data, and the delimiter after it.
// Works on the current model when it is a radio gun; on any other model it loads and stores
// nothing.
class CTimeStampingDlg : public CParamDialog {
    Q_OBJECT
public:
    enum { IDD = 494 };
    static constexpr int kFormat = 1997;
    static constexpr int kDelimiterOn = 1951;
    static constexpr int kDelimiter = 1998;

    static const ui::DialogTemplate& Template();

    explicit CTimeStampingDlg(QWidget* parent = nullptr);

    // The current model as a radio gun; null when it is none.
    static CVorskRadioGun* CurrentGun();

protected:
    void OnShowWindow() override;
    void OnOK() override;

private:
    void ApplyEnableRule();
};

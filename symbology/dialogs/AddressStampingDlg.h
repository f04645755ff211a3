#pragma once

#include "symbology/dialogs/ParamDialog.h"

// "Address Stamping": whether a radio gun and its cradle add their address to the data, and
// with which delimiter.
class CAddressStampingDlg : public CParamDialog {
    Q_OBJECT
public:
    enum { IDD = 493 };
    static constexpr int kGunStamping = 2077;
    static constexpr int kGunDelimiter = 2078;
    static constexpr int kGunCharLabel = 1940;
    static constexpr int kGunChar = 1938;
    static constexpr int kCradleStamping = 2079;
    static constexpr int kCradleDelimiter = 2080;
    static constexpr int kCradleCharLabel = 1941;
    static constexpr int kCradleChar = 1939;

    static const ui::DialogTemplate& Template();

    explicit CAddressStampingDlg(QWidget* parent = nullptr);

protected:
    void OnShowWindow() override;
    void OnOK() override;

private:
    void ApplyEnableRules();
};

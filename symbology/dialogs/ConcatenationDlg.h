#pragma once

#include "symbology/dialogs/ParamDialog.h"

// "CONCATENATION": two codes read one after the other sent as one, with their identifiers,
// lengths, the identifier of the result and what goes out when the second does not come in
// time.
class CConcatenationDlg : public CParamDialog {
    Q_OBJECT
public:
    enum { IDD = 185 };
    static constexpr int kEnabled = 2132;
    static constexpr int kCode1 = 2125;
    static constexpr int kCode2 = 1580;
    static constexpr int kUseCode1Id = 2130; // radio group with 2131
    static constexpr int kUseCode2Id = 2131;
    static constexpr int kLength1 = 2126;
    static constexpr int kLength2 = 2127;
    static constexpr int kTimeout = 2128;
    static constexpr int kAfterTimeout = 2129;
    static constexpr int kDefault = 1546;
    static constexpr int kIcon = 358;

    static const ui::DialogTemplate& Template();

    explicit CConcatenationDlg(QWidget* parent = nullptr);

protected:
    void OnShowWindow() override;
    void OnOK() override;

private:
    void ApplyEnableRule();
};

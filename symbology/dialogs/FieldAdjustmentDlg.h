#pragma once

#include "symbology/dialogs/ParamDialog.h"

// "FIELD ADJUSTMENT": the settings every field adjustment entry shares, the fill character and
// how the code length is transmitted.
class CFieldAdjustmentDlg : public CParamDialog {
    Q_OBJECT
public:
    enum { IDD = 182 };
    static constexpr int kCharacter = 1400;
    static constexpr int kCodeLengthTx = 2024;
    static constexpr int kDefault = 1546;
    static constexpr int kIcon = 355;

    static const ui::DialogTemplate& Template();

    explicit CFieldAdjustmentDlg(QWidget* parent = nullptr);

protected:
    void OnShowWindow() override;
    void OnOK() override;
};

// "Field Adjustment": one of the ten entries, the code type it applies to, what it does and
// how many characters.
class CCodeFieldAdjustmentDlg : public CParamDialog {
    Q_OBJECT
public:
    enum { IDD = 352 };
    static constexpr int kCodeType = 1996;
    static constexpr int kAdjustmentType = 2022;
    static constexpr int kCharacters = 2101;
    static constexpr int kIcon = 355;
    static constexpr int kMinCharacters = 1;
    static constexpr int kMaxCharacters = 32;

    static const ui::DialogTemplate& Template();

    // entry 0 to 9.
    explicit CCodeFieldAdjustmentDlg(int entry, QWidget* parent = nullptr);

protected:
    void OnShowWindow() override;
    void OnOK() override;

private:
    int entry;
};

#pragma once

#include "symbology/dialogs/ParamDialog.h"

// "CUSTOM CODE IDENTIFIER": the one or two identifier characters sent before each code type.
// The model lists one row per code of its code-identifier table with the pair as the row's
// item data (first identifier in bits 0-7, second in bits 8-15); the two combo boxes change
// the selected row's pair, and OK gives the rows back to the model.
class CCustomCodeIdDlg : public CParamDialog {
    Q_OBJECT
public:
    enum { IDD = 145 };
    static constexpr int kList = 2161;
    static constexpr int kFirst = 1173;
    static constexpr int kSecond = 1174;
    static constexpr int kDefault = 1168;
    // Combo positions beyond the characters 0 to 127.
    static constexpr int kDisabledPosition = 128;
    static constexpr int kCodeLengthPosition = 129;

    static const ui::DialogTemplate& Template();

    explicit CCustomCodeIdDlg(QWidget* parent = nullptr);

    // Columns 1 and 2 of the row: the names of its two identifiers.
    void RedrawIdRow(int row, int first, int second);

protected:
    bool OnInitDialog() override;
    void OnShowWindow() override;
    void OnOK() override;

private:
    // The list's three columns, as parts of the list's width.
    static void SetUpColumns(ui::qt::ControlTable& dialog);

    void OnRowSelected();
    // Position of the combo box that chooses the value (0 first, 1 second identifier).
    void OnIdChosen(int which);
};

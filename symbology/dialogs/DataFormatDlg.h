#pragma once

#include "symbology/dialogs/CharListEditor.h"
#include "symbology/dialogs/ParamDialog.h"

// "DATA  FORMAT": the header and terminator characters around every decoded code, the code
// identifier mode and, where the model has it, the IBM data formatting. The two character lists
// are edited on working copies with add and delete-last buttons; OK gives them to the model.
class CDataFormatDlg : public CParamDialog {
    Q_OBJECT
public:
    enum { IDD = 144 };
    static constexpr int kHeaders = 1931;
    static constexpr int kTerminators = 1933;
    static constexpr int kHeaderAdd = 1937;     // character to add to the headers
    static constexpr int kTerminatorAdd = 1580; // character to add to the terminators
    static constexpr int kAddHeader = 1941;
    static constexpr int kDeleteHeader = 1935;
    static constexpr int kAddTerminator = 1942;
    static constexpr int kDeleteTerminator = 1939;
    static constexpr int kCodeIdentifier = 1996;
    static constexpr int kIbmGroup = 1137;
    static constexpr int kIbm = 1997;
    static constexpr int kDefault = 1143;

    static const ui::DialogTemplate& Template();

    explicit CDataFormatDlg(QWidget* parent = nullptr);

protected:
    void OnShowWindow() override;
    void OnOK() override;

private:
    void Add(CCharListEditor& list, int comboId, int limit);
    void ShowLists();

    CCharListEditor headers;
    CCharListEditor terminators;
};

#pragma once

#include "symbology/dialogs/ParamDialog.h"

class CCodeSelectionSlot;
class CReaderModel;

// "Code Selection for SLOT n": edits one code-selection slot of a reader model in place. The
// slot fills the controls of the family it holds and takes every change at once; OK stores the
// remaining values and refuses invalid ones. Undoing a Cancel is the caller's (the settings
// item keeps a backup).
class CCodeSelectionDlg : public CParamDialog {
    Q_OBJECT
public:
    enum { IDD = 233 };
    static constexpr int kIcon = 264;

    static const ui::DialogTemplate& Template();

    // slotIndex 0 to 4 (slot number - 1).
    CCodeSelectionDlg(CCodeSelectionSlot& slot, CReaderModel& model, int slotIndex, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnShowWindow() override;
    void OnOK() override;

private:
    void EnableGsCharacter();

    CCodeSelectionSlot& slot;
    CReaderModel& model;
    int slotIndex;
    int minLength = 1;
    int maxLength = 1;
};

#pragma once

#include "symbology/dialogs/ParamDialog.h"

#include <span>
#include <string>

class CReaderModel;

// An edit the dialog framework reads as an integer within a range.
struct IntegerFieldSpec {
    int id;
    int minimum, maximum;
};

// What a refused store tells the user: text and caption of a warning box; no text, no box.
struct RefusalMessage {
    const char* text = nullptr;
    const char* caption = "Attention";
};

// Base of the group dialogs that the current reader model loads each time they are shown and
// stores on OK. OK checks the dialog's integer fields first, so a refused text never reaches the
// model; a store the model refuses keeps the dialog open with its message. Cancel stores
// nothing.
class CModelParamDlg : public CParamDialog {
    Q_OBJECT
public:
    CModelParamDlg(const ui::DialogTemplate& dialog, std::span<const IntegerFieldSpec> integerFields,
                   QWidget* parent = nullptr);

    // The dialog's integer fields that are enabled and shown hold integers in their ranges;
    // else the framework's message for the first that does not, and false.
    bool CheckIntegerFields();

protected:
    // Moves the group's items between the controls and the model (save 0 load, 1 store).
    virtual int Exchange(CReaderModel& model, int save) = 0;
    // After each load: the dialog's own enable rules.
    virtual void AfterLoad(CReaderModel& /*model*/) {}
    // Dialogs whose model answers a store: a 0 keeps them open with this message. The others
    // close whatever the store answers (their fields are checked before it).
    virtual bool UsesStoreAnswer() const { return false; }
    virtual RefusalMessage Refusal() const { return {}; }
    // OK without a current model: close as the framework does (true) or stay open (false).
    virtual bool ClosesWithoutModel() const { return true; }

    void OnShowWindow() override;
    void OnOK() override;
    // Copies the application's flat setting into the hover controls.
    bool OnInitDialog() override;

private:
    std::span<const IntegerFieldSpec> integerFields_;
};

#pragma once

#include "ui/qt/TableDialog.h"

class CReaderModel;

// Base of the parameter dialogs: they hold no values of their own. The current reader model
// loads the controls each time the dialog is shown (OnShowWindow) and the dialog asks it to
// store them on OK.
class CParamDialog : public ui::qt::TableDialog {
    Q_OBJECT
public:
    using TableDialog::TableDialog;

    // The document's current reader model; null without a document or a model.
    static CReaderModel* CurrentModel();

protected:
    // Each time the dialog becomes visible, after its initialisation.
    virtual void OnShowWindow() {}
    void showEvent(QShowEvent* event) override;
};

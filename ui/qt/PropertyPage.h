#pragma once

#include "ui/qt/ControlTable.h"

#include <QWidget>

namespace ui::qt {

class PropertySheet;

// One page of a property sheet or wizard, built from its table and known to
// the sheet by its dialog id. The sheet calls the handlers below.
class PropertyPage : public QWidget, public ControlTable {
    Q_OBJECT
public:
    explicit PropertyPage(const DialogTemplate& dialog, QWidget* parent = nullptr);

    int DialogId() const { return dialogId_; }
    QString Title() const { return title_; }
    // The sheet the page was added to; null before.
    PropertySheet* Sheet() const { return sheet_; }
    bool IsInitialised() const { return initialised_; }

protected:
    friend class PropertySheet;

    // Runs once, when the page is first activated, before OnSetActive.
    virtual bool OnInitDialog() { return true; }
    // Each time the page becomes the active one.
    virtual void OnSetActive() {}
    // Before another page is activated (and before OK); false keeps this page.
    virtual bool OnKillActive() { return true; }
    // Wizard: the dialog id of the page to go to; 0 the next (previous) page
    // in the sheet's order, -1 stays on this page.
    virtual int OnWizardNext() { return 0; }
    virtual int OnWizardBack() { return 0; }
    // Wizard: true lets Finish close the wizard.
    virtual bool OnWizardFinish() { return true; }
    // Property sheet OK, for each page that was initialised; false keeps
    // the sheet open on this page.
    virtual bool OnApply()
    {
        OnOK();
        return true;
    }
    virtual void OnOK() {}
    // Cancel: false keeps the sheet open. OnCancel then runs for each page
    // that was initialised.
    virtual bool OnQueryCancel() { return true; }
    virtual void OnCancel() {}

private:
    void Activate();

    int dialogId_;
    QString title_;
    PropertySheet* sheet_ = nullptr;
    bool initialised_ = false;
};

} // namespace ui::qt

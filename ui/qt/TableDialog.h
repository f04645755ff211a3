#pragma once

#include "ui/DialogResult.h"
#include "ui/qt/ControlTable.h"

#include <QDialog>

#include <string>

namespace ui::qt {

// A dialog built from its table of controls, reached through the controls
// seam. The buttons with ids 1 (OK) and 2 (Cancel) call OnOK and OnCancel,
// and so do Enter on the default button and Escape or the close box; the
// dialog closes only when they call EndDialog. OnInitDialog runs once, before
// the dialog first shows.
class TableDialog : public QDialog, public ControlTable {
    Q_OBJECT
public:
    explicit TableDialog(const DialogTemplate& dialog, QWidget* parent = nullptr);

    // Runs the dialog modally; returns the EndDialog value (IDOK, IDCANCEL...).
    int DoModal();
    // Runs the dialog as DoModal does, over owner alone: owner is disabled until it ends, in
    // place of Qt's modality, under which a window it blocks never hears the window manager's
    // close. Owner then hears it, and can say why it does not close.
    int DoModalOver(QWidget& owner);
    void EndDialog(int result);

    int DialogId() const { return dialogId_; }
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    bool IsInitialised() const { return initialised_; }
    // Runs the initialisation now, as showing would (once); lets a test
    // drive the dialog's code without showing it.
    void EnsureInitialised();

    // Escape and the close box: OnCancel decides.
    void reject() override;

protected:
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

    void OnControlEvent(int id, ControlEvent event) override;
    void showEvent(QShowEvent* event) override;

private:
    int dialogId_;
    bool initialised_ = false;
};

} // namespace ui::qt

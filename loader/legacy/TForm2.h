#pragma once

#include "loader/gui/TProgressForm.h"

namespace Brenvik {

// The older loader's progress dialog, shown modally for each task: its timers run the
// boot protocol by the older loader's rules on the port the main form keeps open. It
// closes with IDOK for a completed task and IDABORT otherwise; ResultCode tells a user
// stop (1) from other failures.
class TForm2 : public LoaderGui::TProgressForm {
    Q_OBJECT
public:
    enum { IDD = 4102 };

    static const ui::DialogTemplate& Template();
    explicit TForm2(QWidget* parent = nullptr);

    // Runs one task (the engine's CallType) modally over the main window; IDOK or IDABORT.
    int RunTask(QWidget& mainWindow);
    int ResultCode() const { return Engine().getLastAbortCode(); }

    void OnTaskFinished(int abortType) override;
    void OnError(int code) override;

protected:
    // Escape is Cancel too.
    void OnCancel() override { CancelTask(); }
    // The window manager's close: Cancel while Cancel is there; during the transfer it is
    // refused, and the reason told.
    void closeEvent(QCloseEvent* event) override;
};

} // namespace Brenvik

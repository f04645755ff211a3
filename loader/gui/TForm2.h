#pragma once

#include "loader/gui/TProgressForm.h"

#include <functional>

namespace LoaderGui {

// The loader's progress form, embedded in the main window while a task runs; the task
// runs modelessly and its end is posted to OnTaskEnd.
class TForm2 : public TProgressForm {
    Q_OBJECT
public:
    enum { IDD = 4002 };

    static const ui::DialogTemplate& Template();
    // log: the developer log that gets the traces (may be null).
    explicit TForm2(TForm6* log, QWidget* parent = nullptr);

    // Shows the form and starts the task; on a refused start the task end runs at once.
    void StartTask();
    // IDOK for a completed task, IDABORT otherwise.
    int ModalResultOfTask() const { return result_; }
    // Runs after each task has ended (after OnTaskFinished, or a refused start), from the
    // UI thread's queue, when the engine's call has returned.
    std::function<void()> OnTaskEnd;

    void OnTaskFinished(int abortType) override;

protected:
    void OnCancel() override {} // no border icons: only the Cancel button stops
    void showEvent(QShowEvent* event) override;

private:
    void EndTask();

    int result_ = ui::IDABORT;
};

} // namespace LoaderGui

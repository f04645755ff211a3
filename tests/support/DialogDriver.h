#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QMessageBox;

namespace test {

// Runs a modal dialog or wizard with no person at the screen: each step runs
// on its own turn of the dialog's event loop (so calls the previous step
// posted have run), typically filling controls and pressing a button. A
// dialog still open after the last step is a test failure; the driver then
// closes it with IDCANCEL so the test goes on.
//
//   test::DialogDriver driver;
//   driver.Then([&] { dlg.SetText(1540, "12"); dlg.Press(1); });
//   EXPECT_EQ(ui::IDOK, driver.Run(dlg));
class DialogDriver {
public:
    using Step = std::function<void()>;

    DialogDriver& Then(Step step);
    // Runs the dialog (TableDialog, PropertySheet or any QDialog) through its
    // modal loop with the steps; returns the dialog's result.
    int Run(QDialog& dialog);
    // Runs the steps against the modal dialog that open() shows (the code under test makes
    // it, as a settings item's Edit does); returns what open() returns.
    int RunWhile(const std::function<int()>& open);
    // The visible top-level widget of that class, null when none is (a step finds the dialog
    // RunWhile drives with it).
    template <class T>
    static T* Shown()
    {
        return qobject_cast<T*>(ShownOf(T::staticMetaObject));
    }
    bool LeftOpen() const { return leftOpen_; }
    int StepsRun() const { return stepsRun_; }

    // The Qt message box now shown, null when none is.
    static QMessageBox* ShownMessageBox();
    // Presses the button of the shown Qt message box that gives answer
    // (IDOK, IDYES...); false when no box or no such button is shown.
    static bool AnswerMessageBox(int answer);

private:
    static QWidget* ShownOf(const QMetaObject& type);
    // Schedules the steps on the dialog's event loop.
    void Drive(const std::shared_ptr<bool>& running, QDialog* dialog);

    std::vector<Step> steps_;
    bool leftOpen_ = false;
    int stepsRun_ = 0;
};

} // namespace test

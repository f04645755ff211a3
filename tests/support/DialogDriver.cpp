/*
 * Feeds a list of steps to a modal QDialog, one event-loop turn at a time. Then appends the steps.
 * Run and RunWhile start the modal loop and share a running flag with Drive, which chains each
 * step to the next through zero-delay timers that use the dialog as their context. The flag is
 * cleared once the modal call returns, so a timer still queued does nothing. If the steps run out
 * while the dialog is still visible, the driver records a failure and closes the dialog with
 * IDCANCEL.
 */
#include "tests/support/DialogDriver.h"

#include "ui/DialogResult.h"
#include "ui/qt/QtMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace test {

DialogDriver& DialogDriver::Then(Step step)
{
    steps_.push_back(std::move(step));
    return *this;
}

void DialogDriver::Drive(const std::shared_ptr<bool>& running, QDialog* dialog)
{
    QPointer<QDialog> target(dialog);
    auto next = std::make_shared<std::function<void(size_t)>>();
    // The function refers to itself only weakly; the strong references live in the queued timer
    // lambdas, so the chain forms no cycle.
    std::weak_ptr<std::function<void(size_t)>> weak = next;
    *next = [this, running, target, weak](size_t index) {
        // Stops the chain once the modal run has ended, the dialog is destroyed, or a step has
        // hidden it, for example by accepting it.
        if (!*running || !target || !target->isVisible())
            return;
        // Reaching the size means every step ran and the dialog is still showing.
        if (index == steps_.size()) {
            leftOpen_ = true;
            ADD_FAILURE() << "the dialog is still open after the last step";
            target->done(ui::IDCANCEL);
            return;
        }
        steps_[index]();
        ++stepsRun_;
        if (auto self = weak.lock())
            QTimer::singleShot(0, target, [self, index] { (*self)(index + 1); });
    };
    // The first turn comes after the dialog has shown; the step waits one
    // more turn so that calls posted while showing have run.
    QTimer::singleShot(0, dialog, [next, target] {
        QTimer::singleShot(0, target, [next] { (*next)(0); });
    });
}

int DialogDriver::Run(QDialog& dialog)
{
    // Steps scheduled but not yet run must not outlive this modal run.
    auto running = std::make_shared<bool>(true);
    Drive(running, &dialog);
    // exec blocks in its own event loop, and the timers queued by Drive fire inside it.
    const int result = dialog.exec();
    *running = false;
    return result;
}

int DialogDriver::RunWhile(const std::function<int()>& open)
{
    auto running = std::make_shared<bool>(true);
    // The first turn of an event loop after the call began is the opened dialog's.
    QTimer::singleShot(0, qApp, [this, running] {
        if (!*running)
            return;
        // The test holds no pointer to that dialog, so it is found as the active modal widget.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            Drive(running, dialog);
        else
            ADD_FAILURE() << "no modal dialog was opened";
    });
    const int result = open();
    *running = false;
    return result;
}

QWidget* DialogDriver::ShownOf(const QMetaObject& type)
{
    // QMetaObject::cast also accepts subclasses of the type; the first visible match in top-level
    // order wins.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && type.cast(w))
            return w;
    return nullptr;
}

QMessageBox* DialogDriver::ShownMessageBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

bool DialogDriver::AnswerMessageBox(int answer)
{
    QMessageBox* box = ShownMessageBox();
    if (!box)
        return false;
    const QMessageBox::StandardButton button = ui::qt::ButtonForAnswer(answer);
    // NoButton means the answer has no matching standard button.
    if (button == QMessageBox::NoButton)
        return false;
    QAbstractButton* pressed = box->button(button);
    if (!pressed)
        return false;
    // click emits the button's signals as a real press would, so the box finishes with that
    // answer.
    pressed->click();
    return true;
}

} // namespace test

/*
 * Steps a dialog's progress bar and sets its status text by control id, repainting each at once
 * because the blocked user-interface thread draws nothing meanwhile.
 */
#include "link/dialogs/ControlProgressWindows.h"

#include "ui/qt/ControlTable.h"

#include <QProgressBar>

void StepProgressBar(QProgressBar* bar)
{
    if (!bar)
        return;
    const int next = bar->value() + 1;
    // With range 0..96 at 96, the next value 97 is past the maximum, so the bar returns to 0.
    bar->setValue(next > bar->maximum() ? bar->minimum() : next);
}

void CControlProgressBar::StepIt()
{
    auto* bar = controls.ControlAs<QProgressBar>(id);
    StepProgressBar(bar);
    if (bar)
        bar->repaint();
}

void CControlStatusWindow::SetWindowText(const std::string& text)
{
    controls.SetText(id, text);
    if (QWidget* control = controls.Control(id))
        control->repaint();
}

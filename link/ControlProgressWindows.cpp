/*
 * Two adapters reach a control through the control table by its id: one advances a progress bar by
 * one step, the other sets a status text.
 */
#include "link/ControlProgressWindows.h"

#include "ui/qt/ControlTable.h"

#include <QProgressBar>

void CControlProgressBar::StepIt()
{
    auto* bar = controls.ControlAs<QProgressBar>(id);
    if (!bar)
        return;
    const int next = bar->value() + 1;
    // Past the maximum the bar wraps back to its minimum instead of stopping.
    bar->setValue(next > bar->maximum() ? bar->minimum() : next);
    bar->repaint();
}

void CControlStatusWindow::SetWindowText(const std::string& text)
{
    controls.SetText(id, text);
    if (QWidget* control = controls.Control(id))
        control->repaint();
}

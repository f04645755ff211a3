#pragma once

#include "link/ProgressWindows.h"

class QProgressBar;

namespace ui::qt {
class ControlTable;
}

// One step of a stepped progress bar: past its end it starts again at its low end.
void StepProgressBar(QProgressBar* bar);

// The progress bar and status text of a dialog or page, by control id, for a transfer that
// blocks the user-interface thread: each change is drawn at once, as no events are handled
// until the transfer returns.
class CControlProgressBar final : public IProgressBar {
public:
    CControlProgressBar(ui::qt::ControlTable& controls, int id) : controls(controls), id(id) {}
    // One step; past the end the bar starts again at its low end.
    void StepIt() override;

private:
    ui::qt::ControlTable& controls;
    int id;
};

class CControlStatusWindow final : public IStatusText {
public:
    CControlStatusWindow(ui::qt::ControlTable& controls, int id) : controls(controls), id(id) {}
    void SetWindowText(const std::string& text) override;

private:
    ui::qt::ControlTable& controls;
    int id;
};

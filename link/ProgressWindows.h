#pragma once

#include <string>

namespace ui {
class IDialogControls;
}

// The two windows a long transfer steps and labels while it blocks its thread.
class IProgressBar {
public:
    virtual ~IProgressBar() = default;
    // Advances the bar by its step.
    virtual void StepIt() = 0;
};

class IStatusText {
public:
    virtual ~IStatusText() = default;
    virtual void SetWindowText(const std::string& text) = 0;
};

// A status text that is a control of a dialog.
class CControlStatusText final : public IStatusText {
public:
    CControlStatusText(ui::IDialogControls& dialog, int id) : dialog(dialog), id(id) {}
    void SetWindowText(const std::string& text) override;

private:
    ui::IDialogControls& dialog;
    int id;
};

#pragma once

#include "ui/UiThread.h"

namespace ui::qt {

// The GUI thread of the Qt application: posted calls run in its event loop.
class QtUiThread final : public IUiThread {
public:
    void Post(std::function<void()> call) override;
    void Invoke(std::function<void()> call) override;
    void PostOutsideModal(std::function<void()> call) override;
    bool IsUiThread() const override;
};

// Whether a modal loop runs on the GUI thread now: one of ours (ModalScope), a modal dialog or
// a popup menu shown, or the loop of a modal dialog outside our layer still unwinding.
bool ModalLoopRunning();
// Looks at the calls waiting to run outside modal loops at the next turn of the event loop.
void RunOutsideModalSoon();

} // namespace ui::qt

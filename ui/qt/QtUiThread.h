#pragma once

#include "ui/UiThread.h"

namespace ui::qt {

// The GUI thread of the Qt application: posted calls run in its event loop.
class QtUiThread final : public IUiThread {
public:
    void Post(std::function<void()> call) override;
    void Invoke(std::function<void()> call) override;
    bool IsUiThread() const override;
};

} // namespace ui::qt

#pragma once

#include "ui/UiThread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace ui {

// A UI thread without an event loop: calls wait in a queue until the thread
// that created this object runs them. Tests install it to decide when posted
// calls run; programs without windows may use it as their UI thread too.
class ManualUiThread final : public IUiThread {
public:
    ManualUiThread();

    void Post(std::function<void()> call) override;
    void Invoke(std::function<void()> call) override;
    bool IsUiThread() const override;

    // Runs the queued calls, those they post included; returns how many ran.
    // Only on the owning thread.
    int RunPending();
    // Runs queued calls as they arrive until done() holds or the limit
    // passes; returns done(). Only on the owning thread.
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(10));
    int PendingCount() const;

private:
    std::thread::id owner_;
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::function<void()>> queue_;
};

} // namespace ui

#pragma once

#include "ui/WindowTimer.h"

#include <map>
#include <mutex>
#include <vector>

namespace ui {

// Window timers that fire only when told: Start and Kill record, Fire runs
// a running timer's callback on the calling thread. For tests.
class ManualWindowTimer final : public IWindowTimer {
public:
    void Start(int id, int ms, std::function<void()> callback) override;
    void Kill(int id) override;

    bool IsRunning(int id) const;
    // Interval of a running timer; -1 when it does not run.
    int Interval(int id) const;
    std::vector<int> Running() const;
    // Runs the timer's callback once; false when the timer does not run.
    bool Fire(int id);

private:
    struct Timer {
        int ms;
        std::function<void()> callback;
    };
    mutable std::mutex mutex_;
    std::map<int, Timer> timers_;
};

} // namespace ui

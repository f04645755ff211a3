/*
 * Keeps started timers in a locked map by id. Nothing fires by itself; Fire runs one callback
 * outside the lock.
 */
#include "ui/ManualWindowTimer.h"

namespace ui {

void ManualWindowTimer::Start(int id, int ms, std::function<void()> callback)
{
    std::lock_guard lock(mutex_);
    // Starting an id that is already running replaces its interval and callback.
    timers_[id] = Timer{ms, std::move(callback)};
}

void ManualWindowTimer::Kill(int id)
{
    std::lock_guard lock(mutex_);
    timers_.erase(id);
}

bool ManualWindowTimer::IsRunning(int id) const
{
    std::lock_guard lock(mutex_);
    return timers_.count(id) != 0;
}

int ManualWindowTimer::Interval(int id) const
{
    std::lock_guard lock(mutex_);
    auto it = timers_.find(id);
    return it == timers_.end() ? -1 : it->second.ms;
}

std::vector<int> ManualWindowTimer::Running() const
{
    std::lock_guard lock(mutex_);
    std::vector<int> ids;
    // The map keeps ids sorted, so the list comes out ascending.
    for (const auto& [id, timer] : timers_)
        ids.push_back(id);
    return ids;
}

bool ManualWindowTimer::Fire(int id)
{
    std::function<void()> callback;
    {
        std::lock_guard lock(mutex_);
        auto it = timers_.find(id);
        if (it == timers_.end())
            return false;
        // A copy: the callback may kill or restart its own timer.
        callback = it->second.callback;
    }
    // A timer started with an empty callback still counts as fired.
    if (callback)
        callback();
    return true;
}

} // namespace ui

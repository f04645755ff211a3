/*
 * Fires a one-shot cancellation to listeners kept under a mutex; Listen calls a late listener at
 * once, and Forget drops a key.
 */
#include "ui/CancelSignal.h"

#include <vector>

namespace ui {

void CancelSignal::Fire()
{
    // Listeners are moved out under the lock and called after it is released, so a listener may
    // call Listen, Forget or Fired without deadlocking.
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(mutex_);
        if (fired_)
            return;
        fired_ = true;
        for (auto& [key, call] : listeners_)
            calls.push_back(std::move(call));
        listeners_.clear();
    }
    for (auto& call : calls)
        call();
}

bool CancelSignal::Fired() const
{
    std::lock_guard lock(mutex_);
    return fired_;
}

int CancelSignal::Listen(std::function<void()> call)
{
    {
        std::lock_guard lock(mutex_);
        if (!fired_) {
            // Keys start at 1; a late listener gets 0, which Forget ignores.
            listeners_.emplace(++nextKey_, std::move(call));
            return nextKey_;
        }
    }
    call();
    return 0;
}

void CancelSignal::Forget(int key)
{
    std::lock_guard lock(mutex_);
    listeners_.erase(key);
}

} // namespace ui

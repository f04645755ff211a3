#pragma once

#include <functional>

namespace ui {

// The timers of one window, as a worker may set them: a started timer fires
// its callback on the UI thread every ms milliseconds until it is killed.
// Starting an id that runs restarts it with the new interval and callback.
// Both operations may be called from any thread.
class IWindowTimer {
public:
    virtual ~IWindowTimer() = default;
    virtual void Start(int id, int ms, std::function<void()> callback) = 0;
    virtual void Kill(int id) = 0;
};

} // namespace ui

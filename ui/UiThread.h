#pragma once

#include <functional>

namespace ui {

// The thread that owns the windows. Worker threads never touch a widget:
// they hand calls to this thread.
class IUiThread {
public:
    virtual ~IUiThread() = default;
    // Queues the call; it runs later on the UI thread, in posting order.
    virtual void Post(std::function<void()> call) = 0;
    // Queues the call to run at the event loop's own level, never inside a modal loop (a
    // message box, a modal dialog or a menu) that is open when it comes due: it then waits
    // until that loop has ended. Such calls keep their order among themselves. For work that
    // may ask the user something, so that no question opens inside another. Threads without
    // modal loops run it as Post does.
    virtual void PostOutsideModal(std::function<void()> call) { Post(std::move(call)); }
    // Runs the call on the UI thread and returns when it has run (at once
    // when the caller is the UI thread).
    virtual void Invoke(std::function<void()> call) = 0;
    virtual bool IsUiThread() const = 0;
};

// Installs the UI thread (not owned) and returns the one before; null
// restores the default, which runs every call at once on the caller's thread.
IUiThread* SetUiThread(IUiThread* thread);
IUiThread& UiThread();

inline void PostToUi(std::function<void()> call) { UiThread().Post(std::move(call)); }
inline void PostOutsideModal(std::function<void()> call) { UiThread().PostOutsideModal(std::move(call)); }
inline void InvokeOnUi(std::function<void()> call) { UiThread().Invoke(std::move(call)); }
inline bool IsUiThread() { return UiThread().IsUiThread(); }

} // namespace ui

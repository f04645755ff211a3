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
inline void InvokeOnUi(std::function<void()> call) { UiThread().Invoke(std::move(call)); }
inline bool IsUiThread() { return UiThread().IsUiThread(); }

} // namespace ui

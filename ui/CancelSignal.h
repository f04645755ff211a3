#pragma once

#include <functional>
#include <map>
#include <mutex>

namespace ui {

// Tells those who wait on something that it is no longer wanted (a peer went away while its
// question is on the screen). Fires once, from any thread. Listeners run on the firing thread,
// so they only hand work on (post it to the UI thread); one added after the signal fired runs
// at once.
class CancelSignal {
public:
    void Fire();
    bool Fired() const;
    // The key Forget takes.
    int Listen(std::function<void()> call);
    // The listener is not called for a later Fire; one already firing on another thread may
    // still be running, so a listener must stay harmless after its owner is gone.
    void Forget(int key);

private:
    mutable std::mutex mutex_;
    bool fired_ = false;
    int nextKey_ = 0;
    std::map<int, std::function<void()>> listeners_;
};

} // namespace ui

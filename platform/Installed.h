#pragma once

#include <atomic>

namespace platform {

// The one object of an interface that a higher layer installs for a lower one to reach (the
// document for the models and the transfer engine, the dialogs for the engine); null while none
// is. Not owned. Readable from any thread.
template <class Interface>
class Installed {
public:
    static Interface* Get() { return slot.load(); }
    static void Set(Interface* object) { slot.store(object); }

private:
    static inline std::atomic<Interface*> slot = nullptr;
};

} // namespace platform

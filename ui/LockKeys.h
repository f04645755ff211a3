#pragma once

#include <memory>
#include <optional>

namespace ui {

// The lock keys' states as the display server reports them.
struct LockStates {
    bool caps = false;
    bool num = false;
    bool scroll = false;
    bool operator==(const LockStates&) const = default;
};

// Where the lock states come from: the display server's keyboard, or a test's fake.
class ILockKeySource {
public:
    virtual ~ILockKeySource() = default;
    // The states now; nullopt when the source cannot tell them (any more).
    virtual std::optional<LockStates> Read() = 0;
};

// The keyboard indicators of an X server, read through its keyboard extension (XKB): the
// display named (null: the one DISPLAY names). Null when the server cannot be reached or
// lacks the extension; a Wayland or offscreen session has no such server to ask.
std::unique_ptr<ILockKeySource> OpenX11LockKeys(const char* display = nullptr);

} // namespace ui

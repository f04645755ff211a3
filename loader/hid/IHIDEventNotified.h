#pragma once

#include <cstdint>

// What the HID device manager tells its owner: status 0, a boot device was accepted;
// 1, the accepted device was removed.
class IHIDEventNotified {
public:
    virtual ~IHIDEventNotified() = default;
    virtual void HIDStatusChanged(std::uint8_t status) = 0;
};

#pragma once

#include <cstdint>
#include <string>

// What the loaders know of each product by its PID.
namespace products {

// Device classes: how an image reaches its device.
enum DeviceClass : int {
    kClassNone = 0,
    kClassBootLoader = 1,   // a device with its own boot loader (boot protocol)
    kClassRadioHex = 2,     // a radio-line HEX image, through the base
    kClassRadioParts = 3,   // a radio-line part set, through the base
};

struct Product {
    std::uint16_t pid;
    const char* name;
    int deviceClass;
};

// The product of a PID; null when the PID is unknown.
const Product* FindProduct(std::uint16_t pid);

// The display name of a PID a device reports; "Unknown" when the table has none
// (the two radio modules are left out of this table).
std::string PidString(std::uint16_t pid);

// PIDs whose images are linear (0 to FFFFFh) rather than segmented (80000h to FFFFFh).
bool IsLinearImagePid(std::uint16_t pid);

// The loader's radio readers, reached through a cradle over the boot protocol, and the
// cradles it accepts for them.
inline constexpr std::uint16_t kRadioReaderPids[] = {0x4231, 0x4232, 0x4D31, 0x4D32};
inline constexpr std::uint16_t kCradlePids[] = {0x4348, 0x4F4D, 0x5051, 0x5060};
bool IsRadioReaderPid(std::uint16_t pid);

// Devices that take less than the loader's usual: a lower line speed, one page a block.
struct DeviceLimit {
    std::uint16_t pid;
    int maxRate;
    int pageLimit;
};
// The limits of a device PID; null when it has none.
const DeviceLimit* FindDeviceLimit(std::uint16_t pid);

} // namespace products

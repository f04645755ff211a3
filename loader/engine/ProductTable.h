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

// Radio readers reached through a cradle over the boot protocol, and the cradles.
bool IsRadioReaderPid(std::uint16_t pid);
bool IsCradlePid(std::uint16_t pid);

} // namespace products

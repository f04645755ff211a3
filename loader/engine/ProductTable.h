#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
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

// The loaders' product table.
inline constexpr Product kProducts[] = {
    {0x4101, "Vorsk R31", 1},
    {0x4131, "OVX41 family", 1},
    {0x4132, "OVX42 family", 1},
    {0x4231, "Talvor LN310", 1},
    {0x4232, "Talvor LN320", 1},
    {0x4301, "C8753", 3},
    {0x4311, "C-Vorsk", 2},
    {0x4348, "C-Talvor", 1},
    {0x4431, "Talvor H30", 1},
    {0x4432, "Talvor H60", 1},
    {0x4433, "Talvor H33 IBM-POS", 1},
    {0x4434, "Talvor H36 (USB)", 1},
    {0x4435, "Talvor H66 (USB)", 1},
    {0x4D01, "OVL8753 R", 3},
    {0x4D11, "ZR-Vorsk", 2},
    {0x4D31, "Talvor K150", 1},
    {0x4D32, "Talvor K250", 1},
    {0x4E00, "TESK", 1},
    {0x4E31, "SIMPLOR STANDARD", 1},
    {0x4F01, "ZR8753 R", 3},
    {0x4F11, "Vorsk K207", 2},
    {0x4F29, "Pelmar H42", 1},
    {0x4F30, "Pelmar H33", 1},
    {0x4F31, "Pelmar H39", 1},
    {0x4F32, "Pelmar H45", 1},
    {0x4F4C, "VEYRA-Modem", 1},
    {0x4F4D, "Talvor ZR", 1},
    {0x5000, "PC-CARD RADIO", 1},
    {0x5010, "Flintar USB", 1},
    {0x5020, "Flintar IBM", 1},
    {0x5030, "OVX7000-KT Standard", 1},
    {0x5040, "Palmis PRO", 1},
    {0x5051, "C-Talvor II", 1},
    {0x5060, "Talvor ZR II", 1},
    {0x5064, "Veyra Module 51", 1},
    {0x5065, "Veyra Module 52", 1},
    {0x5510, "Aurin", 1},
    {0x6000, "Netrin Q53", 1},
    {0x6010, "Netrin Q51", 1},
    {0x6100, "Crystor Q53", 1},
    {0x7075, "OVL5820/2", 1},
};

// The product of a PID in a table (the loaders' by default); null when the PID is unknown.
const Product* FindProduct(std::uint16_t pid, std::span<const Product> table = kProducts);

// A table for a program that knows fewer products: the rows of the loaders' table for the
// given PIDs, in their order, but where the program has a row of its own (a name of its
// own). A PID in neither is refused at compile time.
template <std::size_t N>
consteval std::array<Product, N> SelectProducts(const std::uint16_t (&pids)[N], std::span<const Product> own = {})
{
    std::array<Product, N> rows {};
    for (std::size_t i = 0; i < N; ++i) {
        const Product* found = nullptr;
        for (const Product& p : own)
            if (p.pid == pids[i])
                found = &p;
        for (const Product& p : kProducts)
            if (!found && p.pid == pids[i])
                found = &p;
        if (!found)
            throw "a PID the loaders' product table does not list";
        rows[i] = *found;
    }
    return rows;
}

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

#include "loader/legacy/LegacyProducts.h"

#include "loader/engine/LoaderErrors.h"

namespace Brenvik {
namespace {

constexpr products::Product kProducts[] = {
    {0x4101, "Vorsk R31", 1},
    {0x4131, "OVX41 family", 1},
    {0x4132, "OVX42 family", 1},
    {0x4301, "C8753", 3},
    {0x4311, "C-Vorsk", 2},
    {0x4348, "C-Talvor", 1},
    {0x4431, "Talvor H30", 1},
    {0x4432, "Talvor H60", 1},
    {0x4433, "Talvor H33 IBM-POS", 1},
    {0x4D01, "OVL8753 R", 3},
    {0x4D11, "ZR-Vorsk", 2},
    {0x4D31, "Talvor K150", 1},
    {0x4D32, "Talvor K250", 1},
    {0x4E00, "TESK", 1},
    {0x4E31, "SIMPLOR STANDARD", 1},
    {0x4F01, "ZR8753 R", 3},
    {0x4F11, "Vorsk K207", 2},
    {0x4F31, "SIMPLOR USB", 1},
    {0x4F4C, "VEYRA-Modem", 1},
    {0x4F4D, "Talvor ZR", 1},
    {0x5510, "OVL3940", 1},
    {0x7075, "OVL5820/2", 1},
};

} // namespace

std::span<const products::Product> LegacyProducts()
{
    return kProducts;
}

std::string LegacyErrorText(int code, const std::string& description)
{
    if (code < 1 || code > 11)
        return {};
    if (!description.empty())
        return "Error code: #" + std::to_string(code) + "\r\n" + description;
    // The loader's texts, "Error code #n:" and its blank line left aside.
    std::string text = ErrorText(code);
    const auto body = text.find("\r\n\r\n");
    text = body == std::string::npos ? std::string() : text.substr(body + 4);
    if (code == 6)
        text = "The software that you are trying to load is not compatible with the device actually connected.";
    return "Error code: #" + std::to_string(code) + "\r\n" + text;
}

} // namespace Brenvik

#include "loader/legacy/LegacyProducts.h"

#include "loader/engine/LoaderErrors.h"

namespace Brenvik {
namespace {

constexpr std::uint16_t kPids[] = {0x4101, 0x4131, 0x4132, 0x4301, 0x4311, 0x4348, 0x4431, 0x4432,
                                   0x4433, 0x4D01, 0x4D11, 0x4D31, 0x4D32, 0x4E00, 0x4E31, 0x4F01,
                                   0x4F11, 0x4F31, 0x4F4C, 0x4F4D, 0x5510, 0x7075};
// Where the older loader names a product otherwise than the loader does.
constexpr products::Product kOwnNames[] = {
    {0x4F31, "SIMPLOR USB", products::kClassBootLoader},
    {0x5510, "OVL3940", products::kClassBootLoader},
};
constexpr auto kProducts = products::SelectProducts(kPids, kOwnNames);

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

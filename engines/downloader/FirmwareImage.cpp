#include "engines/downloader/FirmwareImage.h"

#include "loader/engine/PageClass.h"
#include "loader/engine/ProductTable.h"

#include <algorithm>
#include <array>

namespace {

// The library's products: part sets of the radio line (class 3), its HEX images (class 2),
// and the devices with a boot loader of their own (class 1), named as the loader names them.
constexpr std::uint16_t kPids[] = {0x4301, 0x4D01, 0x4F01, 0x4311, 0x4D11, 0x4F11, 0x4101,
                                   0x4131, 0x4132, 0x4348, 0x4431, 0x4432, 0x4D31, 0x4D32,
                                   0x4E00, 0x4F4C, 0x4F4D, 0x5510, 0x7075};
constexpr auto kProducts = products::SelectProducts(kPids);
static_assert(std::ranges::equal(kProducts, std::array {3, 3, 3, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                                 {}, &products::Product::deviceClass));

} // namespace

CFirmwareImage::CFirmwareImage(PageClass& pages) : pages_(pages)
{
    pages_.SetRules(PageClass::Window(kProducts));
}

bool CFirmwareImage::LoadFiles(const std::vector<std::string>& names)
{
    return !names.empty() && pages_.InitializeFile(names) == PageClass::kFileOk && !pages_.HasNoPage();
}

bool CFirmwareImage::Prepare()
{
    return pages_.ClearBootArea() && !pages_.HasNoPage();
}

std::uint16_t CFirmwareImage::GetPid() const
{
    return pages_.GetPid();
}

int CFirmwareImage::GetDeviceClass() const
{
    return pages_.GetDeviceClass();
}

int CFirmwareImage::GetTotalPages() const
{
    return pages_.GetTotalPages();
}

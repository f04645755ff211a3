#include "engines/downloader/FirmwareImage.h"

#include "loader/engine/PageClass.h"
#include "loader/engine/ProductTable.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::uint16_t kPartSets[] = {0x4301, 0x4D01, 0x4F01};
constexpr std::uint16_t kRadioHex[] = {0x4311, 0x4D11, 0x4F11};
constexpr std::uint16_t kBootLoaders[] = {0x4101, 0x4131, 0x4132, 0x4348, 0x4431, 0x4432, 0x4D31,
                                          0x4D32, 0x4E00, 0x4F4C, 0x4F4D, 0x5510, 0x7075};

template <std::size_t N>
bool In(const std::uint16_t (&set)[N], std::uint16_t pid)
{
    return std::find(std::begin(set), std::end(set), pid) != std::end(set);
}

// Both parts of 131,071 bytes fit, a third does not.
constexpr int kPartStore = 262142;

} // namespace

int CFirmwareImage::ClassOf(std::uint16_t& pid)
{
    if (In(kPartSets, pid))
        return products::kClassRadioParts;
    if (In(kRadioHex, pid))
        return products::kClassRadioHex;
    if (!In(kBootLoaders, pid))
        pid = 0;
    return products::kClassBootLoader;
}

CFirmwareImage::CFirmwareImage(PageClass& pages) : pages_(pages)
{
    PageClass::Rules rules;
    rules.lowestAddress = 0xC0000;
    rules.linearRecords = false;
    rules.pidBlockOnly = true;
    rules.classify = &CFirmwareImage::ClassOf;
    rules.partStore = kPartStore;
    pages_.SetRules(rules);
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

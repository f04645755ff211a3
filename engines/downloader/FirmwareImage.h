#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PageClass;

// The library's view of the engine's image: the window C0000h-FFFFFh, HEX records 00 to
// 03, the PID at FC014h with its own class table, and the part files of the loader.
class CFirmwareImage {
public:
    explicit CFirmwareImage(PageClass& pages);

    // The names (an empty list included); true when the image holds something to send.
    bool LoadFiles(const std::vector<std::string>& names);
    // Drops the boot area (FC000h-FFFFFh) and stamps the date of a radio-line image;
    // false when no page is left to send.
    bool Prepare();

    std::uint16_t GetPid() const;
    int GetDeviceClass() const;
    int GetTotalPages() const;

private:
    PageClass& pages_;
};

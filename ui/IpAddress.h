#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ui {

// The four fields of an IP-address control; a blank field holds -1.
struct IpFields {
    std::array<int, 4> field{-1, -1, -1, -1};
    bool IsBlank() const { return field == std::array<int, 4>{-1, -1, -1, -1}; }
};

// What SetText puts into an IP-address control: "a.b.c.d" with each part 0..255 fills
// the fields; "", "0.0.0.0" (the unset address) and text that is no address leave them
// blank.
IpFields ParseIpAddress(std::string_view text);

// What GetText gives: "" for a blank control, else the four fields dotted, a blank
// field read as 0.
std::string IpAddressText(const IpFields& fields);

} // namespace ui

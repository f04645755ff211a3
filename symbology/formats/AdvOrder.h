#pragma once

#include <optional>
#include <span>
#include <vector>

// Transmission orders of an advanced format, built from what a reader's configuration image
// holds. Elements are numbered 1 to 7: fields 1 to 5, then fixed fields 1 and 2.
namespace advorder {

inline constexpr int kElements = 7;

// positions[i] > 0 asks for element i + 1 to go out at that place. The elements with a
// position come first, by ascending position (ties: lower element first), until count are
// taken; then, when fewer than count are taken, every enabled element without a position
// follows in ascending order (which may overshoot count). The caller's arrays are left
// unchanged.
std::vector<int> FromPositions(int count, std::span<const int, kElements> positions,
                               std::span<const int, kElements> enabled);

// The first count entries of list; when none repeats and count < maxCount, completed by every
// enabled element not yet listed, in ascending order. Nothing (the caller keeps its order) when
// count is outside 0 to 7 or an entry names no element.
std::optional<std::vector<int>> FromList(int maxCount, int count, std::span<const int, kElements> list,
                                         std::span<const int, kElements> enabled);

} // namespace advorder

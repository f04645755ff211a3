/*
 * Builds transmission orders as element numbers 1 to 7 from either per-element positions or an
 * explicit list, and returns them without writing into the given arrays.
 */
#include "symbology/formats/AdvOrder.h"

#include <array>

namespace advorder {

std::vector<int> FromPositions(int count, std::span<const int, kElements> positions,
                               std::span<const int, kElements> enabled)
{
    std::array<bool, kElements> taken{};
    std::vector<int> order;

    // Each pass takes the untaken element with the smallest position; strict < keeps the lower
    // index on ties. For example, positions {0,3,1,0,0,2,0} with count 3 give 3, 6, 2.
    while (static_cast<int>(order.size()) < count) {
        int best = -1;
        for (int i = 0; i < kElements; ++i)
            if (positions[i] > 0 && !taken[i] && (best < 0 || positions[i] < positions[best]))
                best = i;
        if (best < 0)
            break;
        order.push_back(best + 1);
        taken[best] = true;
    }
    // Short of count only when every element with a position is taken.
    if (static_cast<int>(order.size()) < count)
        for (int i = 0; i < kElements; ++i)
            if (positions[i] == 0 && enabled[i] == 1)
                order.push_back(i + 1);
    return order;
}

std::optional<std::vector<int>> FromList(int maxCount, int count, std::span<const int, kElements> list,
                                         std::span<const int, kElements> enabled)
{
    if (count < 0 || count > kElements)
        return std::nullopt;
    // count was checked first, so the slice stays inside the seven entries; listed is indexed by
    // element number directly.
    std::vector<int> order(list.begin(), list.begin() + count);
    std::array<bool, kElements + 1> listed{};
    bool repeats = false;
    for (int element : order) {
        if (element < 1 || element > kElements)
            return std::nullopt;
        repeats = repeats || listed[element];
        listed[element] = true;
    }
    // A repeated entry, or a list already at maxCount, keeps the order exactly as given.
    if (!repeats && count < maxCount)
        for (int i = 0; i < kElements; ++i)
            if (enabled[i] == 1 && !listed[i + 1])
                order.push_back(i + 1);
    return order;
}

} // namespace advorder

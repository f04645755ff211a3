#include "symbology/MsiFamily.h"

#include "symbology/CodeFamilyCatalogue.h"

namespace {

// Check-digit rows of the image: low four bits 1 check with transmission, 3 without; the
// high bits name the check kind. Anything else is no check (row 0).
struct SCheckImage {
    int low;
    int high;
    int row;
};

constexpr SCheckImage kMsiImage[] = {
    {1, 0x10, 2}, {1, 0x20, 4}, {1, 0x40, 6}, {3, 0x10, 1}, {3, 0x20, 3}, {3, 0x40, 5},
};

} // namespace

CMsiFamily::CMsiFamily() : CCheckDigitFamily(EFamily::Msi, familylists::kMsiOptions)
{
}

void CMsiFamily::LoadFromImage(int, int low, int high, int, int)
{
    int row = 0;
    for (const SCheckImage& entry : kMsiImage)
        if (entry.low == low && entry.high == high)
            row = entry.row;
    LoadOption(row);
}

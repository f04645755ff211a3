/*
 * MSI family: a check-digit choice from the MSI option list, loaded from an image's low and high
 * bytes through the six-entry kMsiImage table.
 */
#include "symbology/families/MsiFamily.h"

#include "symbology/families/CodeFamilyCatalogue.h"

namespace {

// The high bits name the check kind.
constexpr SCheckImage kMsiImage[] = {
    {1, 0x10, 2}, {1, 0x20, 4}, {1, 0x40, 6}, {3, 0x10, 1}, {3, 0x20, 3}, {3, 0x40, 5},
};

} // namespace

CMsiFamily::CMsiFamily() : CCheckDigitFamily(EFamily::Msi, familylists::kMsiOptions)
{
}

void CMsiFamily::LoadFromImage(int, int low, int high, int, int)
{
    LoadOptionFromImage(kMsiImage, low, high);
}

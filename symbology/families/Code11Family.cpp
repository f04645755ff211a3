#include "symbology/families/Code11Family.h"

#include "symbology/families/CodeFamilyCatalogue.h"

namespace {

// The high bits name the check kind: 0x10 C, 0x20 K, 0x00 C and K.
constexpr SCheckImage kCode11Image[] = {
    {1, 0x10, 1}, {1, 0x20, 3}, {1, 0x00, 5}, {3, 0x10, 2}, {3, 0x20, 4}, {3, 0x00, 6},
};

} // namespace

CCode11Family::CCode11Family() : CCheckDigitFamily(EFamily::Code11, familylists::kCode11Options)
{
}

void CCode11Family::LoadFromImage(int, int low, int high, int, int)
{
    LoadOptionFromImage(kCode11Image, low, high);
}

#include "symbology/families/DeltaIbmFamily.h"

#include "symbology/families/CodeFamilyCatalogue.h"

CDeltaIbmFamily::CDeltaIbmFamily() : CCheckDigitFamily(EFamily::DeltaIbm, familylists::kDeltaIbmOptions)
{
}

void CDeltaIbmFamily::LoadFromImage(int, int low, int high, int, int)
{
    // Low bits 3: a check; the high bits tell type 1 (none set) from type 2.
    if (low == 3)
        LoadOption(high == 0 ? 1 : 2);
    else
        LoadOption(0);
}

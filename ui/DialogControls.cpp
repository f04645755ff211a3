#include "ui/DialogControls.h"

namespace ui {

int IDialogControls::GetRadio(int firstId, int count) const
{
    for (int i = 0; i < count; ++i)
        if (GetCheck(firstId + i) == 1)
            return i;
    return -1;
}

void IDialogControls::SetRadio(int firstId, int count, int index)
{
    // Uncheck first, so that an exclusive group never sees two checked.
    for (int i = 0; i < count; ++i)
        if (i != index)
            SetCheck(firstId + i, 0);
    if (index >= 0 && index < count)
        SetCheck(firstId + index, 1);
}

} // namespace ui

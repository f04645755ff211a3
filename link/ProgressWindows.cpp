/*
 * Shows a status text in one dialog control, chosen by its id.
 */
#include "link/ProgressWindows.h"

#include "ui/DialogControls.h"

void CControlStatusText::SetWindowText(const std::string& text)
{
    dialog.SetText(id, text);
}

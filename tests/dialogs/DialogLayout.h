#pragma once

#include "tests/dialogs/DialogRegistry.h"

#include <QImage>

#include <string>
#include <vector>

namespace test {

// Builds the table as the program does, with its font as this machine
// resolves it, and lists what a person would see as a fault, one line each:
// a control outside the dialog; two controls overlapping, unless one is a
// group box (or backdrop) holding the other wholly or the table declares them
// alternatives; a label, button, check box, radio button or group-box title
// whose text does not fit its control. Empty when the layout is sound.
std::vector<std::string> LayoutFaults(const ui::DialogTemplate& dialog);

// The dialog or page as a user sees it first: its client area under a plain
// caption strip (dialogs only), dressed with the entry's sample contents.
QImage RenderDialog(const RegisteredDialog& entry);

} // namespace test

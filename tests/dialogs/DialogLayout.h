#pragma once

#include "tests/dialogs/DialogRegistry.h"

#include <QImage>

#include <string>
#include <vector>

namespace test {

// Builds the table as the program does, with its font as this machine
// resolves it (and dressed with sample contents when a dress is given), and
// lists what a person would see as a fault, one line each:
// - a control outside the dialog;
// - two controls overlapping, unless one is a group box (or backdrop) holding
//   the other wholly or the table declares them alternatives;
// - a button, check box, radio button or group-box title whose text does not
//   fit its control; a label whose text does not fit: a label one line high
//   must hold its text on that line, a taller one holds it wrapped at words;
// - a list column whose title does not fit it or that lies beyond the list's
//   width, a combo-box entry wider than the box's text field;
// - a push button showing neither text nor picture;
// - the leftmost control far from the dialog's left edge, as when a picture
//   that is not drawn pushes the content right (an empty picture counts as no
//   control).
// Empty when the layout is sound.
std::vector<std::string> LayoutFaults(const ui::DialogTemplate& dialog,
                                      void (*dress)(ui::IDialogControls&) = nullptr);

// The same for a registered dialog or page, built as the screens show it: by
// the class itself where the entry makes it, else from its table, dressed.
std::vector<std::string> LayoutFaults(const RegisteredDialog& entry);

// The dialog or page as a user sees it first: its client area under a plain
// caption strip (dialogs only), dressed with the entry's sample contents.
QImage RenderDialog(const RegisteredDialog& entry);

} // namespace test

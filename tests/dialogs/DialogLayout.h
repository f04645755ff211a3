#pragma once

#include "tests/dialogs/DialogRegistry.h"

#include <QImage>

#include <functional>
#include <string>
#include <vector>

namespace ui::qt {
class ControlTable;
}

namespace test {

// Builds the table as the program does, with its font as this machine
// resolves it (and dressed with sample contents when a dress is given), and
// lists what a person would see as a fault, one line each:
// - a control outside the dialog;
// - two controls shown overlapping, unless one is a group box (or backdrop)
//   holding the other wholly or the table declares them alternatives;
// - a button, check box, radio button or group-box title whose text does not
//   fit its control; a label whose text does not fit: a label one line high
//   must hold its text on that line, a taller one holds it wrapped at words;
// - a list column whose title does not fit it or that lies beyond the list's
//   width, a combo-box entry wider than the box's text field;
// - a text of a list, tree or icon view's item that its cell cuts short (elided on
//   its line, or wrapped to more lines than the cell holds);
// - a push button showing neither text nor picture;
// - the leftmost control far from the dialog's left edge, as when a picture
//   that is not drawn pushes the content right (an empty picture counts as no
//   control).
// Empty when the layout is sound.
std::vector<std::string> LayoutFaults(const ui::DialogTemplate& dialog,
                                      void (*dress)(ui::IDialogControls&) = nullptr);

// The same for a registered dialog or page, built by its class as the screens
// show it (a SampleWorld must live), with a message box its start-up opened
// counted as a fault.
std::vector<std::string> LayoutFaults(const RegisteredDialog& entry);

// Runs check on the registered dialog or page built as the screens show it (a
// SampleWorld must live); check is not run when the entry builds nothing.
void WithBuilt(const RegisteredDialog& entry, const std::function<void(ui::qt::ControlTable&)>& check);

// The dialog or page as a user sees it first: its client area under a plain
// caption strip (dialogs only), dressed with the entry's sample contents (a
// SampleWorld must live). Null when the entry builds nothing.
QImage RenderDialog(const RegisteredDialog& entry);

} // namespace test

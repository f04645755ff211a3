#pragma once

#include "ui/DialogControls.h"
#include "ui/DialogTemplate.h"

#include <span>

namespace ui::qt {
class PropertySheet;
class TableDialog;
}

namespace test {

// How the program shows a table: as a dialog of its own or as a page of a
// property sheet or wizard.
enum class Surface { Dialog, Page };

// One dialog or page of the program, as the layout test and scripts/screens
// see it.
struct RegisteredDialog {
    const char* name;                     // the class that runs the table
    const ui::DialogTemplate& (*table)(); // its Template()
    Surface surface;
    // Sample contents for the screens: texts the class fills in when it runs,
    // which of two alternatives it shows. Null: the table as it stands.
    void (*dress)(ui::IDialogControls&) = nullptr;
    // The class itself, for a dialog that paints more than its table and can be built
    // without a document; the screens show it instead of the bare table.
    ui::qt::TableDialog* (*make)() = nullptr;
    // For a page that paints from the state of its sheet (a wizard's found device): the
    // sheet, made with sample state; the screens show its page of this table's id.
    ui::qt::PropertySheet* (*makeSheet)() = nullptr;
};

// Every dialog and page template of the program.
std::span<const RegisteredDialog> AllDialogs();

} // namespace test

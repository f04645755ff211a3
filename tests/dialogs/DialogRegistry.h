#pragma once

#include "ui/DialogControls.h"
#include "ui/DialogTemplate.h"

#include <span>

class QWidget;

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
    // Builds the class as the program does, in the sample world (SampleWorld.h): a dialog
    // the dialog itself, a page the sheet that holds it. Its own start-up code then runs as
    // the user opens it (a dialog's initialisation and showing, a page's activation), so
    // the screens show the columns, pictures, colours and rows it sets up.
    QWidget* (*make)();
    // What the program hands the class while it runs (a scan's status line, received
    // rows), given after it started. Null: as it starts.
    void (*dress)(ui::IDialogControls&) = nullptr;
};

// Every dialog and page template of the program.
std::span<const RegisteredDialog> AllDialogs();

} // namespace test

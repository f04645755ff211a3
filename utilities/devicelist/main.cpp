// Lumbrel: teaches the device database "Devices.cfg" a new identity answer.
#include "platform/ProgramHelp.h"
#include "ui/qt/ProgramIcon.h"
#include "ui/qt/QtUi.h"
#include "utilities/devicelist/DeviceListApp.h"

#include <QApplication>

namespace {

// The text PrintHelpIfAsked shows when help is asked for; the program then ends with 0 before
// QApplication or any window exists.
constexpr const char* kHelp =
    "usage: Lumbrel [Qt options]\n"
    "\n"
    "Asks the reader on a COM port for its identity answer and adds a new answer to the device\n"
    "database, to the device of the reader's family.\n";

} // namespace

int main(int argc, char** argv)
{
    if (platform::PrintHelpIfAsked(argc, argv, kHelp, true))
        return 0;
    QApplication qtApp(argc, argv);
    ui::qt::InstallQtUi();
    ui::qt::UseProgramIcon("quendrix-lumbrel");
    CDeviceListApp app;
    // InitInstance runs the program's window to its end; its return value is dropped and main
    // always returns 0.
    app.InitInstance();
    return 0;
}

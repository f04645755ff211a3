// Fendrix: upgrades the installed files listed in "Upgrade.cfg" from the web server.
#include "platform/ProgramHelp.h"
#include "ui/qt/ProgramIcon.h"
#include "ui/qt/QtUi.h"
#include "utilities/upgrade/UpgradeApp.h"

#include <QApplication>

namespace {

constexpr const char* kHelp =
    "usage: Fendrix [Qt options]\n"
    "\n"
    "Upgrades the files \"Upgrade.cfg\" of the data folder lists from the upgrade server it names,\n"
    "after a backup of the files it replaces.\n";

} // namespace

int main(int argc, char** argv)
{
    if (platform::PrintHelpIfAsked(argc, argv, kHelp, true))
        return 0;
    // The QApplication must exist before the Qt interface setup and the icon call below.
    QApplication qtApp(argc, argv);
    ui::qt::InstallQtUi();
    ui::qt::UseProgramIcon("quendrix-fendrix");
    CUpgradeApp app;
    // main returns 0 whatever InitInstance does, so the exit code never reflects the upgrade's
    // outcome.
    app.InitInstance();
    return 0;
}

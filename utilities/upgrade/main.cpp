// Fendrix: upgrades the installed files listed in "Upgrade.cfg" from the web server.
#include "ui/qt/QtUi.h"
#include "utilities/upgrade/UpgradeApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    ui::qt::InstallQtUi();
    CUpgradeApp app;
    app.InitInstance();
    return 0;
}

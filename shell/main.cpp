// Quendrix: configures bar-code readers over a serial line.
#include "shell/app/StartupProbe.h"
#include "shell/app/TVCConfigApp.h"
#include "shell/frame/MainFrame.h"
#include "ui/qt/QtUi.h"

#include <QApplication>

#include <chrono>

int main(int argc, char** argv)
{
    const auto started = std::chrono::steady_clock::now();
    QApplication qtApp(argc, argv);
    ui::qt::InstallQtUi();

    CTVCConfigApp& app = GetApp();
    if (!app.InitInstance())
        return app.ExitInstance();
    WatchStartup(*app.GetMainFrame(), started);
    const int exitCode = qtApp.exec();
    app.ExitInstance();
    return exitCode;
}

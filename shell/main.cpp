// Quendrix: configures bar-code readers over a serial line.
#include "platform/ProgramHelp.h"
#include "shell/app/StartupProbe.h"
#include "shell/app/TVCConfigApp.h"
#include "shell/frame/MainFrame.h"
#include "ui/qt/ProgramIcon.h"
#include "ui/qt/QtUi.h"

#include <QApplication>

#include <chrono>

namespace {

constexpr const char* kHelp =
    "usage: Quendrix [Qt options]\n"
    "\n"
    "Configures hand-held bar-code readers and their companions over a serial line: finds the reader\n"
    "on a COM port (the port map in the settings folder), shows and edits its configuration, writes\n"
    "it to the reader and reads it back, and saves it as a file.\n"
    "With QUENDRIX_STARTUP_PROBE set it prints the times of its start-up and ends.\n";

} // namespace

int main(int argc, char** argv)
{
    // Runs before the Qt application exists; when help was printed the program ends with 0.
    if (platform::PrintHelpIfAsked(argc, argv, kHelp, true))
        return 0;
    // Taken before Qt starts, so the start-up times passed to WatchStartup include building the
    // application and the main frame.
    const auto started = std::chrono::steady_clock::now();
    QApplication qtApp(argc, argv);
    ui::qt::InstallQtUi();
    ui::qt::UseProgramIcon("quendrix");

    CTVCConfigApp& app = GetApp();
    // A failed start returns ExitInstance's code without entering the event loop.
    if (!app.InitInstance())
        return app.ExitInstance();
    // Needs the main frame built by InitInstance, so it runs only after a successful start.
    WatchStartup(*app.GetMainFrame(), started);
    const int exitCode = qtApp.exec();
    // Clean-up runs after the event loop ends, but the program returns the loop's code, not
    // ExitInstance's.
    app.ExitInstance();
    return exitCode;
}

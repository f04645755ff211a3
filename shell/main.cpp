// Quendrix: configures bar-code readers over a serial line.
#include "model/TVCConfigDoc.h"
#include "shell/MainFrame.h"
#include "shell/TVCConfigApp.h"
#include "ui/qt/ControlTable.h"
#include "ui/qt/QtUi.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    ui::qt::InstallQtUi();

    CTVCConfigApp& app = GetApp();
    app.LoadSettings();
    // Every dialog draws its controls flat or not by the user's "FlatControl" setting.
    ui::qt::ControlTable::SetFlatDefault(app.flatControl != 0);

    int exitCode = 0;
    {
        CTVCConfigDoc document;
        CMainFrame frame(document);
        frame.show();
        exitCode = qtApp.exec();
    }
    app.ExitInstance();
    return exitCode;
}

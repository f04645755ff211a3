// Quendrix: configures bar-code readers over a serial line.
#include "model/ItemValueEditor.h"
#include "model/TVCConfigDoc.h"
#include "readers/ReaderCatalogue.h"
#include "remote/WriteRemotePages.h"
#include "shell/MainFrame.h"
#include "shell/TVCConfigApp.h"
#include "shell/ValueEditorDlg.h"
#include "ui/qt/ControlTable.h"
#include "ui/qt/QtUi.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    ui::qt::InstallQtUi();
    // The device factory builds the models of the reader catalogue.
    InstallReaderCatalogue();
    // The write-to-remote wizard of the transfer engine shows the remote services' pages.
    InstallWriteRemotePages();
    // System code asks for one value (the radio modem's nationality) through the value editor.
    SetItemEditor([](const ItemEditRequest& request) {
        CValueEditorDlg dialog;
        dialog.SetItem(request.item);
        dialog.SetTexts(request.title, request.prompt, request.label, request.showCancel, request.showBitmap);
        return dialog.DoModal();
    });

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

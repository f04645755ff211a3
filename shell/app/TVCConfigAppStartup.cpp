// Start-up of the program: the splash, the settings, the document and the main window.
#include "shell/app/TVCConfigApp.h"

#include "link/dialogs/TransferDialogs.h"
#include "model/document/AppSettings.h"
#include "model/document/TVCConfigDoc.h"
#include "model/items/ItemValueEditor.h"
#include "platform/Clock.h"
#include "readers/ReaderCatalogue.h"
#include "remote/pages/WriteRemotePages.h"
#include "remote/wizard/InitWizard.h"
#include "shell/app/SplashDlg.h"
#include "shell/app/StartupProbe.h"
#include "shell/dialogs/ValueEditorDlg.h"
#include "shell/frame/MainFrame.h"
#include "ui/DialogResult.h"
#include "ui/qt/ControlTable.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>

namespace {

// A pause of the start-up that keeps the splash drawn: the window system's paint requests are
// served between short sleeps on the clock.
void PauseKeepingPainted(int ms)
{
    constexpr int kSliceMs = 20;
    const std::int64_t start = platform::NowMs();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const std::int64_t left = ms - (platform::NowMs() - start);
        if (left <= 0)
            break;
        platform::SleepMs(static_cast<int>(std::min<std::int64_t>(left, kSliceMs)));
    }
}

} // namespace

namespace {

// One program, one window: the application's settings copy as values, the window does not.
std::unique_ptr<CTVCConfigDoc> g_document;
std::unique_ptr<CMainFrame> g_mainFrame;

} // namespace

CMainFrame* CTVCConfigApp::GetMainFrame() const
{
    return g_mainFrame.get();
}

CTVCConfigDoc* CTVCConfigApp::GetDocument() const
{
    return g_document.get();
}

void CTVCConfigApp::CloseMainWindow()
{
    g_mainFrame.reset();
    g_document.reset();
}

int RunConnectionWizard(CTVCConfigDoc& document)
{
    CInitWizard wizard("Devices connection wizard ...", nullptr, 0);
    wizard.SetWizardMode();
    document.wizard = &wizard;
    const int result = wizard.DoModal();
    document.wizard = nullptr;
    return result == ui::ID_WIZFINISH ? 1 : 0;
}

int CTVCConfigApp::InitInstance()
{
    // The device factory builds the models of the reader catalogue.
    InstallReaderCatalogue();
    // The transfer engine opens its wizards, the "Synchronize ..." dialog and the wait dialog.
    InstallTransferDialogs();
    // The write-to-remote wizard of the transfer engine shows the remote services' pages.
    InstallWriteRemotePages();
    // System code asks for one value (the radio modem's nationality) through the value editor.
    SetItemEditor([](const ItemEditRequest& request) {
        CValueEditorDlg dialog;
        dialog.SetItem(request.item);
        dialog.SetTexts(request.title, request.prompt, request.label, request.showCancel, request.showBitmap);
        return dialog.DoModal();
    });

    {
        CSplashDlg splash;
        splash.show();
        splash.repaint();
        NoteStartupStep("splash shown");
        PauseKeepingPainted(kSplashPauseMs);
        LoadSettings();
        // Every dialog draws its controls flat or not by the user's "FlatControl" setting.
        ui::qt::ControlTable::SetFlatDefault(GetAppSettings().flatControl != 0);
        PauseKeepingPainted(kSplashPauseMs);
    }
    NoteStartupStep("splash closed");

    CloseMainWindow();
    g_document = std::make_unique<CTVCConfigDoc>();
    g_document->runConnectionWizard = RunConnectionWizard;
    g_mainFrame = std::make_unique<CMainFrame>(*g_document);
    // The framework's first new document: it only marks that the next one connects.
    g_document->OnNewDocument();
    if (GetAppSettings().officeXPMenu == 1)
        g_mainFrame->BuildIconMenu();
    g_mainFrame->show();
    g_mainFrame->activateWindow();
    return 1;
}

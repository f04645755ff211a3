#pragma once

#include "model/document/DocumentFrame.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameOps.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CChangesPane;
class CChildPane;
class CConsolePane;
class CDockPaneBar;
class CFirmwareDownloadDlg;
class CLeftView;
class CLockPanes;
class COutputPane;
class CTVCConfigDoc;
class CTVCConfigView;
class QAction;
class QLabel;
class QSplitter;
class QToolBar;

namespace ui {
class IWindowTimer;
}

// The main window: menu, four toolbars, the status bar with the serial link, the group tree
// and the parameter list side by side, and four pane bars at the bottom made when first needed
// (changes report, remote log, chat, firmware download). It runs the commands of its menu,
// toolbars and keys, enabled by the document's state, and tells the user what the document
// reports of the remote side.
class CMainFrame : public QMainWindow, public IFrameOps, public IDocumentFrame {
    Q_OBJECT
public:
    // Window timer 1: the first connection, started at the first activation.
    static constexpr int kFirstConnectionTimer = 1;
    static constexpr int kFirstConnectionDelayMs = 100;

    enum class Bar { Report = 0, RemoteLog, Chat, Downloader };

    explicit CMainFrame(CTVCConfigDoc& document, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CLeftView* GetTreeView() const { return tree_; }
    CTVCConfigView* GetListView() const { return list_; }
    CTVCConfigDoc& Document() const { return document_; }

    // Menu 128 with the icons of its commands, or plain.
    void BuildIconMenu();
    void LoadPlainMenu();
    bool HasIconMenu() const { return iconMenu_; }

    // The document's calls.
    void UpdateConnectionState() override;
    void ReadConfiguration() override;
    void AddRemoteLogLine(const std::string& text) override;
    void OfferIpAddressMail(const std::string& text) override;
    void BeginRemoteDownload(long size, const std::string& path) override;
    void StepRemoteDownload(long received) override;
    void EndRemoteDownload() override;
    void ShowChatMessage(const std::string& text) override;
    void RunRemoteCommand(const std::string& command) override;
    void ListeningStopped() override;

    // The panes' and views' calls.
    void OnPaneClosed(unsigned paneDialogId) override;
    void RefreshReport() override;
    void OnUndo() override;
    void ShowTarget() override;
    int SendChatMessage(const std::string& text) override;
    int SendChatCommand(const std::string& text) override;

    // First connection: the first activation starts timer 1; its tick runs the document's
    // new-document flow and fills the tree.
    void OnActivate();
    void OnTimer(int id);
    // The timers the frame runs on (tests give manual ones).
    void SetTimers(ui::IWindowTimer& timers) { timers_ = &timers; }

    // Commands: what the menu, the toolbars and the keys run; the enable and check state of
    // every action is refreshed when a menu opens, after each command and at idle.
    void OnCommand(int command);
    void UpdateCommandUi();
    FrameState CollectState() const;
    // The window's actions of a command (menu items, toolbar buttons, keys).
    std::vector<QAction*> Actions(int command) const;
    std::vector<QToolBar*> ToolBars() const { return toolBars_; }

    // Flows of the commands.
    void OnFileNew();
    void OnReadConfiguration(bool fromToolbar);
    void WriteConfiguration();
    void OnSynchronize();
    void OnWriteToRemote();
    void OnRestoreDefault();
    void ResetViewsAfterLoad();
    // 1 saved; 0 cancelled or failed (the document's path then stays as it was).
    int SaveConfiguration(bool saveAs);
    // Before the configuration goes (closing, a new reader): with unsaved changes asks
    // whether to save them. True to go on (saved, or the user lets them go); false when
    // the user cancels or the save does not happen, so the configuration stays.
    bool AskToSaveChanges();
    void OnSendTo();
    void OnPrintConfiguration();
    void OnShowChanges();
    void OnShowDefault();
    void OnShowReport();
    void OnStopListening();
    void ToggleBar(Bar bar);
    void OnActivateTerminal();
    void OnDownloadFirmware();
    void OnDownloadRemoteFirmware();
    void OnOptions();
    void OnHelpContents();
    void OnWebPage();

    // Pane bars: null until made.
    CDockPaneBar* PaneBar(Bar bar) const { return slots_[Index(bar)].bar; }
    bool IsBarShown(Bar bar) const { return slots_[Index(bar)].shown; }
    CChangesPane& ChangesPane() const;
    COutputPane& OutputPane() const;
    CConsolePane& ConsolePane() const;
    CFirmwareDownloadDlg& DownloaderPane() const;

    int ShowChangesMode() const { return showChanges_; }
    int ShowDefaultMode() const { return showDefault_; }
    bool IsFirstActivation() const { return firstActivation_; }
    const std::string& FrameTitle() const { return frameTitle_; }
    QString ConnectionText() const;
    // The Caps, Num and Scroll Lock panes of the status bar.
    CLockPanes& LockPanes() const { return *lockPanes_; }
    // The file a peer sent last, whole.
    const std::string& RemoteDownloadFile() const { return remoteDownloadFile_; }

    // The save dialog: the chosen path, or "" when cancelled. Qt's file dialog unless a test
    // gives another.
    using SavePathChooser = std::function<std::string(QWidget* parent, const std::string& folder)>;
    void SetSavePathChooser(SavePathChooser chooser) { chooseSavePath_ = std::move(chooser); }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct PaneSlot {
        std::unique_ptr<CChildPane> pane;
        CDockPaneBar* bar = nullptr;
        bool shown = false;
        const char* title;
    };

    static constexpr std::size_t Index(Bar bar) { return static_cast<std::size_t>(bar); }

    void CreateStatusBar();
    void CreateToolBars();
    void CreateAccelerators();
    void CreateClient();
    void FillMenu(bool withIcons);
    QAction* MakeAction(int command, const QString& text, const char* prompt);

    // Makes the bar of a pane when it has none; false when it cannot be made.
    bool EnsureBar(Bar bar);
    void ShowBar(Bar bar, bool show);
    void SetTitle(const std::string& title);
    // Reads the plugged reader's identity and compares it with the model's; false (with the
    // message) when it cannot be read or differs.
    bool CheckPluggedReader();
    void FocusOtherPane();
    // The text and a CR to the reader when the port is open.
    void SendRawToReader(const std::string& text);

    CTVCConfigDoc& document_;
    QSplitter* splitter_ = nullptr;
    CLeftView* tree_ = nullptr;
    CTVCConfigView* list_ = nullptr;
    QLabel* idleText_ = nullptr;
    QLabel* connectionPane_ = nullptr;
    std::unique_ptr<CLockPanes> lockPanes_;
    std::vector<QToolBar*> toolBars_;
    std::multimap<int, QAction*> actions_;
    std::vector<QAction*> menuActions_;
    std::array<PaneSlot, 4> slots_;

    ui::IWindowTimer* timers_ = nullptr;
    bool firstActivation_ = true;
    bool iconMenu_ = false;
    int showChanges_ = 0;
    int showDefault_ = 0;
    std::string frameTitle_;
    std::string remoteDownloadFile_;
    SavePathChooser chooseSavePath_;
};

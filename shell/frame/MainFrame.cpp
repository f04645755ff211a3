/*
 * Builds the main window around a CTVCConfigDoc. The toolbars, window keys and menu are made from
 * the FrameResources tables, the client area splits a tree and a list, and four dockable panes
 * (report, remote log, chat console and firmware downloader) are created with the frame but placed
 * in dock bars only when first needed. Every command action is recorded in actions_, and
 * UpdateCommandUi collects a FrameState from the document and the bars and applies QueryCommand to
 * each action. This happens every 250 ms, when a menu opens, and after most operations. The
 * document reaches the frame through document_.frame, and remote session calls route lines,
 * progress and chat into the panes.
 */
#include "shell/frame/MainFrame.h"

#include "link/SerialSettings.h"
#include "model/document/AppSettings.h"
#include "model/document/TVCConfigDoc.h"
#include "model/readers/ReaderModel.h"
#include "platform/Clock.h"
#include "remote/mail/SendMailDlg.h"
#include "shell/frame/CommandIcons.h"
#include "shell/frame/FrameResources.h"
#include "shell/frame/LockPanes.h"
#include "shell/panes/ChangesPane.h"
#include "shell/panes/ConsolePane.h"
#include "shell/panes/DockPaneBar.h"
#include "shell/panes/FirmwareDownloadDlg.h"
#include "shell/panes/OutputPane.h"
#include "shell/views/LeftView.h"
#include "shell/views/TVCConfigView.h"
#include "ui/MessageBox.h"
#include "ui/qt/QtWindowTimer.h"
#include "ui/qt/TextCodec.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <array>
#include <cstdio>

namespace {

using FrameResources::MenuKind;

// Indexed by the document's connectionMode, 0 to 4. UpdateConnectionState appends the matching
// suffix to the title, and nothing for a mode outside that range.
constexpr std::array<const char*, 5> kModeSuffix = {
    " [ Autodetect ]", " [ Manual ]", " [ Load From File ]", " [ Listening For Remote ]",
    " [ Load From Remote ]"};

// Toolbars and menus follow the state of the document at idle too: a peer connecting or a row
// picked in the changes pane changes what may run.
constexpr int kIdleRefreshMs = 250;

// The first part of "prompt\ntool tip".
QString PromptText(const char* prompt)
{
    const QString text = QString::fromLatin1(prompt);
    // Field 0 is the text before the first newline, or the whole text when there is no newline.
    return text.section(QLatin1Char('\n'), 0, 0);
}

QString TipText(const char* prompt)
{
    const QString text = QString::fromLatin1(prompt);
    // This takes everything after the first newline, or nothing when there is none, so a prompt
    // without a tip gives an empty tool tip.
    return text.section(QLatin1Char('\n'), 1);
}

} // namespace

CMainFrame::CMainFrame(CTVCConfigDoc& document, QWidget* parent)
    : QMainWindow(parent), document_(document)
{
    // The slots own their panes through unique_ptr, and a pane gets no dock bar until EnsureBar
    // makes one.
    slots_[Index(Bar::Report)].pane = std::make_unique<CChangesPane>();
    slots_[Index(Bar::Report)].title = "Show Report";
    slots_[Index(Bar::RemoteLog)].pane = std::make_unique<COutputPane>();
    slots_[Index(Bar::RemoteLog)].title = "Sended from remote";
    slots_[Index(Bar::Chat)].pane = std::make_unique<CConsolePane>();
    slots_[Index(Bar::Chat)].title = "Chat..";
    slots_[Index(Bar::Downloader)].pane = std::make_unique<CFirmwareDownloadDlg>();
    slots_[Index(Bar::Downloader)].title = "Show Downloader";

    timers_ = new ui::qt::QtWindowTimer(this);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);

    // 640 x 480, centred on the screen.
    resize(640, 480);
    // With no primary screen the window keeps its default position. For example, on a 1920 by 1080
    // screen at the origin it moves to (640, 300).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - 640) / 2, area.y() + (area.height() - 480) / 2);
    }

    // The slots must be filled before LoadPlainMenu, because its UpdateCommandUi reads the bars
    // through CollectState.
    CreateStatusBar();
    CreateToolBars();
    CreateAccelerators();
    CreateClient();
    LoadPlainMenu();

    SetTitle(document_.fullVersion);
    // From here on the document can reach the frame. The destructor clears the pointer only if it
    // still points at this frame.
    document_.frame = this;

    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, [this] {
        UpdateCommandUi();
        lockPanes_->Refresh();
    });
    idle->start(kIdleRefreshMs);
    UpdateCommandUi();
}

CMainFrame::~CMainFrame()
{
    if (document_.frame == this)
        document_.frame = nullptr;
    // The panes belong to the frame, not to their bars: take them out before the bars go.
    for (PaneSlot& slot : slots_) {
        // Qt deletes a widget's children with it, so a pane still parented to its bar would be
        // deleted by delete slot.bar and again by the slot's unique_ptr.
        if (slot.pane)
            slot.pane->setParent(nullptr);
        delete slot.bar;
        slot.bar = nullptr;
    }
}

void CMainFrame::CreateStatusBar()
{
    idleText_ = new QLabel(QString::fromLatin1(FrameResources::kIdleText), this);
    // The idle text takes the stretch. The connection pane is sized to its long initial text, so
    // later status lines do not narrow it.
    statusBar()->addWidget(idleText_, 1);
    connectionPane_ = new QLabel(QString::fromLatin1(FrameResources::kConnectionPaneText), this);
    connectionPane_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    connectionPane_->setMinimumWidth(connectionPane_->sizeHint().width());
    statusBar()->addPermanentWidget(connectionPane_);
    lockPanes_ = std::make_unique<CLockPanes>(*statusBar());
}

QAction* CMainFrame::MakeAction(int command, const QString& text, const char* prompt)
{
    // Each action is a child of the frame and is recorded under its command in actions_. One
    // command can have several actions there (button, menu items, key), and triggering any of them
    // calls OnCommand.
    auto* action = new QAction(text, this);
    if (prompt)
        action->setStatusTip(PromptText(prompt));
    action->setCheckable(IsCheckCommand(command));
    connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    actions_.emplace(command, action);
    return action;
}

void CMainFrame::CreateToolBars()
{
    for (const FrameResources::Toolbar& resource : FrameResources::Toolbars()) {
        auto* bar = new QToolBar(QStringLiteral("Toolbar %1").arg(resource.id), this);
        // The object name carries the resource id, for example toolbar330 for the report bar.
        bar->setObjectName(QStringLiteral("toolbar%1").arg(resource.id));
        bar->setIconSize(QSize(24, 24));
        bar->setMovable(true);
        for (int command : resource.buttons) {
            if (command == 0) {
                bar->addSeparator();
                continue;
            }
            const char* prompt = FrameResources::Prompt(command);
            // A button's text and tool tip are both the prompt's second part; a command without a
            // prompt gets empty text and no tip.
            QAction* action = MakeAction(command, prompt ? TipText(prompt) : QString(), prompt);
            action->setIcon(CommandIcon(command));
            if (prompt)
                action->setToolTip(TipText(prompt));
            bar->addAction(action);
        }
        // The main bar alone fills the narrow window: the others take a second row, as a
        // band that does not fit wraps, instead of hiding buttons behind an overflow arrow.
        if (toolBars_.size() == 1)
            addToolBarBreak(Qt::TopToolBarArea);
        addToolBar(Qt::TopToolBarArea, bar);
        toolBars_.push_back(bar);
    }
}

void CMainFrame::CreateAccelerators()
{
    for (const FrameResources::Accelerator& key : FrameResources::Accelerators()) {
        QAction* action = MakeAction(key.command, QString(), FrameResources::Prompt(key.command));
        // A key never carries a check mark, whatever IsCheckCommand says.
        action->setCheckable(false);
        action->setShortcut(QKeySequence(QString::fromLatin1(key.key)));
        action->setShortcutContext(Qt::WindowShortcut);
        // Added to the window, the shortcut works without any menu entry. Because the action is in
        // actions_, UpdateCommandUi disables it along with its command, and Qt does not fire a
        // disabled action's shortcut.
        addAction(action);
    }
}

void CMainFrame::CreateClient()
{
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("splitter"));
    tree_ = new CLeftView(splitter_);
    list_ = new CTVCConfigView(splitter_);
    splitter_->addWidget(tree_);
    splitter_->addWidget(list_);
    // The tree starts 250 pixels wide; the list takes the rest, and any growth.
    splitter_->setSizes({250, 250});
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    // The tree and the list are wired to each other, and the list to the frame, before the
    // splitter becomes the central widget.
    tree_->SetListView(list_);
    list_->SetTree(tree_);
    list_->SetFrame(this);
    setCentralWidget(splitter_);
}

void CMainFrame::FillMenu(bool withIcons)
{
    // The previous menu's actions are removed from actions_ before the rebuild, so no entry points
    // at an action being deleted. Toolbar and key actions stay, and deleteLater defers each
    // deletion to the event loop.
    for (QAction* action : menuActions_) {
        for (auto it = actions_.begin(); it != actions_.end();)
            it = it->second == action ? actions_.erase(it) : std::next(it);
        action->deleteLater();
    }
    menuActions_.clear();
    QMenuBar* bar = menuBar();
    bar->clear();

    // Holds the popups currently open. Popup pushes a submenu onto the innermost open one, or onto
    // the menu bar at top level, and EndPopup pops it. Separator and Item therefore need an open
    // popup, which the balanced table provides.
    std::vector<QMenu*> open;
    for (const FrameResources::MenuEntry& entry : FrameResources::MainMenu()) {
        switch (entry.kind) {
        case MenuKind::Popup: {
            QMenu* menu = open.empty() ? bar->addMenu(QString::fromLatin1(entry.text))
                                       : open.back()->addMenu(QString::fromLatin1(entry.text));
            // Each menu brings its items up to date just before it opens, not only on the idle
            // tick.
            connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
            open.push_back(menu);
            break;
        }
        case MenuKind::EndPopup:
            open.pop_back();
            break;
        case MenuKind::Separator:
            open.back()->addSeparator();
            break;
        case MenuKind::Item: {
            const char* prompt = FrameResources::Prompt(entry.command);
            QAction* action = MakeAction(entry.command, QString::fromLatin1(entry.text), prompt);
            // Only commands with a MenuIcon row get an icon, even in the icon menu.
            if (withIcons && FrameResources::MenuIcon(entry.command) != 0)
                action->setIcon(CommandIcon(entry.command));
            action->setIconVisibleInMenu(withIcons);
            open.back()->addAction(action);
            menuActions_.push_back(action);
            break;
        }
        }
    }
    iconMenu_ = withIcons;
    // New actions start enabled and unchecked, so they are set to the current state at once.
    UpdateCommandUi();
}

void CMainFrame::BuildIconMenu()
{
    FillMenu(true);
}

void CMainFrame::LoadPlainMenu()
{
    FillMenu(false);
}

std::vector<QAction*> CMainFrame::Actions(int command) const
{
    std::vector<QAction*> found;
    // For example, ShowReport gives its report bar button and both of its Report menu items.
    const auto [first, last] = actions_.equal_range(command);
    for (auto it = first; it != last; ++it)
        found.push_back(it->second);
    return found;
}

FrameState CMainFrame::CollectState() const
{
    FrameState state;
    const CTVCConfigDoc& doc = document_;
    state.configuration = doc.configurationPresent != 0;
    state.listening = doc.listening != 0;
    state.portOpen = doc.serialPort.IsOpen() != 0;
    state.mode = doc.connectionMode;
    state.model = doc.currentModel != nullptr;
    state.readerType = doc.currentModel ? doc.currentModel->readerType : -1;
    state.changes = doc.GetChangeCount() > 0;
    state.peer = doc.peerConnected != 0;
    state.remoting = GetAppSettings().remotingState;
    state.saveToEeprom = doc.saveToEeprom != 0;
    state.reportShown = IsBarShown(Bar::Report);
    state.remoteLogShown = IsBarShown(Bar::RemoteLog);
    state.chatShown = IsBarShown(Bar::Chat);
    state.downloaderShown = IsBarShown(Bar::Downloader);
    state.showChanges = showChanges_ != 0;
    state.showDefault = showDefault_ != 0;
    // The changes pane is asked about a selection only once PaneBar finds the report bar; before
    // then no row counts as selected.
    state.rowSelected = PaneBar(Bar::Report) && ChangesPane().GetSelectedRow() != -1;
    return state;
}

void CMainFrame::UpdateCommandUi()
{
    const FrameState state = CollectState();
    // Each action is queried on its own, so a command's button, menu items and key agree. Check
    // state is written only to checkable actions, which never includes the keys.
    for (const auto& [command, action] : actions_) {
        const CommandUi ui = QueryCommand(command, state);
        action->setEnabled(ui.enabled);
        if (action->isCheckable())
            action->setChecked(ui.checked);
    }
}

CChangesPane& CMainFrame::ChangesPane() const
{
    // The casts rely on the constructor having put exactly this pane type in this slot.
    return static_cast<CChangesPane&>(*slots_[Index(Bar::Report)].pane);
}

COutputPane& CMainFrame::OutputPane() const
{
    return static_cast<COutputPane&>(*slots_[Index(Bar::RemoteLog)].pane);
}

CConsolePane& CMainFrame::ConsolePane() const
{
    return static_cast<CConsolePane&>(*slots_[Index(Bar::Chat)].pane);
}

CFirmwareDownloadDlg& CMainFrame::DownloaderPane() const
{
    return static_cast<CFirmwareDownloadDlg&>(*slots_[Index(Bar::Downloader)].pane);
}

bool CMainFrame::EnsureBar(Bar which)
{
    PaneSlot& slot = slots_[Index(which)];
    // An existing bar is reused, so repeated calls are cheap.
    if (slot.bar)
        return true;
    auto* bar = new CDockPaneBar(this);
    // If Create fails, the bar is deleted and the slot stays without one, so a later call tries
    // again; every caller stops its work when this returns false.
    if (!bar->Create(this, slot.pane.get(), QString::fromLatin1(slot.title),
                     static_cast<unsigned>(slot.pane->DialogId()))) {
        delete bar;
        return false;
    }
    slot.pane->SetOwner(this);
    // Its controls exist from now on: lines added before the bar first shows are kept.
    slot.pane->EnsureInitialised();
    bar->setAllowedAreas(Qt::BottomDockWidgetArea);
    slot.bar = bar;
    return true;
}

void CMainFrame::ShowBar(Bar which, bool show)
{
    PaneSlot& slot = slots_[Index(which)];
    // The wish to show or hide is recorded even when no bar exists yet.
    slot.shown = show;
    if (!slot.bar)
        return;
    slot.bar->setVisible(show);
    // Hiding a bar, or showing a floating one, needs no re-layout of the docked bars.
    if (!show || slot.bar->isFloating())
        return;
    // A bar shown again takes back its own height, and so do the bars already showing,
    // rather than the sliver the layout left it when it was hidden.
    QList<QDockWidget*> docked;
    QList<int> heights;
    for (const PaneSlot& other : slots_)
        if (other.bar && other.bar->isVisible() && !other.bar->isFloating()) {
            docked.push_back(other.bar);
            heights.push_back(other.bar->DockedHeight());
        }
    // Every visible docked bar, including the one just shown, is set to its DockedHeight in one
    // call.
    resizeDocks(docked, heights, Qt::Vertical);
}

void CMainFrame::OnPaneClosed(unsigned paneDialogId)
{
    // The closing pane is found by its dialog id; an id matching none of the four panes is
    // ignored.
    for (Bar bar : {Bar::Report, Bar::RemoteLog, Bar::Chat, Bar::Downloader})
        if (static_cast<unsigned>(slots_[Index(bar)].pane->DialogId()) == paneDialogId) {
            ShowBar(bar, false);
            UpdateCommandUi();
            return;
        }
}

void CMainFrame::RefreshReport()
{
    // For example, with the report shown and the last change undone, the pane is refilled and then
    // hidden. With the report hidden and a first change made, OnShowReport opens it.
    if (IsBarShown(Bar::Report)) {
        ChangesPane().Refill();
        if (document_.GetChangeCount() == 0)
            ShowBar(Bar::Report, false);
    } else if (document_.GetChangeCount() > 0) {
        OnShowReport();
    }
    UpdateCommandUi();
}

QString CMainFrame::ConnectionText() const
{
    return connectionPane_->text();
}

void CMainFrame::SetTitle(const std::string& title)
{
    frameTitle_ = title;
    // The caption names the document, then the frame's title.
    setWindowTitle(ui::qt::ToQString(document_.GetTitle() + " - " + title));
}

void CMainFrame::UpdateConnectionState()
{
    const CSerialPort& port = document_.serialPort;
    char status[128];
    // The line is built from the port number, baud, parity letter, data bits, stop bits and
    // timeout, so port 3 at 9600 baud starts "COM: 3, 9600,". snprintf truncates at 128 bytes
    // rather than overrunning the buffer.
    std::snprintf(status, sizeof status, "COM: %d, %ld, %s, %d, %s, %d", port.GetPortNumber(),
                  static_cast<long>(port.GetBaud()), ParityLetter(port.GetParity()), port.GetDataBits(),
                  StopBitsText(port.GetStopBits()), port.GetTimeout());
    connectionPane_->setText(QString::fromLatin1(status));
    // repaint draws the pane at once instead of waiting for the event loop.
    connectionPane_->repaint();

    const int mode = document_.connectionMode;
    const bool remote = mode == 3 || mode == 4;
    // Remote modes 3 and 4 need the chat bar. If it cannot be made, everything after this, the
    // title included, is skipped.
    if (remote && !EnsureBar(Bar::Chat))
        return;
    // Listening mode also opens the remote log, cleared and given one starting line.
    if (mode == 3) {
        if (!EnsureBar(Bar::RemoteLog))
            return;
        ShowBar(Bar::RemoteLog, true);
        OutputPane().Clear();
        OutputPane().AddLine("Start listening ....");
    }
    if (remote) {
        // The console's command button is hidden only in listening mode. The chat bar stays hidden
        // until ShowChatMessage or RunRemoteCommand shows it.
        ConsolePane().HideCommandButton(mode == 3);
        ShowBar(Bar::Chat, false);
    } else {
        ShowBar(Bar::RemoteLog, false);
        ShowBar(Bar::Chat, false);
    }
    // Every connection update hides the report and the downloader.
    ShowBar(Bar::Report, false);
    ShowBar(Bar::Downloader, false);

    std::string title = document_.fullVersion;
    // For example, mode 2 gives the full version followed by " [ Load From File ]".
    if (mode >= 0 && mode < static_cast<int>(kModeSuffix.size()))
        title += kModeSuffix[static_cast<std::size_t>(mode)];
    SetTitle(title);
    UpdateCommandUi();
}

void CMainFrame::AddRemoteLogLine(const std::string& text)
{
    // Lines that arrive while the log is hidden are dropped.
    if (IsBarShown(Bar::RemoteLog))
        OutputPane().AddLine(text);
}

void CMainFrame::OfferIpAddressMail(const std::string& text)
{
    // The question is asked only when mailing is enabled, and the mail dialog opens, with the text
    // as its subject, only on OK.
    if (!document_.mailingEnabled)
        return;
    if (ui::MessageBox("Would you like to send an e-mail with your IP Address", "Attention", ui::MsgIcon::Question,
                       ui::MsgButtons::OkCancel) != ui::IDOK)
        return;
    CSendMailDlg mail(this);
    mail.SetSubject(text);
    mail.DoModal();
}

void CMainFrame::BeginRemoteDownload(long size, const std::string& path)
{
    // If the log bar cannot be made, no progress is shown, but the path is still kept below.
    if (!IsBarShown(Bar::RemoteLog) && EnsureBar(Bar::RemoteLog))
        ShowBar(Bar::RemoteLog, true);
    if (IsBarShown(Bar::RemoteLog)) {
        OutputPane().AddLine("Start File Transfer, Downalod into: " + path);
        // A negative size is clamped to 0 before the unsigned cast, and StepRemoteDownload does
        // the same with each received count.
        OutputPane().StartProgress(static_cast<unsigned>(size < 0 ? 0 : size));
    }
    // The whole path: a cut one would name another file.
    remoteDownloadFile_ = path;
    UpdateCommandUi();
}

void CMainFrame::StepRemoteDownload(long received)
{
    if (IsBarShown(Bar::RemoteLog))
        OutputPane().SetProgress(static_cast<unsigned>(received < 0 ? 0 : received));
}

void CMainFrame::EndRemoteDownload()
{
    if (IsBarShown(Bar::RemoteLog)) {
        OutputPane().AddLine("End Downloading Firmware");
        OutputPane().EndProgress();
    }
    // Waits half a second on the calling thread before handing the file to the downloader.
    platform::SleepMs(500);
    // Without a downloader bar the file is not passed on.
    if (!EnsureBar(Bar::Downloader))
        return;
    ShowBar(Bar::Downloader, true);
    // The path is the one stored by BeginRemoteDownload.
    DownloaderPane().StartDownload(remoteDownloadFile_);
    UpdateCommandUi();
}

void CMainFrame::ShowChatMessage(const std::string& text)
{
    if (!IsBarShown(Bar::Chat)) {
        // The chat is marked as wanted even when there is no bar yet, and ShowBar runs only when
        // PaneBar finds one. The line reaches the console either way.
        slots_[Index(Bar::Chat)].shown = true;
        if (PaneBar(Bar::Chat))
            ShowBar(Bar::Chat, true);
    }
    ConsolePane().AddLine(text, true, true);
    UpdateCommandUi();
}

void CMainFrame::RunRemoteCommand(const std::string& command)
{
    if (!IsBarShown(Bar::Chat)) {
        slots_[Index(Bar::Chat)].shown = true;
        if (PaneBar(Bar::Chat))
            ShowBar(Bar::Chat, true);
    }
    // What the peer has the reader do is shown, not only that it did.
    ConsolePane().AddLine(command, false, true);
    // The command is echoed in the console first, then sent to the reader.
    SendRawToReader(command);
    UpdateCommandUi();
}

int CMainFrame::SendChatMessage(const std::string& text)
{
    // The document's result is passed straight through: 1 for sent, 0 for not.
    return document_.SendChatMessage(text);
}

int CMainFrame::SendChatCommand(const std::string& text)
{
    return document_.SendChatCommand(text);
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The base handling runs first. Only gaining activation, not losing it, reaches OnActivate.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        OnActivate();
}

void CMainFrame::OnActivate()
{
    if (!firstActivation_)
        return;
    // The flag is cleared before the timer starts, so later activations do nothing.
    firstActivation_ = false;
    timers_->Start(kFirstConnectionTimer, kFirstConnectionDelayMs, [this] { OnTimer(kFirstConnectionTimer); });
}

void CMainFrame::OnTimer(int id)
{
    // Other timer ids are ignored.
    if (id != kFirstConnectionTimer)
        return;
    // The timer is killed first so this handler runs only once.
    timers_->Kill(kFirstConnectionTimer);
    // The tree is rebuilt only when the new document succeeds.
    if (document_.OnNewDocument())
        tree_->RebuildTree();
    UpdateCommandUi();
}

bool CMainFrame::AskToSaveChanges()
{
    // There is no question when nothing has changed or when IsInSync reports true.
    if (!document_.HasChanges() || document_.IsInSync())
        return true;
    switch (ui::MessageBox("Would you like to save the changes ", "Quendrix", ui::MsgIcon::Question,
                           ui::MsgButtons::YesNoCancel)) {
    case ui::IDYES:
        // Changes the user wants kept but that are not on disk keep the configuration.
        return SaveConfiguration(false) == 1;
    case ui::IDNO:
        return true;
    default:
        // Cancel, or any other answer, keeps the window open.
        return false;
    }
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!AskToSaveChanges()) {
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    event->accept();
}

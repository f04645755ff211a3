/*
 * Runs the upgrade window. Check and Update each start one worker thread: the check fetches the
 * version list, the update runs an UpgradeRun. When done, the worker starts a window timer whose
 * handler joins it and shows the result. While a worker runs, Check, Restore and Cancel are
 * disabled and closing is refused; the destructor sets the abort flag and joins. Table rows keep
 * their image number in the item's user data, and the window height is cut by the table's share
 * until Details shows it.
 */
#include "utilities/upgrade/UpgradeDlg.h"

#include "platform/Paths.h"
#include "ui/MessageBox.h"
#include "ui/qt/ListView.h"
#include "ui/qt/QtWindowTimer.h"
#include "utilities/upgrade/UpgradeAboutDlg.h"
#include "utilities/upgrade/UpgradeClient.h"
#include "utilities/upgrade/UpgradePictures.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QProgressBar>

#include <cstdio>
#include <system_error>

namespace {

using ui::ControlKind;
using ui::ControlSpec;
namespace style = ui::style;

// The buttons in a column on the right, the status and the animation on the left, the
// table below, shown by "Details >>".
constexpr ControlSpec kControls[] = {
    {CUpgradeDlg::kStatus, ControlKind::Static, "", 7, 7, 218, 34},
    {CUpgradeDlg::kAnimation, ControlKind::Progress, "", 7, 46, 218, 9, style::Hidden},
    {CUpgradeDlg::kCheck, ControlKind::Button, "Check ...", 236, 7, 57, 14, style::Default},
    {CUpgradeDlg::kUpdate, ControlKind::Button, "Update ...", 236, 25, 57, 14, style::Hidden},
    {CUpgradeDlg::kRestore, ControlKind::Button, "Restore", 236, 43, 57, 14, style::Hidden},
    {CUpgradeDlg::kDetails, ControlKind::Button, "Details >>", 236, 61, 57, 14, style::Hidden},
    {CUpgradeDlg::kCancel, ControlKind::Button, "Cancel", 236, 79, 57, 14},
    {CUpgradeDlg::kList, ControlKind::ListView, "", 7, 100, 286, 120},
};

constexpr ui::DialogTemplate kTemplate{CUpgradeDlg::IDD, "Quendrix On Line Upgrade", 300, 227, kControls};

constexpr const char* kUpdateText = "Update ...";
constexpr const char* kAbortText = "Abort";
constexpr const char* kCheckRunning =
    "The server is being asked for the newest versions.\nWait until it answers, then close the program.";
constexpr const char* kUpdateRunning =
    "An upgrade is running: closing now could leave files half upgraded.\nPress Abort or wait until it ends, then "
    "close the program.";

std::string VersionText(int version)
{
    return "Version: " + std::to_string(version);
}

} // namespace

const ui::DialogTemplate& CUpgradeDlg::Template()
{
    return kTemplate;
}

CUpgradeDlg::CUpgradeDlg(QWidget* parent)
    : TableDialog(kTemplate, parent), folder(platform::ProgramFolder()), timers(new ui::qt::QtWindowTimer(this))
{
    setWindowIcon(upgradepictures::ProgramIcon());
    Connect(kUpdate, ui::ControlEvent::Clicked, [this] { Update(); });
    Connect(kRestore, ui::ControlEvent::Clicked, [this] { Restore(); });
    Connect(kDetails, ui::ControlEvent::Clicked, [this] { ToggleDetails(); });
}

CUpgradeDlg::~CUpgradeDlg()
{
    // The worker must not outlive the window it reports to.
    abortFlag = 1;
    // The flag set just above lets a download under way end early, so this join need not wait for
    // the whole transfer.
    Join();
    // A check answer that was fetched but never compared is still a temporary file; it is deleted
    // here.
    if (!answerPath.empty())
        std::remove(answerPath.c_str());
}

ui::qt::ListView& CUpgradeDlg::List() const
{
    return *ControlAs<ui::qt::ListView>(kList);
}

bool CUpgradeDlg::OnInitDialog()
{
    ShowAnimation(false);
    ui::qt::ListView& list = List();
    list.InsertColumn(0, "File", 0);
    list.InsertColumn(1, "Actual", 0);
    list.InsertColumn(2, "Newest", 0);
    list.InsertColumn(3, "Previous", 0);
    list.KeepColumnShares({10, 7, 7, 7}, 32);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setRootIsDecorated(false);
    list.setIconSize(QSize(16, 16));

    Show(kUpdate, false);
    Show(kDetails, false);
    Show(kRestore, false);
    // The window ends above the table until "Details >>" shows it.
    collapsedBy = height() - (list.geometry().top() - 4);
    // The window is cut to end 4 pixels above the table: a 450-pixel window with the table at 200
    // gives collapsedBy 254 and a height of 196.
    setFixedSize(width(), height() - collapsedBy);
    details = false;
    SetText(kStatus, "Press Check button to upgrade the Quendrix application ...");
    return true;
}

void CUpgradeDlg::ShowAnimation(bool show)
{
    if (auto* bar = ControlAs<QProgressBar>(kAnimation))
        bar->setRange(0, show ? 0 : 1); // no range: the bar moves without end
    Show(kAnimation, show);
}

void CUpgradeDlg::ToggleDetails()
{
    // The height moves by the same collapsedBy either way, so the window returns exactly to its
    // collapsed or full size.
    setFixedSize(width(), height() + (details ? -collapsedBy : collapsedBy));
    SetText(kDetails, details ? "Details >>" : "Details <<");
    details = !details;
}

bool CUpgradeDlg::StartWorker(void (CUpgradeDlg::*body)())
{
    // A worker not yet joined, even one that has finished, blocks a new start; the timer handler's
    // Join clears it.
    if (worker.joinable())
        return false;
    try {
        // std::thread throws system_error when no thread can be made, and that becomes false here.
        worker = std::thread([this, body] { (this->*body)(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void CUpgradeDlg::Join()
{
    if (worker.joinable())
        worker.join();
}

// ------------------------------------------------------------------------ check

void CUpgradeDlg::Check()
{
    if (IsWorking())
        return;
    // A previous answer still on disk is removed before the new check overwrites the path.
    if (!answerPath.empty())
        std::remove(answerPath.c_str());
    answerPath.clear();
    rows.clear();
    List().DeleteAll();
    abortFlag = 0;
    if (!StartWorker(&CUpgradeDlg::CheckThread)) {
        ui::MessageBox("Error Creating Downloader Thread ...", "Error", ui::MsgIcon::Error);
        return;
    }
    // This runs after the start, so IsWorking is already true and Check, Restore and Cancel turn
    // grey.
    EnableButtons();
    ShowAnimation(true);
    SetText(kStatus, "Downloading information ...");
}

void CUpgradeDlg::CheckThread()
{
    CUpgradeClient client;
    client.SetLimits(limits);
    client.SetAbortFlag(&abortFlag); // set when the window goes
    std::string path;
    // checkCode is 0 on success and 1 on failure, the reverse of GetUpgradeInfo; these fields are
    // read only after the timer handler has joined the thread.
    checkCode = client.GetUpgradeInfo(path) ? 0 : 1;
    answerPath = path;
    checkError = client.GetErrorText();
    // The timer hands the result to OnCheckTimer; the worker itself calls nothing on the window.
    timers->Start(kCheckTimer, kTimerMs, [this] { OnCheckTimer(); });
}

void CUpgradeDlg::OnCheckTimer()
{
    // Killing the timer first makes the handler run once; Join then returns at once or as soon as
    // the worker returns.
    timers->Kill(kCheckTimer);
    Join();
    EnableButtons();
    ShowAnimation(false);
    if (checkCode == 0) {
        CompareVersions();
        return;
    }
    SetText(kStatus, "");
    ui::MessageBox("Error getting information....\n" + checkError, "Notice", ui::MsgIcon::Warning);
}

void CUpgradeDlg::CompareVersions()
{
    const UpgradeConfig::Comparison c = UpgradeConfig::Compare(answerPath, folder);
    // The answer file is removed whether or not it parsed.
    std::remove(answerPath.c_str());
    answerPath.clear();
    if (!c.answerRead) {
        SetText(kStatus, "");
        ui::MessageBox("Error getting information....\nThe server's answer is not a list of versions.", "Notice",
                       ui::MsgIcon::Warning);
        return;
    }
    ShowComparison(c);
}

void CUpgradeDlg::ShowComparison(const UpgradeConfig::Comparison& c)
{
    List().DeleteAll();
    // Restore shows whenever a backup exists, even when no rows matched.
    Show(kRestore, c.backupExists);
    rows = c.rows;
    for (const UpgradeConfig::Row& row : rows)
        AddRow(row);
    if (!rows.empty()) {
        Show(kUpdate, true);
        Show(kDetails, true);
    }
    if (c.upgradeAvailable) {
        std::string text = "There are upgrade available.\nPress UPDATE... to perform the action.";
        if (c.restoreAvailable)
            text += "\nPress RESTORE... to restore the previous version.";
        SetText(kStatus, text);
    } else {
        SetText(kStatus, "No upgrade available ...\nPress Cancel to Exit.");
    }
}

void CUpgradeDlg::AddRow(const UpgradeConfig::Row& row)
{
    ui::qt::ListView& list = List();
    // Rows are appended after DeleteAll, so a list row's index is its index in rows.
    const int at = list.InsertRow(list.Count(), row.name);
    list.SetText(at, 1, VersionText(row.actual));
    list.SetText(at, 2, VersionText(row.newest));
    list.SetText(at, 3, row.previous < 0 ? "Not Available" : VersionText(row.previous));
    // Image 0 marks a file with a newer version and 3 one that is up to date; the update worker
    // may change it later through RowImage by row index.
    SetRowImage(at, row.Newer() ? 0 : 3);
}

void CUpgradeDlg::SetRowImage(int row, int image)
{
    if (QTreeWidgetItem* item = List().topLevelItem(row)) {
        item->setIcon(0, upgradepictures::RowIcon(image));
        // The image number is kept in the user role, where RowImageOf reads it back.
        item->setData(0, Qt::UserRole, image);
    }
}

int CUpgradeDlg::RowImageOf(int row) const
{
    const QTreeWidgetItem* item = List().topLevelItem(row);
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

// ------------------------------------------------------------------------ update

void CUpgradeDlg::Update()
{
    // While an update runs the Update button reads Abort, so pressing it again lands here.
    if (busy) {
        // Abort: the download under way ends at once, no other begins. The button has
        // done its part.
        abortFlag = 1;
        // With the flag set IsAborting is true, so EnableButtons greys the Abort button.
        EnableButtons();
        SetText(kStatus, "Aborting ...");
        return;
    }
    if (IsWorking())
        return;
    if (ui::MessageBox("Remember to close all the applications before upgrading Quendrix", "Attention",
                       ui::MsgIcon::Warning, ui::MsgButtons::OkCancel) != ui::IDOK)
        return;
    // A new run replaces the previous one, which the unique_ptr destroys here.
    run = std::make_unique<UpgradeRun>(folder, rows);
    run->user = UpgradeUserName(folder);
    run->limits = limits;
    abortFlag = 0;
    if (!StartWorker(&CUpgradeDlg::UpdateThread)) {
        ui::MessageBox("Error Creating Upgrader Thread ...", "Error", ui::MsgIcon::Error);
        return;
    }
    ShowAnimation(true);
    SetText(kUpdate, kAbortText);
    // busy is set only once the thread has started, so a failed start leaves the dialog idle.
    busy = true;
    EnableButtons();
    SetText(kStatus, "Downloading information ...");
}

void CUpgradeDlg::UpdateThread()
{
    // Run gets the abort flag and this window as its progress sink; those Status and RowImage
    // calls are queued to the GUI thread.
    outcome = run->Run(abortFlag, *this);
    timers->Start(kUpdateTimer, kTimerMs, [this] { OnUpdateTimer(); });
}

void CUpgradeDlg::OnUpdateTimer()
{
    timers->Kill(kUpdateTimer);
    Join();
    ShowAnimation(false);
    // The button gets its label back and is hidden with Details until a new Check lists rows
    // again.
    SetText(kUpdate, kUpdateText);
    Show(kUpdate, false);
    Show(kDetails, false);
    busy = false;
    // Reset so the next Check or Update does not begin already aborted.
    abortFlag = 0;
    EnableButtons();
    // The status line says what the box says.
    SetText(kStatus, outcome.StatusText());
    ui::MessageBox(outcome.Summary(), "notice", ui::MsgIcon::Warning);
}

void CUpgradeDlg::EnableButtons()
{
    const bool idle = !IsWorking();
    Enable(kCheck, idle);
    Enable(kRestore, idle);
    Enable(kCancel, idle);
    // During an update the button is Abort, until it is pressed.
    Enable(kUpdate, idle || (busy && !IsAborting()));
}

void CUpgradeDlg::Status(const std::string& text)
{
    // The lambda is queued to the window's thread, so the worker never sets widget text itself;
    // text is captured by value because the caller's string may be gone before the lambda runs.
    QMetaObject::invokeMethod(this, [this, text] { SetText(kStatus, text); }, Qt::QueuedConnection);
}

void CUpgradeDlg::RowImage(int row, int image)
{
    QMetaObject::invokeMethod(this, [this, row, image] { SetRowImage(row, image); }, Qt::QueuedConnection);
}

// ------------------------------------------------------------------------ restore, cancel, about

void CUpgradeDlg::Restore()
{
    if (IsWorking())
        return;
    if (ui::MessageBox("Are you sure to restore the previous configuration", "Attention", ui::MsgIcon::Question,
                       ui::MsgButtons::OkCancel) != ui::IDOK)
        return;
    bool restored = false;
    std::string reason;
    // The restore runs on the GUI thread with no worker; whole false brings the error box, and
    // whole with restored brings the success box.
    const bool whole = UpgradeRun::Restore(folder, restored, reason);
    // The table shows the versions now installed, and Restore stays only while a backup does.
    ShowComparison(UpgradeConfig::Refresh(rows, folder));
    if (!whole)
        ui::MessageBox("The previous version could NOT be restored: " + reason + "\nThe backup is kept.", "Error",
                       ui::MsgIcon::Error);
    else if (restored)
        ui::MessageBox("Latest version sucessfully restored", "Message", ui::MsgIcon::Warning);
}

void CUpgradeDlg::OnCancel()
{
    // A worker reports to this window: the window stays until it has ended, and says so.
    if (IsWorking()) {
        // busy tells an update from a check, and that picks the message.
        ui::MessageBox(busy ? kUpdateRunning : kCheckRunning, "Message", ui::MsgIcon::Warning);
        return;
    }
    EndDialog(ui::IDCANCEL);
}

void CUpgradeDlg::ShowAbout()
{
    CUpgradeAboutDlg about(this);
    about.DoModal();
}

void CUpgradeDlg::contextMenuEvent(QContextMenuEvent* event)
{
    // The window manager's system menu takes no items here: the About entry is on the
    // window's own menu.
    QMenu menu(this);
    menu.addAction(tr("&About Fendrix..."), this, [this] { ShowAbout(); });
    menu.exec(event->globalPos());
}

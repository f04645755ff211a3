// Fendrix end to end: the window against the simulated web server on the loopback interface,
// the installation in a private program folder, the pauses on the test clock.
#include "platform/Profile.h"
#include "tests/utilities/upgrade/TlsServer.h"
#include "tests/utilities/upgrade/UpgradeFixture.h"
#include "ui/qt/ListView.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sys/stat.h>

namespace {

using upgradetest::UpgradeFixture;
namespace fs = std::filesystem;

// Helpers on top of UpgradeFixture. The tests below drive the dialog, the simulated server, the
// message boxes, the test clock and the folders through members they inherit from it.
class UpgradeDlgTest : public UpgradeFixture {
protected:
    // Reads the installed version from the settings file named by Cfg, looked up by the file name
    // as it is listed.
    int Version(const std::string& listed) { return UpgradeConfig::InstalledVersion(Cfg(), listed); }
    // A backup exists when a Backup folder is present in the installation folder.
    bool HasBackup() const { return fs::exists(File("Backup")); }
    // The request lines that reported an upgrade.
    std::vector<std::string> Reports() const
    {
        // Only request lines that carry Action=Upgrade count as reports, so file downloads and
        // other requests are skipped.
        std::vector<std::string> reports;
        for (const std::string& line : server->Requests())
            if (line.find("Action=Upgrade") != std::string::npos)
                reports.push_back(line);
        return reports;
    }
    // Every file of the installation folder (no folders) with its bytes.
    std::map<std::string, std::string> Installed() const
    {
        // Subfolders such as Backup are left out. Comparing two snapshots therefore compares only
        // the installed files' bytes.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folders.DataFolder()))
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = test::ReadText(entry.path().string());
        return files;
    }
};

} // namespace

TEST_F(UpgradeDlgTest, CheckFillsTheTable)
{
    StartServer();
    Open();
    EXPECT_EQ(dlg->GetText(CUpgradeDlg::kStatus), "Press Check button to upgrade the Quendrix application ...");
    EXPECT_FALSE(dlg->IsVisible(CUpgradeDlg::kUpdate));
    // The collapsed height is kept so the test can check later that Details grows the window and
    // that toggling back restores the exact height.
    const int collapsed = dlg->height();
    CheckNow();
    ui::qt::ListView& list = dlg->List();
    // The three rows are the offered files. Column 1 is the installed version, column 2 the
    // newest, and column 3 the backed-up one, which reads Not Available while there is no backup.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Text(0, 0), "DEVICES.CFG");
    EXPECT_EQ(list.Text(0, 1), "Version: 3");
    EXPECT_EQ(list.Text(0, 2), "Version: 4");
    EXPECT_EQ(list.Text(0, 3), "Not Available");
    EXPECT_EQ(list.Text(2, 0), "QUENDRIX.CHM");
    // In these tests RowImageOf is 0 for a file with a newer version, 3 for a current one, 2 for
    // one just upgraded and 1 for one that failed.
    EXPECT_EQ(dlg->RowImageOf(0), 0);
    EXPECT_EQ(dlg->RowImageOf(1), 3) << "current: the plain icon";
    EXPECT_EQ(dlg->GetText(CUpgradeDlg::kStatus), "There are upgrade available.\nPress UPDATE... to perform the action.");
    EXPECT_TRUE(dlg->IsVisible(CUpgradeDlg::kUpdate));
    EXPECT_TRUE(dlg->IsVisible(CUpgradeDlg::kDetails));
    EXPECT_FALSE(dlg->IsVisible(CUpgradeDlg::kRestore));
    EXPECT_FALSE(dlg->IsVisible(CUpgradeDlg::kAnimation));

    dlg->ToggleDetails();
    EXPECT_GT(dlg->height(), collapsed + 100) << "the table shows";
    EXPECT_EQ(dlg->GetText(CUpgradeDlg::kDetails), "Details <<");
    dlg->ToggleDetails();
    EXPECT_EQ(dlg->height(), collapsed);
    // Neither the check nor toggling the details opens a message box.
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(UpgradeDlgTest, UpdateInstallsTheNewerFilesAndRestorePutsThemBack)
{
    StartServer();
    Open();
    CheckNow();
    const auto before = Installed();
    // The recorded sleeps are cleared first, so the list below holds only this update's four
    // one-second pauses.
    clock.ClearSleeps();
    UpdateNow();

    // The first box is the warning shown before the update starts, and the last box is its
    // outcome.
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.Boxes()[0].text, "Remember to close all the applications before upgrading Quendrix");
    EXPECT_EQ(boxes.Last().text, "Upgrade Successfully executed");
    EXPECT_EQ(boxes.Last().caption, "notice");
    EXPECT_EQ(test::ReadText(File("DEVICES.CFG")), kNewDevices);
    // The help file keeps the case of its installed name, and no upper-case copy appears beside
    // it.
    EXPECT_TRUE(test::ReadText(File("Quendrix.chm")) == kNewHelp) << "the installed file, found without regard to case";
    EXPECT_FALSE(fs::exists(File("QUENDRIX.CHM")));
    // REMOTING.CFG was already current, so it is neither replaced nor backed up.
    EXPECT_EQ(test::ReadText(File("REMOTING.CFG")), kRemoting);
    EXPECT_EQ(Version("Devices.cfg"), 4);
    EXPECT_EQ(Version("Quendrix.chm"), 7);
    EXPECT_EQ(Version("Remoting.cfg"), 2);
    EXPECT_EQ(clock.Sleeps(), (std::vector<int>{1000, 1000, 1000, 1000})) << "two downloads, backup, apply";
    EXPECT_EQ(dlg->RowImageOf(0), 2);
    EXPECT_EQ(dlg->RowImageOf(2), 2);
    EXPECT_EQ(dlg->GetText(CUpgradeDlg::kUpdate), "Update ...");
    EXPECT_FALSE(dlg->IsVisible(CUpgradeDlg::kUpdate));
    EXPECT_EQ(dlg->GetText(CUpgradeDlg::kStatus), "Application successfully upgradated...");
    // There is one report per replaced file, in list order, and the user name is percent-encoded
    // in the query.
    EXPECT_EQ(Reports(), (std::vector<std::string>{
                             "GET /brpUpgrade.asp?Action=Upgrade&User=Dock%204%20%26%20Co&FileName=DEVICES.CFG HTTP/1.1",
                             "GET /brpUpgrade.asp?Action=Upgrade&User=Dock%204%20%26%20Co&FileName=QUENDRIX.CHM HTTP/1.1"}));
    // The backup holds what was replaced, and the versions before.
    EXPECT_EQ(test::ReadText(File("Backup/DEVICES.CFG")), kOldDevices);
    EXPECT_EQ(test::ReadText(File("Backup/Quendrix.chm")), kOldHelp);
    EXPECT_FALSE(fs::exists(File("Backup/REMOTING.CFG"))) << "only what is replaced";

    // A second check: nothing newer, a backup to restore.
    CheckNow();
    EXPECT_EQ(dlg->GetText(CUpgradeDlg::kStatus), "No upgrade available ...\nPress Cancel to Exit.");
    EXPECT_TRUE(dlg->IsVisible(CUpgradeDlg::kRestore));
    EXPECT_EQ(dlg->List().Text(0, 3), "Version: 3");
    EXPECT_EQ(dlg->RowImageOf(2), 3) << "the help file's version was read back where it was written";

    boxes.Clear();
    // Restore asks first, puts back each replaced file, removes the backup and reports. The
    // installation then matches the snapshot taken before the update.
    dlg->Restore();
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.Boxes()[0].text, "Are you sure to restore the previous configuration");
    EXPECT_EQ(boxes.Last().text, "Latest version sucessfully restored");
    EXPECT_TRUE(Installed() == before);
    EXPECT_FALSE(HasBackup());

    boxes.Clear();
    // With no backup left, Restore still asks the question but does nothing more.
    dlg->Restore();
    EXPECT_EQ(boxes.Count(), 1) << "without a backup: the question only, nothing else";
}

TEST_F(UpgradeDlgTest, AFailedDownloadLeavesItsFileAsItWas)
{
    // One TLS server serves every case. If openssl cannot run, only the tls case fails and the
    // other cases still run.
    upgradetest::TlsServer tls;
    const struct {
        const char* what;
        std::vector<std::string> fault; // of the file downloads
        const char* elsewhere;          // downloads sent elsewhere: "tls", "gone"
    } cases[] = {
        {"a short body", {"--fault", "short"}, ""},
        {"a body longer than announced", {"--fault", "long"}, ""},
        {"a part (206)", {"--fault", "partial"}, ""},
        {"a password (401)", {"--fault", "unauthorized"}, ""},
        {"no length", {"--fault", "unannounced"}, ""},
        {"a stalled server", {"--fault", "stall"}, ""},
        {"nothing at all", {"--fault", "nothing"}, ""},
        {"an untrusted certificate", {}, "tls"},
        {"a server gone", {}, "gone"},
        {"a file of another version", {}, "wrong-version"},
    };
    // A previous backup is planted so each case can check that a failed download leaves it
    // untouched.
    fs::create_directory(File("Backup"));
    test::WriteText(File("Backup/DEVICES.CFG"), "the previous backup");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.elsewhere) == "tls" && !tls.Ok()) {
            ADD_FAILURE() << "no TLS server (openssl)";
            continue;
        }
        // The fault options are sent with --fault-path /Files/, aiming them at the file downloads
        // rather than at the version query that the check makes.
        std::vector<std::string> fault = c.fault;
        if (!fault.empty())
            fault.insert(fault.end(), {"--fault-path", "/Files/"});
        // For wrong-version, the served settings file states version 5, while the answer offered 4
        // during the check.
        test::WriteText(served.File("DEVICES.CFG"), std::string(c.elsewhere) == "wrong-version"
                                                        ? "[VERSION]\r\nVersion=5\r\n"
                                                        : kNewDevices);
        StartServer(fault);
        // The 400 ms total limit lets the stall and nothing cases end quickly.
        limits.totalTimeoutMs = 400;
        Open();
        CheckNow();
        ASSERT_EQ(dlg->List().Count(), 3);
        // Both redirections happen after the check, so only the downloads meet the untrusted
        // server or the vanished one.
        if (std::string(c.elsewhere) == "tls")
            MoveDownloadsTo(tls.BaseUrl());
        if (std::string(c.elsewhere) == "gone")
            server.reset();
        const auto before = Installed();
        boxes.Clear();
        UpdateNow();
        EXPECT_EQ(test::ReadText(File("DEVICES.CFG")), kOldDevices);
        EXPECT_EQ(Version("Devices.cfg"), 3);
        EXPECT_EQ(dlg->RowImageOf(0), 1);
        // In the wrong-version case only the settings file is refused, and the help file installs.
        // The checks that the whole folder and the old backup are unchanged apply to the other
        // cases only.
        const bool onlyDevices = std::string(c.elsewhere) == "wrong-version"; // the help file comes whole
        if (!onlyDevices) {
            EXPECT_TRUE(Installed() == before) << "every installed file byte for byte as it was";
            EXPECT_EQ(Version("Quendrix.chm"), 5);
            EXPECT_EQ(dlg->RowImageOf(2), 1);
            EXPECT_EQ(test::ReadText(File("Backup/DEVICES.CFG")), "the previous backup") << "the old backup stays";
        }
        ASSERT_EQ(boxes.Count(), 2);
        // Every case ends with two boxes: the warning, then a report naming DEVICES.CFG as not
        // downloaded.
        EXPECT_TRUE(boxes.Last().text.starts_with("Upgrade NOT completed:")) << boxes.Last().text;
        EXPECT_NE(boxes.Last().text.find("DEVICES.CFG: NOT downloaded"), std::string::npos) << boxes.Last().text;
        // Each case drops its dialog and server, so the next case starts with fresh ones.
        dlg.reset();
        server.reset();
    }
}

TEST_F(UpgradeDlgTest, ADownloadUnfitToReplaceItsFileIsRefused)
{
    const std::string version4 = "[VERSION]\r\nVersion=4\r\n";
    // The NUL case builds its string with an explicit length of 25, so the embedded NUL byte stays
    // in the content. The why field holds the reason that the final box must give for the refusal.
    const struct {
        const char* what;
        const char* file; // as served
        std::string content;
        const char* why;
    } cases[] = {
        {"an empty settings file", "DEVICES.CFG", "", "the file is empty"},
        {"an empty help file", "QUENDRIX.CHM", "", "the file is empty"},
        {"a NUL byte in a settings file", "DEVICES.CFG", version4 + std::string("[Devices]\r\nDev1=Tal\0vor\r\n", 25),
         "the file is no settings file"},
        {"an error element in the file's place", "DEVICES.CFG",
         "<?xml version=\"1.0\"?>\r\n<UPGRADE><ERROR>File not found</ERROR></UPGRADE>\r\n",
         "the file is no settings file"},
        {"a page of HTML with a section further down", "DEVICES.CFG", "<html>\r\n" + version4 + "[Devices]\r\nDev1=A\r\n",
         "the file is no settings file"},
        {"another version than announced", "DEVICES.CFG", "[VERSION]\r\nVersion=5\r\n[Devices]\r\nDev1=A\r\n",
         "the file is version 5, the server announced 4"},
        {"no version", "DEVICES.CFG", "[Devices]\r\nDev1=A\r\n", "the file states no version"},
        {"no devices", "DEVICES.CFG", version4 + "[Devices]\r\n; none yet\r\n", "the file lists no devices"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string refused = c.file;
        const bool devices = refused == "DEVICES.CFG";
        // The broken content goes under the refused file's name, and the other file is served at
        // its good new version. This shows that a refusal blocks only its own file.
        test::WriteText(served.File("DEVICES.CFG"), devices ? c.content : kNewDevices);
        test::WriteText(served.File("QUENDRIX.CHM"), devices ? kNewHelp : c.content);
        StartServer();
        Open();
        CheckNow();
        ASSERT_EQ(dlg->List().Count(), 3);
        boxes.Clear();
        UpdateNow();

        // The refused file and its version stay; the other file comes and is reported.
        EXPECT_EQ(test::ReadText(File("DEVICES.CFG")), devices ? kOldDevices : kNewDevices);
        EXPECT_EQ(Version("Devices.cfg"), devices ? 3 : 4);
        EXPECT_TRUE(test::ReadText(File("Quendrix.chm")) == (devices ? kNewHelp : kOldHelp));
        EXPECT_EQ(Version("Quendrix.chm"), devices ? 7 : 5);
        // The refused file's row gets icon 1, and the installed file's row gets icon 2.
        EXPECT_EQ(dlg->RowImageOf(devices ? 0 : 2), 1);
        EXPECT_EQ(dlg->RowImageOf(devices ? 2 : 0), 2);
        const std::vector<std::string> reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        // The single report must belong to the file that was installed.
        EXPECT_EQ(reports[0].find("FileName=" + refused), std::string::npos) << "no report for the refused file";
        ASSERT_EQ(boxes.Count(), 2);
        EXPECT_TRUE(boxes.Last().text.starts_with("Upgrade NOT completed:\n")) << boxes.Last().text;
        EXPECT_NE(boxes.Last().text.find(refused + ": NOT downloaded (" + c.why + ")"), std::string::npos)
            << boxes.Last().text;
        EXPECT_EQ(dlg->GetText(CUpgradeDlg::kStatus), "Upgrade NOT completed.") << "the status says what the box says";
        dlg.reset();
        server.reset();
        // The next case starts from the installation as it was.
        test::WriteText(File("DEVICES.CFG"), kOldDevices);
        test::WriteText(File("Quendrix.chm"), kOldHelp);
        // Removing the backup keeps the next case from finding this case's backup.
        fs::remove_all(File("Backup"));
    }
}

TEST_F(UpgradeDlgTest, AnAbortEndsAStalledDownloadAtOnceAndSaysSo)
{
    // A server that takes the file's request and never answers: only the abort ends it.
    StartServer({"--fault", "stall", "--fault-path", "/Files/DEVICES"});
    // The limits are long, so only the abort, and no timeout, can end the stalled download.
    limits.totalTimeoutMs = 120000;
    limits.stallSeconds = 120;
    Open();
    CheckNow();
    const auto before = Installed();
    boxes.Clear();
    // Update starts the worker and returns. The spin waits until the server has seen the settings
    // file's request, so the abort lands on a download that is in flight.
    dlg->Update();
    ASSERT_TRUE(test::SpinUntil(
        [this] {
            const auto requests = server->Requests();
            return std::find(requests.begin(), requests.end(), "GET /Files/DEVICES.CFG HTTP/1.1") != requests.end();
        },
        20000));
    const auto pressed = std::chrono::steady_clock::now();
    // The same button, now labelled Abort, cancels the update.
    dlg->Update(); // Abort
    // HurryTimers runs on each pass while the worker is busy. The comma expression keeps the
    // predicate false until IsWorking turns false.
    ASSERT_TRUE(test::SpinUntil([this] { return !dlg->IsWorking() || (test::HurryTimers(*dlg), false); }, 20000));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - pressed);
    // The measured time is recorded as a test property, so the time from abort to end appears in
    // the results.
    RecordProperty("msFromAbortToEnd", static_cast<int>(took.count()));
    EXPECT_LT(took.count(), 1000) << "the download ended " << took.count() << " ms after Abort";
    Settle();

    EXPECT_TRUE(Installed() == before) << "nothing came, nothing was replaced";
    EXPECT_FALSE(HasBackup());
    EXPECT_TRUE(Reports().empty());
    ASSERT_EQ(boxes.Count(), 2);
    // Both files are reported as aborted: the one in flight and the one that never started.
    EXPECT_EQ(boxes.Last().text, "Upgrade aborted: NOT completed:\n\nDEVICES.CFG: NOT downloaded (aborted)\n"
                                 "QUENDRIX.CHM: NOT downloaded (aborted)");
    EXPECT_EQ(dlg->GetText(CUpgradeDlg::kStatus), "Upgrade aborted: NOT completed.");
    EXPECT_EQ(dlg->RowImageOf(0), 1);
}

TEST_F(UpgradeDlgTest, TheBackupKeepsOlderFilesAndRestoreBringsBackWhatTheLastUpdateReplaced)
{
    // An older backup: a file this update does not touch, one it replaces again, a folder.
    fs::create_directories(File("Backup/Notes"));
    test::WriteText(File("Backup/OLDTOOL.EXE"), "the tool before");
    test::WriteText(File("Backup/Devices.cfg"), "the devices before last time");
    test::WriteText(File("Backup/Notes/read.me"), "kept");
    // The older backup's version record gives the settings file version 2.
    test::WriteText(File("Backup/Upgrade.cfg"), "[DEVICES.CFG]\r\nVersion=2\r\n");
    StartServer();
    // The settings file text is kept before the update. The new backup's Upgrade.cfg must equal it
    // exactly.
    const std::string cfg = test::ReadText(Cfg());
    Open();
    CheckNow();
    // Restore is offered from the start because an older backup exists.
    EXPECT_TRUE(dlg->IsVisible(CUpgradeDlg::kRestore));
    const auto before = Installed();
    UpdateNow();
    ASSERT_EQ(boxes.Last().text, "Upgrade Successfully executed");

    EXPECT_EQ(test::ReadText(File("Backup/OLDTOOL.EXE")), "the tool before") << "not replaced by this update: kept";
    EXPECT_EQ(test::ReadText(File("Backup/Notes/read.me")), "kept");
    EXPECT_EQ(test::ReadText(File("Backup/DEVICES.CFG")), kOldDevices);
    // The new backup copy takes the place of the older one whose name differs only in case.
    EXPECT_FALSE(fs::exists(File("Backup/Devices.cfg"))) << "one copy of a file, whatever its case";
    EXPECT_EQ(test::ReadText(File("Backup/Quendrix.chm")), kOldHelp);
    EXPECT_EQ(test::ReadText(File("Backup/Upgrade.cfg")), cfg) << "the versions before this update";

    // A second check shows the backup's versions; Restore puts back this update's files only.
    CheckNow();
    EXPECT_EQ(dlg->List().Text(0, 3), "Version: 3");
    boxes.Clear();
    dlg->Restore();
    EXPECT_EQ(boxes.Last().text, "Latest version sucessfully restored");
    // Restore puts back only what the last update replaced. OLDTOOL.EXE is not copied into the
    // installation, and the older parts of the backup stay.
    EXPECT_TRUE(Installed() == before) << "every file byte for byte as before the update";
    EXPECT_FALSE(fs::exists(File("OLDTOOL.EXE")));
    EXPECT_EQ(test::ReadText(File("Backup/OLDTOOL.EXE")), "the tool before") << "the older backup stays";
    EXPECT_TRUE(fs::exists(File("Backup/Notes/read.me")));
    // The backup copy of each file that was restored is removed.
    EXPECT_FALSE(fs::exists(File("Backup/DEVICES.CFG")));

    // The table shows what is installed now, and Restore is no longer offered.
    ui::qt::ListView& list = dlg->List();
    ASSERT_EQ(list.Count(), 3);
    // The settings file is back at version 3, with 4 offered and no backup copy, so its row shows
    // as newer again.
    EXPECT_EQ(list.Text(0, 1), "Version: 3");
    EXPECT_EQ(list.Text(0, 3), "Not Available");
    EXPECT_EQ(list.Text(2, 1), "Version: 5");
    EXPECT_EQ(dlg->RowImageOf(0), 0);
    EXPECT_FALSE(dlg->IsVisible(CUpgradeDlg::kRestore));
    EXPECT_TRUE(dlg->IsVisible(CUpgradeDlg::kUpdate));
    EXPECT_EQ(dlg->GetText(CUpgradeDlg::kStatus), "There are upgrade available.\nPress UPDATE... to perform the action.");
}

TEST_F(UpgradeDlgTest, ABackupWithoutItsRecordIsRestoredWhole)
{
    // Made before backups recorded what they replaced: every file of it is the last update's.
    fs::create_directory(File("Backup"));
    // The backup copy differs from the installed file by one line, so the test can tell which of
    // the two ended up installed.
    test::WriteText(File("Backup/DEVICES.CFG"), kOldDevices + "; backed up\r\n");
    test::WriteText(File("Backup/Upgrade.cfg"), "[DEVICES.CFG]\r\nVersion=2\r\n");
    StartServer();
    Open();
    CheckNow();
    dlg->Restore();
    EXPECT_EQ(boxes.Last().text, "Latest version sucessfully restored");
    EXPECT_EQ(test::ReadText(File("DEVICES.CFG")), kOldDevices + "; backed up\r\n");
    // The version 2 comes from the backup's Upgrade.cfg, which the restore brings back along with
    // the file.
    EXPECT_EQ(Version("Devices.cfg"), 2);
    EXPECT_FALSE(HasBackup());
    EXPECT_EQ(dlg->List().Text(0, 1), "Version: 2");
    EXPECT_FALSE(dlg->IsVisible(CUpgradeDlg::kRestore));
}

TEST_F(UpgradeDlgTest, AFailedBackupStopsBeforeAnyReplacement)
{
    StartServer();
    Open();
    CheckNow();
    // The installed help file cannot be read for the backup: a folder stands in its place.
    fs::remove(File("Quendrix.chm"));
    // A folder in the help file's place makes copying that file into the backup fail.
    fs::create_directory(File("Quendrix.chm"));
    fs::create_directory(File("Backup"));
    // This planted backup must survive the failed attempt unchanged.
    test::WriteText(File("Backup/DEVICES.CFG"), "the previous backup");
    UpdateNow();
    EXPECT_EQ(test::ReadText(File("DEVICES.CFG")), kOldDevices) << "downloaded, but not installed without a backup";
    EXPECT_EQ(Version("Devices.cfg"), 3);
    EXPECT_EQ(test::ReadText(File("Backup/DEVICES.CFG")), "the previous backup");
    EXPECT_TRUE(boxes.Last().text.starts_with("Backup Local Version failed: ")) << boxes.Last().text;
    EXPECT_EQ(dlg->RowImageOf(0), 1);
    EXPECT_TRUE(Reports().empty()) << "nothing was upgraded";
    // A failed backup must also leave no temporary entry whose name begins with .Backup. Each bool
    // adds 0 or 1 to the count.
    std::size_t temporaries = 0;
    for (const auto& entry : fs::directory_iterator(folders.DataFolder()))
        temporaries += entry.path().filename().string().starts_with(".Backup");
    EXPECT_EQ(temporaries, 0u);
}

TEST_F(UpgradeDlgTest, AReplacementFailingMidwayLeavesEveryFileWhole)
{
    StartServer();
    Open();
    CheckNow();
    // A read-only help file makes its replacement fail after the settings file is already in
    // place, and the settings file stays upgraded.
    ASSERT_EQ(chmod(File("Quendrix.chm").c_str(), 0444), 0); // refused, as Windows refuses it
    UpdateNow();
    EXPECT_EQ(test::ReadText(File("DEVICES.CFG")), kNewDevices);
    EXPECT_EQ(Version("Devices.cfg"), 4);
    EXPECT_EQ(test::ReadText(File("Quendrix.chm")), kOldHelp);
    EXPECT_EQ(Version("Quendrix.chm"), 5);
    EXPECT_EQ(dlg->RowImageOf(0), 2);
    EXPECT_EQ(dlg->RowImageOf(2), 1);
    EXPECT_NE(boxes.Last().text.find("QUENDRIX.CHM: NOT replaced"), std::string::npos) << boxes.Last().text;
    EXPECT_EQ(Reports().size(), 1u) << "only the file in place is reported";
    chmod(File("Quendrix.chm").c_str(), 0644);
}

TEST_F(UpgradeDlgTest, AbortStopsBeforeTheNextFileAndInstallsWhatCame)
{
    StartServer();
    Open();
    dlg->show();
    CheckNow();
    // sleeps counts the pauses on the test clock. Per the comment below, the second pause falls
    // after the first file has come and before the second file's download.
    int sleeps = 0;
    struct Seen {
        bool check, restore, cancel, update, refused;
        std::string status;
    } running{}, aborting{};
    // invokeMethod with BlockingQueuedConnection runs the lambda on the dialog's thread and blocks
    // the caller until it returns. The button states are therefore read with the update paused
    // midway.
    clock.OnSleep([this, &sleeps, &running, &aborting](int) {
        if (++sleeps != 2)
            return;
        // The first file came whole; the user presses "Abort" while the second waits for
        // its turn. What the window offers is looked at on its own thread.
        QMetaObject::invokeMethod(
            dlg.get(),
            [&] {
                const auto look = [this](Seen& seen) {
                    seen.check = dlg->IsEnabled(CUpgradeDlg::kCheck);
                    seen.restore = dlg->IsEnabled(CUpgradeDlg::kRestore);
                    seen.cancel = dlg->IsEnabled(CUpgradeDlg::kCancel);
                    seen.update = dlg->IsEnabled(CUpgradeDlg::kUpdate);
                    seen.status = dlg->GetText(CUpgradeDlg::kStatus);
                };
                look(running);
                // The close box is refused while the update runs, so the window stays visible. The
                // refusal is told in the second box.
                dlg->close(); // the close box
                running.refused = dlg->isVisible();
                // This Update call is the Abort press.
                dlg->Update();
                look(aborting);
            },
            Qt::BlockingQueuedConnection);
    });
    dlg->Update();
    // Right after the start the button already reads Abort. Settle then lets the worker finish.
    EXPECT_EQ(dlg->GetText(CUpgradeDlg::kUpdate), "Abort");
    Settle();

    EXPECT_FALSE(running.check || running.restore || running.cancel) << "they do nothing during an update";
    EXPECT_TRUE(running.update) << "Abort";
    EXPECT_EQ(running.status, "Downloading QUENDRIX.CHM ...");
    EXPECT_TRUE(running.refused);
    EXPECT_EQ(boxes.Boxes()[1].text, "An upgrade is running: closing now could leave files half upgraded.\nPress Abort "
                                     "or wait until it ends, then close the program.");
    // After one press, Abort is disabled, so it cannot be pressed a second time.
    EXPECT_FALSE(aborting.update) << "pressed once, Abort has done its part";
    EXPECT_EQ(aborting.status, "Aborting ...");

    // The first file, which came before the abort, is installed, while the second keeps its old
    // bytes and version.
    EXPECT_EQ(test::ReadText(File("DEVICES.CFG")), kNewDevices);
    EXPECT_EQ(test::ReadText(File("Quendrix.chm")), kOldHelp);
    EXPECT_EQ(Version("Quendrix.chm"), 5);
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_TRUE(boxes.Last().text.starts_with("Upgrade aborted: NOT completed:\n")) << boxes.Last().text;
    EXPECT_NE(boxes.Last().text.find("QUENDRIX.CHM: NOT downloaded (aborted)"), std::string::npos) << boxes.Last().text;
    EXPECT_EQ(dlg->GetText(CUpgradeDlg::kStatus), "Upgrade aborted: NOT completed.");
    EXPECT_TRUE(dlg->IsEnabled(CUpgradeDlg::kCheck));
    EXPECT_TRUE(dlg->IsEnabled(CUpgradeDlg::kCancel));
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(UpgradeDlgTest, CancelWaitsForTheWorker)
{
    // The version query itself stalls, so the check is still running when reject is called.
    StartServer({"--fault", "stall", "--fault-path", "/brpUpgrade.asp"});
    limits.totalTimeoutMs = 400;
    Open();
    dlg->show();
    dlg->Check();
    EXPECT_TRUE(dlg->IsVisible(CUpgradeDlg::kAnimation));
    // While the check runs, Cancel and Check are disabled and the animation shows.
    EXPECT_FALSE(dlg->IsEnabled(CUpgradeDlg::kCancel));
    EXPECT_FALSE(dlg->IsEnabled(CUpgradeDlg::kCheck));
    // reject is the close request. It is refused during the check and explained in a box.
    dlg->reject();
    EXPECT_TRUE(dlg->isVisible()) << "the close request is refused while the check runs";
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text,
              "The server is being asked for the newest versions.\nWait until it answers, then close the program.");
    EXPECT_EQ(boxes.Last().caption, "Message");
    // Settle lets the 400 ms limit end the check. The check reports the failed request and enables
    // Cancel again.
    Settle();
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_TRUE(boxes.Last().text.starts_with("Error getting information....\nFailed to issue internet request"))
        << boxes.Last().text;
    EXPECT_TRUE(dlg->IsEnabled(CUpgradeDlg::kCancel));
    EXPECT_EQ(boxes.Last().caption, "Notice");
    // Once idle, the same close request hides the dialog.
    dlg->reject();
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(UpgradeDlgTest, AMissingSettingsFileOrAnUnreadableAnswerIsTold)
{
    // With no server started, the check reports a server URL that could not be parsed and fills no
    // rows.
    Open();
    CheckNow();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Error getting information....\nFailed to Parse the Server URL");
    EXPECT_EQ(dlg->List().Count(), 0);

    // broken-xml makes the server answer with unreadable XML. The check again ends in the error
    // box, and Update stays hidden.
    StartServer({"--fault", "broken-xml"});
    std::string text = test::ReadText(Cfg());
    CheckNow();
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_TRUE(boxes.Last().text.starts_with("Error getting information....")) << boxes.Last().text;
    EXPECT_FALSE(dlg->IsVisible(CUpgradeDlg::kUpdate));
}

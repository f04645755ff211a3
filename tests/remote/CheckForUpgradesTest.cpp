// The data-file upgrade check of the document against the simulated web server: which files
// are fetched, what replaces them, and what a failed or unfit download leaves.
#include "model/document/TVCConfigDoc.h"
#include "remote/services/DataFileUpgrade.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestClock.h"
#include "tests/support/WebServiceProcess.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The installed Devices.cfg states version 2, so a server that announces DEVICES.CFG=2 offers
// nothing new for it and one that announces 3 does.
constexpr const char* kDevices = "[Devices]\r\nDev1=Test Reader\r\n[VERSION]\r\nVersion=2\r\n";
// This is the device list the server offers by default. It states version 3 and adds a second
// reader, so a successful upgrade can be told apart from the installed file.
constexpr const char* kDevicesNew = "[Devices]\r\nDev1=Test Reader\r\nDev2=New Reader\r\n[VERSION]\r\nVersion=3\r\n";
// The Remoting.cfg the server offers by default. Its WebServer and alias are empty and both
// Enabled keys are 0, so the merge test can show which values come from the user's installed file
// and which (http, Level, Version) come from the server.
constexpr const char* kRemotingNew =
    "[SERVICE]\r\nhttp=http://upgraded.example\r\nWebServer=\r\nalias=\r\nLevel=5\r\nEnabled=0\r\n"
    "[REMOTING]\r\nEnabled=0\r\n[VERSION]\r\nVersion=4\r\n";

class CheckForUpgradesTest : public ::testing::Test {
protected:
    // An ASSERT in SetUp ends the test before any file is written into folders that could not be
    // made.
    void SetUp() override { ASSERT_TRUE(folders.Ok()); }

    // The file name is appended directly to DataFolder(), with nothing placed between them.
    std::string Data(const std::string& name) const { return folders.DataFolder() + name; }

    // The installed files, the files the server offers and its announced versions; then the
    // document that runs the check.
    void Install(const test::WebServiceProcess& server, const std::string& remotingVersion = "3")
    {
        // The server must be running before its BaseUrl is written as http= into the installed
        // Remoting.cfg, which is where the document finds the server.
        ASSERT_TRUE(server.Ok());
        // The installed Remoting.cfg holds the user's WebServer, alias and Enabled=1, plus a
        // [MAILING] section the server's file lacks. With the default version 3, an announced 4 is
        // newer, 3 is current and 1 is older.
        remoting = "[SERVICE]\r\nhttp=" + server.BaseUrl() +
                   "\r\nWebServer=my.web\r\nalias=bench 7\r\nEnabled=1\r\n"
                   "[REMOTING]\r\nEnabled=1\r\n[MAILING]\r\nEnabled=0\r\n[VERSION]\r\nVersion=" +
                   remotingVersion + "\r\n";
        test::WriteText(Data("Devices.cfg"), kDevices);
        test::WriteText(Data("Remoting.cfg"), remoting);
        // emplace destroys any document left in the optional before it builds the new one on the
        // files just written.
        doc.emplace();
    }

    // Writes the files the server will hand out into the scratch folder and appends --files so the
    // server serves that folder. The caller's options carry the --version announcements and any
    // --fault flags. The process lives as long as the returned pointer.
    std::unique_ptr<test::WebServiceProcess> Serve(std::vector<std::string> options,
                                                   const std::string& devices = kDevicesNew,
                                                   const std::string& remotingFile = kRemotingNew)
    {
        test::WriteText(files.File("Devices.cfg"), devices);
        test::WriteText(files.File("Remoting.cfg"), remotingFile);
        options.insert(options.end(), {"--files", files.Path()});
        return std::make_unique<test::WebServiceProcess>(options);
    }

    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    // The document waits on the clock as it goes.
    test::TestClock clock;
    // Each test gets its own data folder under the name "upgrade", so installed files and .OLD
    // backups never leak between tests.
    test::PrivateDataFolders folders{"upgrade"};
    test::ScratchFolder files;
    // Records every message box the document shows, and can answer them: CancelFetchesNothing
    // scripts an IDCANCEL reply.
    test::MessageBoxRecorder boxes;
    // The exact text Install wrote, kept so tests can check that Remoting.cfg was left as it was
    // or was saved as Remoting.OLD.
    std::string remoting;
    // This is optional so a loop can build a fresh document for each case and reset it before the
    // next.
    std::optional<CTVCConfigDoc> doc;
};

} // namespace

// REMOTING.CFG is announced as 4 against the installed 3, while DEVICES.CFG is announced as 2
// against the installed 2. Only Remoting.cfg is newer, so it is the only file requested after the
// check page, and the upgrade still returns 1.
TEST_F(CheckForUpgradesTest, OnlyTheNewerRemotingFileIsFetchedAndKeepsTheUsersSettings)
{
    auto server = Serve({"--version", "REMOTING.CFG=4", "--version", "DEVICES.CFG=2"});
    Install(*server);
    EXPECT_EQ(doc->CheckForUpgrades(), 1);

    // Two boxes are shown in order: first the question, which the recorder answers by default,
    // then the success message.
    EXPECT_THAT(boxes.Texts(), ElementsAre("Would you like to upgrade OV Quendrix configuration files with the newest "
                                           "release",
                                           "Quendrix succesfully upgraded"));
    EXPECT_EQ(boxes.Boxes()[0].caption, "OV Quendrix Upgrading");
    EXPECT_EQ(boxes.Last().caption, "OV Quendrix");
    EXPECT_THAT(server->Requests(),
                ElementsAre("GET /brpUpgrade.asp HTTP/1.1", "GET /Files/Remoting.cfg HTTP/1.1"));
    EXPECT_EQ(test::ReadText(Data("Devices.cfg")), kDevices);
    // An unchanged file gets no backup.
    EXPECT_FALSE(Exists(Data("Devices.OLD")));
    EXPECT_EQ(test::ReadText(Data("Remoting.OLD")), remoting);
    // The server's file, with what the user set on the options page.
    EXPECT_EQ(test::ReadText(Data("Remoting.cfg")),
              "[SERVICE]\r\nhttp=http://upgraded.example\r\nWebServer=my.web\r\nalias=bench 7\r\nLevel=5\r\n"
              "Enabled=1\r\n[REMOTING]\r\nEnabled=1\r\n[VERSION]\r\nVersion=4\r\n\r\n[MAILING]\r\nEnabled=0\r\n");
}

TEST_F(CheckForUpgradesTest, BothNewerFilesAreReplacedWithBackups)
{
    auto server = Serve({"--version", "REMOTING.CFG=4", "--version", "DEVICES.CFG=3"});
    Install(*server);
    EXPECT_EQ(doc->CheckForUpgrades(), 1);
    EXPECT_EQ(boxes.Last().text, "Quendrix succesfully upgraded");
    // Unlike Remoting.cfg, the device list is replaced as a whole with the server's text, and the
    // old one is kept in Devices.OLD.
    EXPECT_EQ(test::ReadText(Data("Devices.cfg")), kDevicesNew);
    EXPECT_EQ(test::ReadText(Data("Devices.OLD")), kDevices);
    EXPECT_THAT(test::ReadText(Data("Remoting.cfg")), HasSubstr("Version=4"));
}

// In the first case the answer names no DEVICES.CFG, so only Remoting.cfg is weighed, and it is
// current. The last case shows that an older announced version never leads to a download. Each
// pass still returns 1, shows one warning box and makes only the check request.
TEST_F(CheckForUpgradesTest, CurrentFilesAndAnswersWithoutAnElementFetchNothing)
{
    const struct {
        const char* what;
        std::vector<std::string> options;
    } cases[] = {
        {"no DEVICES.CFG element, REMOTING.CFG current", {"--version", "REMOTING.CFG=3"}},
        {"both current", {"--version", "REMOTING.CFG=3", "--version", "DEVICES.CFG=2"}},
        {"both older", {"--version", "REMOTING.CFG=1", "--version", "DEVICES.CFG=1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        auto server = Serve(c.options);
        Install(*server);
        EXPECT_EQ(doc->CheckForUpgrades(), 1);
        EXPECT_THAT(boxes.Texts(), ElementsAre("No Upgrades available"));
        EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Warning);
        EXPECT_THAT(server->Requests(), ElementsAre("GET /brpUpgrade.asp HTTP/1.1"));
        // This drops the document before the next pass. The server made by Serve ends with the
        // loop body.
        doc.reset();
    }
}

TEST_F(CheckForUpgradesTest, CancelFetchesNothing)
{
    auto server = Serve({"--version", "REMOTING.CFG=4", "--version", "DEVICES.CFG=3"});
    Install(*server);
    // The first box, the upgrade question, gets Cancel. After that no further box is shown and no
    // file is requested, but the call still returns 1.
    boxes.Answer({ui::IDCANCEL});
    EXPECT_EQ(doc->CheckForUpgrades(), 1);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_THAT(server->Requests(), ElementsAre("GET /brpUpgrade.asp HTTP/1.1"));
    EXPECT_EQ(test::ReadText(Data("Remoting.cfg")), remoting);
}

TEST_F(CheckForUpgradesTest, AFailedOrUnfitDownloadReplacesNothing)
{
    const std::string noVersion = "[Devices]\r\nDev1=Test Reader\r\n";
    const std::string otherVersion = "[Devices]\r\nDev1=Test Reader\r\n[VERSION]\r\nVersion=9\r\n";
    const std::string noDevices = "[VERSION]\r\nVersion=3\r\n";
    const struct {
        const char* what;
        std::vector<std::string> fault;
        std::string devices;
        const char* why;
    } cases[] = {
        {"the second fetch fails", {"--fault", "status", "--fault-path", "/Files/Remoting"}, kDevicesNew,
         "Remoting.cfg: Failed to issue internet request"},
        {"a body longer than announced", {"--fault", "long", "--fault-path", "/Files/Devices"}, kDevicesNew,
         "Devices.cfg: Failed to issue internet request"},
        {"a body cut short", {"--fault", "short", "--fault-path", "/Files/Devices"}, kDevicesNew,
         "Devices.cfg: Failed to issue internet request"},
        {"an empty file", {}, "", "Devices.cfg: the file is empty"},
        {"a file without a version", {}, noVersion, "Devices.cfg: the file states no version"},
        {"a file of another version", {}, otherVersion,
         "Devices.cfg: the file is version 9, the server announced 3"},
        {"a device list without devices", {}, noDevices, "Devices.cfg: the file lists no devices"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        // Both files are announced as newer. Each case's fault options are appended after these
        // announcements.
        std::vector<std::string> options{"--version", "REMOTING.CFG=4", "--version", "DEVICES.CFG=3"};
        options.insert(options.end(), c.fault.begin(), c.fault.end());
        // c.devices becomes the Devices.cfg the server offers, while Remoting.cfg keeps its
        // default newer content.
        auto server = Serve(options, c.devices);
        Install(*server);
        EXPECT_EQ(doc->CheckForUpgrades(), 0);
        // The reason names the file and follows the fixed heading on a new line.
        EXPECT_EQ(boxes.Last().text, std::string("Error upgrading Quendrix\n") + c.why);
        EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Error);
        EXPECT_EQ(test::ReadText(Data("Devices.cfg")), kDevices);
        EXPECT_EQ(test::ReadText(Data("Remoting.cfg")), remoting);
        EXPECT_FALSE(Exists(Data("Devices.OLD")));
        EXPECT_FALSE(Exists(Data("Remoting.OLD")));
        doc.reset();
    }
}

// With no --fault-path the fault hits the check page itself. With no --version announcements there
// would be nothing to fetch anyway. Either way exactly one box appears, captioned "Error", and the
// call returns 0.
TEST_F(CheckForUpgradesTest, AFailedCheckOrAnUnreadableAnswerSaysSo)
{
    const struct {
        const char* what;
        std::vector<std::string> fault;
        const char* text;
    } cases[] = {
        {"the check fails", {"--fault", "status"}, "Error Checking for Upgrades.\nError: Failed to issue internet request"},
        {"the answer is broken", {"--fault", "broken-xml"},
         "Error Checking for Upgrades.\nError: the upgrade server's answer cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        auto server = Serve(c.fault);
        Install(*server);
        EXPECT_EQ(doc->CheckForUpgrades(), 0);
        EXPECT_THAT(boxes.Texts(), ElementsAre(c.text));
        EXPECT_EQ(boxes.Last().caption, "Error");
        EXPECT_EQ(test::ReadText(Data("Remoting.cfg")), remoting);
        doc.reset();
    }
}

// Replace writes the new content and keeps the old at BackupPath, which swaps the extension for
// .OLD. Restore puts the old content back. The second half shows that a file without write
// permission is refused with a reason and left unchanged.
TEST(DataFileUpgrade, AFailedReplacementPutsTheFileBack)
{
    test::ScratchFolder folder;
    const std::string path = folder.File("Devices.cfg");
    test::WriteText(path, "old");
    std::string why;
    // On failure, the streamed why shows Replace's reason in the test output.
    ASSERT_TRUE(datafileupgrade::Replace(path, "new", why)) << why;
    EXPECT_EQ(test::ReadText(path), "new");
    EXPECT_EQ(datafileupgrade::BackupPath(path), folder.File("Devices.OLD"));
    ASSERT_TRUE(datafileupgrade::Restore(path));
    EXPECT_EQ(test::ReadText(path), "old");

    // A read-only installed file is not replaced, and says why.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_FALSE(datafileupgrade::Replace(path, "newer", why));
    EXPECT_THAT(why, HasSubstr("cannot write"));
    // Write permission is given back before the content check.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    EXPECT_EQ(test::ReadText(path), "old");
}

// Install is not used here, so the document gets no server from the fixture. In both passes the
// call returns 0 with a single box that names the full Remoting.cfg path and the http= setting,
// and the device list is untouched.
TEST_F(CheckForUpgradesTest, WithoutAServerTheBoxNamesTheFileAndTheSetting)
{
    // No "Remoting.cfg" at all, and one whose [SERVICE] leaves http empty.
    for (const char* remotingFile : {"", "[SERVICE]\r\nhttp=\r\nEnabled=1\r\n"}) {
        // An empty string means that no Remoting.cfg is written for this pass.
        if (*remotingFile)
            test::WriteText(Data("Remoting.cfg"), remotingFile);
        test::WriteText(Data("Devices.cfg"), kDevices);
        doc.emplace();
        boxes.Clear();
        EXPECT_EQ(doc->CheckForUpgrades(), 0);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, "Error Checking for Upgrades.\nError: No server is set. Put the server's address "
                                     "in the [SERVICE] section of \"" +
                                         Data("Remoting.cfg") +
                                         "\" as http=ADDRESS (for example http=http://server.example.com).");
        EXPECT_EQ(boxes.Last().caption, "Error");
        EXPECT_EQ(test::ReadText(Data("Devices.cfg")), kDevices);
    }
}

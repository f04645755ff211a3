/*
 * Drives the options property sheet through a dialog driver and checks what its server and GUI
 * pages read and write: the Remoting.cfg private profile in a per-test data folder, the document's
 * mailing and service states, and the application settings. The fixture saves the application
 * settings before each test and restores them, together with the flat-control default, afterwards,
 * so a test may change them freely. Tests that need the document create it themselves; TearDown
 * releases it after clearing its listening flag.
 */
#include "model/document/AppSettings.h"
#include "model/document/TVCConfigDoc.h"
#include "platform/Profile.h"
#include "remote/options/OptionsSheet.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestClock.h"

#include <gmock/gmock.h>

#include <QTabBar>

#include <sys/stat.h>

using ::testing::ElementsAre;

namespace {

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folders.Ok());
        // Copied here and written back in TearDown, because the GUI page stores into these shared
        // settings on OK.
        saved = GetAppSettings();
    }
    void TearDown() override
    {
        if (doc)
            doc->listening = 0; // no unregistering at the end
        doc.reset();
        GetAppSettings() = saved;
        // The GUI test turns the flat default off through the page; this puts the shared default
        // back to on.
        ui::qt::ControlTable::SetFlatDefault(true);
    }
    std::string RemotingPath() const { return folders.DataFolder() + "Remoting.cfg"; }
    // Reads the Enabled key of one Remoting.cfg section; the -1 fallback tells a missing key apart
    // from a written 0.
    int Read(const char* section, int fallback = -1)
    {
        return platform::GetPrivateProfileInt(section, "Enabled", fallback, RemotingPath());
    }

    test::PrivateDataFolders folders{"options"};
    test::MessageBoxRecorder boxes;
    test::TestClock clock; // the document pauses as it ends
    std::unique_ptr<CTVCConfigDoc> doc;
    AppSettings saved;
};

TEST_F(OptionsTest, TheServerPageWritesTheFileAndTheRunningStates)
{
    // Every flag starts at 0, and the SERVICE section carries an http key that the page does not
    // show.
    test::WriteText(RemotingPath(), "[SERVICE]\r\nhttp=http://server.example\r\nWebServer=old.web\r\nAlias=old\r\n"
                                    "Enabled=0\r\n[REMOTING]\r\nEnabled=0\r\n[MAILING]\r\nEnabled=0\r\n");
    doc = std::make_unique<CTVCConfigDoc>();
    COptionsSheet sheet("Options", nullptr, 1);
    COptionServer& page = sheet.ServerPage();
    test::DialogDriver driver;
    driver.Then([&] {
        EXPECT_EQ(page.GetText(COptionServer::kWebServer), "old.web");
        EXPECT_EQ(page.GetText(COptionServer::kAlias), "old");
        EXPECT_EQ(page.GetCheck(COptionServer::kRemoting), 0);
        EXPECT_EQ(page.GetCheck(COptionServer::kMailing), 0);
        // Each press toggles a box that was read as 0, so remoting, registering and mailing all
        // end checked.
        page.Press(COptionServer::kRemoting);
        page.Press(COptionServer::kRegistering);
        page.Press(COptionServer::kMailing);
        page.SetText(COptionServer::kWebServer, "web.example");
        page.SetText(COptionServer::kAlias, "bench");
        sheet.PressOk();
    });
    EXPECT_EQ(driver.Run(sheet), ui::IDOK);
    // Only the edited values change: the http line keeps its place and text, and the sections keep
    // their order and CRLF endings.
    EXPECT_EQ(test::ReadText(RemotingPath()),
              "[SERVICE]\r\nhttp=http://server.example\r\nWebServer=web.example\r\nAlias=bench\r\n"
              "Enabled=1\r\n[REMOTING]\r\nEnabled=1\r\n[MAILING]\r\nEnabled=1\r\n");
    EXPECT_EQ(doc->mailingEnabled, 1);
    EXPECT_EQ(doc->serviceState, 1);
    // With remoting on, the application's remoting state and the document's service state both
    // read 1.
    EXPECT_EQ(GetAppSettings().remotingState, 1);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(OptionsTest, AMissingFileIsCreatedAndMailingDefaultsToOn)
{
    doc = std::make_unique<CTVCConfigDoc>();
    // No file exists yet, so the document starts with mailing on, and the page then shows it
    // checked.
    ASSERT_EQ(doc->mailingEnabled, 1);
    COptionsSheet sheet("Options", nullptr, 1);
    test::DialogDriver driver;
    driver.Then([&] {
        EXPECT_EQ(sheet.ServerPage().GetCheck(COptionServer::kMailing), 1);
        EXPECT_EQ(sheet.ServerPage().GetCheck(COptionServer::kRemoting), 0);
        sheet.PressOk();
    });
    EXPECT_EQ(driver.Run(sheet), ui::IDOK);
    EXPECT_EQ(Read("MAILING"), 1);
    EXPECT_EQ(Read("REMOTING"), 0);
    EXPECT_EQ(Read("SERVICE"), 0);
    EXPECT_EQ(doc->mailingEnabled, 1);
    // With remoting off, the two running states read 2, not the 1 seen when remoting is on.
    EXPECT_EQ(doc->serviceState, 2);
    EXPECT_EQ(GetAppSettings().remotingState, 2);
}

TEST_F(OptionsTest, TheEnableRule)
{
    // Each row gives the Enabled values written for REMOTING and SERVICE, and the enabled state
    // expected for four controls. Registering, web server and mailing follow remoting alone; alias
    // needs both remoting and registering.
    const struct {
        int remoting, registering;
        bool registeringOn, webServerOn, mailingOn, aliasOn;
    } cases[] = {
        {0, 0, false, false, false, false},
        {0, 1, false, false, false, false},
        {1, 0, true, true, true, false},
        {1, 1, true, true, true, true},
    };
    for (const auto& c : cases) {
        test::WriteText(RemotingPath(), "[SERVICE]\r\nEnabled=" + std::to_string(c.registering) +
                                            "\r\n[REMOTING]\r\nEnabled=" + std::to_string(c.remoting) + "\r\n");
        COptionsSheet sheet("Options", nullptr, 1);
        test::DialogDriver driver;
        COptionServer& p = sheet.ServerPage();
        driver.Then([&] {
            EXPECT_EQ(p.IsEnabled(COptionServer::kRegistering), c.registeringOn);
            EXPECT_EQ(p.IsEnabled(COptionServer::kWebServer), c.webServerOn);
            EXPECT_EQ(p.IsEnabled(COptionServer::kMailing), c.mailingOn);
            EXPECT_EQ(p.IsEnabled(COptionServer::kAlias), c.aliasOn);
            sheet.PressCancel();
        });
        EXPECT_EQ(driver.Run(sheet), ui::IDCANCEL);
    }
    // Clicks apply the rule at once.
    test::WriteText(RemotingPath(), "[REMOTING]\r\nEnabled=0\r\n");
    COptionsSheet sheet("Options", nullptr, 1);
    test::DialogDriver driver;
    COptionServer& p = sheet.ServerPage();
    driver.Then([&] {
        p.Press(COptionServer::kRemoting); // off -> on
        EXPECT_TRUE(p.IsEnabled(COptionServer::kRegistering));
        EXPECT_FALSE(p.IsEnabled(COptionServer::kAlias));
        p.Press(COptionServer::kRegistering); // off -> on
        EXPECT_TRUE(p.IsEnabled(COptionServer::kAlias));
        // Switching remoting off disables alias as well, even though registering stays checked.
        p.Press(COptionServer::kRemoting); // on -> off
        EXPECT_FALSE(p.IsEnabled(COptionServer::kWebServer));
        EXPECT_FALSE(p.IsEnabled(COptionServer::kAlias));
        sheet.PressCancel();
    });
    driver.Run(sheet);
}

TEST_F(OptionsTest, TheServerPageStaysClosedWhileListening)
{
    test::WriteText(RemotingPath(), "[REMOTING]\r\nEnabled=1\r\n");
    const std::string before = test::ReadText(RemotingPath());
    doc = std::make_unique<CTVCConfigDoc>();
    // Set by hand, since the server page is guarded only while the document reports listening.
    doc->listening = 1;
    COptionsSheet sheet;
    test::DialogDriver driver;
    driver.Then([&] {
        sheet.findChild<QTabBar*>()->setCurrentIndex(1); // the user picks the tab
    });
    driver.Then([&] {
        // The tab switch was refused, so the first page is still active, and OK leaves the file as
        // it was, as the comparison below shows.
        EXPECT_EQ(sheet.ActiveIndex(), 0);
        sheet.PressOk();
    });
    EXPECT_EQ(driver.Run(sheet), ui::IDOK);
    EXPECT_THAT(boxes.Texts(), ElementsAre("You can not change Server Porperties during Listening Operation .."));
    EXPECT_EQ(boxes.Last().caption, "Attention");
    EXPECT_EQ(test::ReadText(RemotingPath()), before);
}

TEST_F(OptionsTest, AFailedWriteIsTold)
{
    ASSERT_EQ(mkdir(RemotingPath().c_str(), 0700), 0); // a folder where the file should be
    COptionsSheet sheet("Options", nullptr, 1);
    test::DialogDriver driver;
    driver.Then([&] { sheet.PressOk(); });
    // OK still closes the sheet; the failed write is reported by one box captioned Error instead.
    EXPECT_EQ(driver.Run(sheet), ui::IDOK);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_THAT(boxes.Last().text, ::testing::StartsWith("Error writing the server properties"));
    EXPECT_EQ(boxes.Last().caption, "Error");
}

TEST_F(OptionsTest, TheGuiPageKeepsTheLookInTheApplication)
{
    AppSettings& app = GetAppSettings();
    // Starting values: flat controls on, Office XP menus and XP mode off, plus two colours the
    // page must show unchanged.
    app.flatControl = 1;
    app.officeXPMenu = 0;
    app.xpMode = 0;
    app.changesBK = 0x0000FF;
    app.defaultText = 0x123456;
    COptionsSheet sheet;
    COptionGui& gui = sheet.GuiPage();
    test::DialogDriver driver;
    driver.Then([&] {
        EXPECT_EQ(gui.GetCheck(COptionGui::kFlatControls), 1);
        EXPECT_EQ(gui.GetCheck(COptionGui::kOfficeXPMenu), 0);
        EXPECT_FALSE(gui.IsEnabled(COptionGui::kXPMode)); // no such visual style here
        EXPECT_TRUE(gui.IsEnabled(COptionGui::kFlatControls));
        EXPECT_EQ(gui.Colour(COptionGui::kChangesBK), 0x0000FFu);
        EXPECT_EQ(gui.Colour(COptionGui::kDefaultText), 0x123456u);
        gui.Press(COptionGui::kFlatControls);
        gui.Press(COptionGui::kOfficeXPMenu);
        sheet.PressOk();
    });
    EXPECT_EQ(driver.Run(sheet), ui::IDOK);
    // Each pressed box toggled its setting on OK. XP mode stays 0 because its box was disabled,
    // and the untouched colour keeps its value.
    EXPECT_EQ(app.flatControl, 0);
    EXPECT_EQ(app.officeXPMenu, 1);
    EXPECT_EQ(app.xpMode, 0);
    EXPECT_EQ(app.changesBK, 0x0000FFu);
    // The control table's flat default follows the new flatControl setting.
    EXPECT_FALSE(ui::qt::ControlTable::FlatDefault());
    EXPECT_EQ(boxes.Count(), 0);
}

} // namespace

namespace {

// The GUI page with the colour dialog answered by the test.
class PickingGui : public COptionGui {
public:
    std::optional<COLORREF> answer;
    std::vector<COLORREF> asked;

protected:
    // Records the colour the page passes as current and returns the scripted answer; an empty
    // answer stands for a cancelled colour dialog.
    std::optional<COLORREF> PickColour(COLORREF current) override
    {
        asked.push_back(current);
        return answer;
    }
};

TEST_F(OptionsTest, ColourPickersTakeTheChosenColour)
{
    GetAppSettings().changesText = 0x111111;
    GetAppSettings().defaultBK = 0x222222;
    // A plain sheet holding only this page, so the subclass with the scripted picker is the page
    // being pressed.
    ui::qt::PropertySheet sheet("Options");
    PickingGui gui;
    sheet.AddPage(&gui);
    test::DialogDriver driver;
    driver.Then([&] {
        gui.answer = 0x00FF00;
        gui.Press(COptionGui::kChangesText);
        gui.answer = std::nullopt; // the user cancels the colour dialog
        gui.Press(COptionGui::kDefaultBK);
        sheet.PressOk();
    });
    EXPECT_EQ(driver.Run(sheet), ui::IDOK);
    // Each picker starts from the stored colour. The chosen 0x00FF00 replaces changesText, while
    // the cancelled pick leaves defaultBK at 0x222222.
    EXPECT_THAT(gui.asked, ElementsAre(0x111111u, 0x222222u));
    EXPECT_EQ(GetAppSettings().changesText, 0x00FF00u);
    EXPECT_EQ(GetAppSettings().defaultBK, 0x222222u);
}

} // namespace

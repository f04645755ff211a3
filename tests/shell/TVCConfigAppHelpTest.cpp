// Help opens "Quendrix.chm" from the program folder with the desktop's program for it (here
// programs of the test's own on PATH), or says what it looked for and where, or that nothing
// could open it.
#include "shell/app/TVCConfigApp.h"
#include "tests/shell/WindowUser.h"
#include "tests/support/FakeDesktop.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/SpinUntil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

// Members are built in declaration order, so each test's data folder, box collector and desktop
// exist before its own app is built.
class HelpTest : public ::testing::Test {
protected:
    HelpTest() : folders("helptest") {}

    // Creates the help file in the data folder, the same folder the error messages name.
    void PutHelpFile() { std::ofstream(folders.DataFolder() + "Quendrix.chm") << "ITSF"; }
    // True once the collector holds at least one box, false if none came within SpinUntil's wait.
    bool BoxShown() { return test::SpinUntil([this] { return !user.Boxes().empty(); }); }

    test::PrivateDataFolders folders;
    test::WindowUser user;
    test::FakeDesktop desktop;
    CTVCConfigApp app;
};

TEST_F(HelpTest, EveryRequestOpensTheHelpFileOfTheProgramFolder)
{
    ASSERT_TRUE(folders.Ok());
    PutHelpFile();
    app.WinHelp();
    app.WinHelp();
    // The third call passes arguments, yet it opens the same file as the two plain calls.
    app.WinHelp(0x1234, 3);
    const std::string path = folders.DataFolder() + "Quendrix.chm";
    ASSERT_TRUE(test::SpinUntil([this] { return desktop.Opened().size() == 3; }));
    EXPECT_EQ(desktop.Opened(), (std::vector<std::string>{path, path, path}));
    // Boxes are checked only after the opener has ended.
    ASSERT_TRUE(test::SpinUntil([this] { return desktop.OpenerGone(); }));
    EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(HelpTest, MissingFileOrViewerIsReportedWithThePath)
{
    ASSERT_TRUE(folders.Ok());
    app.WinHelp();
    ASSERT_TRUE(BoxShown());
    EXPECT_TRUE(desktop.Opened().empty());
    EXPECT_EQ(user.Texts(),
              std::vector<std::string>{"The help file \"Quendrix.chm\" was not found in the folder\n" +
                                       folders.DataFolder()});
    EXPECT_EQ(user.Boxes().back().caption, "Message");

    PutHelpFile();
    const std::string path = folders.DataFolder() + "Quendrix.chm";
    // Second case: the file exists but the desktop names no program for it, so the box gives the
    // path and asks for a viewer.
    desktop.NameNoProgram();
    user.Clear();
    app.WinHelp();
    ASSERT_TRUE(BoxShown());
    EXPECT_NE(user.Texts().front().find(path), std::string::npos);
    EXPECT_NE(user.Texts().front().find("Install a viewer for .chm files"), std::string::npos);

    // Third case: the opener ends with status 4, which gives the "could not be opened" text with
    // the path on its own line.
    test::FakeDesktop failing;
    failing.OpenerEndsWith(4);
    user.Clear();
    app.WinHelp();
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(user.Texts(), std::vector<std::string>{"The help file\n" + path + "\ncould not be opened."});
}

} // namespace

// Help opens "Quendrix.chm" from the program folder, or says what it looked for and where.
#include "shell/app/TVCConfigApp.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

class HelpTest : public ::testing::Test {
protected:
    HelpTest() : folders("helptest")
    {
        app.openHelpFile = [this](const std::string& path) {
            opened.push_back(path);
            return answer;
        };
    }

    void PutHelpFile() { std::ofstream(folders.DataFolder() + "Quendrix.chm") << "ITSF"; }

    test::PrivateDataFolders folders;
    test::MessageBoxRecorder boxes;
    CTVCConfigApp app;
    std::vector<std::string> opened;
    CTVCConfigApp::OpenResult answer = CTVCConfigApp::OpenResult::Opened;
};

TEST_F(HelpTest, EveryRequestOpensTheHelpFileOfTheProgramFolder)
{
    ASSERT_TRUE(folders.Ok());
    PutHelpFile();
    app.WinHelp();
    app.WinHelp();
    app.WinHelp(0x1234, 3);
    const std::string path = folders.DataFolder() + "Quendrix.chm";
    EXPECT_EQ(opened, (std::vector<std::string>{path, path, path}));
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(HelpTest, MissingFileOrViewerIsReportedWithThePath)
{
    ASSERT_TRUE(folders.Ok());
    app.WinHelp();
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "The help file \"Quendrix.chm\" was not found in the folder\n" + folders.DataFolder());
    EXPECT_EQ(boxes.Last().caption, "Message");

    PutHelpFile();
    answer = CTVCConfigApp::OpenResult::NoHandler;
    app.WinHelp();
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_NE(boxes.Last().text.find(folders.DataFolder() + "Quendrix.chm"), std::string::npos);
    EXPECT_NE(boxes.Last().text.find("Install a viewer for .chm files"), std::string::npos);

    answer = CTVCConfigApp::OpenResult::Failed;
    app.WinHelp();
    ASSERT_EQ(boxes.Count(), 3);
    EXPECT_EQ(boxes.Last().text, "The help file\n" + folders.DataFolder() + "Quendrix.chm\ncould not be opened.");
}

} // namespace

// The Help menu's web item opens the suite's own documentation, or says in a box why it cannot.
#include "readers/ReaderCatalogue.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/MainFrame.h"
#include "tests/model/document/DocFixture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TestPaths.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

class WebPageTest : public doctest::DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        InstallReaderCatalogue();
        MakeDoc();
        frame = std::make_unique<CMainFrame>(*doc);
        frame->SetUrlOpener([this](const std::string& path) {
            opened.push_back(path);
            return answer;
        });
    }
    void TearDown() override
    {
        frame.reset();
        DocFixture::TearDown();
    }

    // The item as the user picks it from the menu.
    void PickWebItem()
    {
        const std::vector<QAction*> actions = frame->Actions(FrameCommand::WebPage);
        ASSERT_FALSE(actions.empty());
        ASSERT_TRUE(actions.front()->isEnabled());
        actions.front()->trigger();
    }

    test::MessageBoxRecorder boxes;
    std::unique_ptr<CMainFrame> frame;
    std::vector<std::string> opened;
    platform::DesktopOpenResult answer = platform::DesktopOpenResult::Opened;
};

} // namespace

TEST_F(WebPageTest, OpensTheShippedDocumentationOrSaysWhyNot)
{
    // A program of the build tree opens the source tree's page.
    const std::string page = test::SourceDir() + "/docs/index.html";
    PickWebItem();
    EXPECT_EQ(opened, std::vector<std::string>{page});
    EXPECT_EQ(boxes.Count(), 0);

    struct Case {
        platform::DesktopOpenResult result;
        std::string text;
    };
    const Case cases[] = {
        {platform::DesktopOpenResult::NoHandler, "No program of this desktop opens web pages (text/html), so the "
                                                 "documentation\n" + page + "\ncannot be shown. Open it in a web browser."},
        {platform::DesktopOpenResult::Failed, "The documentation\n" + page + "\ncould not be opened."},
    };
    for (const Case& c : cases) {
        answer = c.result;
        boxes.Clear();
        PickWebItem();
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, c.text);
        EXPECT_EQ(boxes.Last().caption, "Message");
    }
}

// The Help menu's web item opens the suite's own documentation with the desktop's program for
// web pages, here programs of the test's own on PATH, and says in a box when the page could not
// be opened, whatever the reason. The window stays live while the opener runs.
#include "readers/ReaderCatalogue.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/MainFrame.h"
#include "tests/model/document/DocFixture.h"
#include "tests/shell/WindowUser.h"
#include "tests/support/FakeDesktop.h"
#include "tests/support/SpinUntil.h"
#include "tests/support/TestPaths.h"

#include <QAction>
#include <QTimer>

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
        frame->show();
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
    // Until the opener has been collected and whatever its end posted for the user has run.
    void Settle()
    {
        ASSERT_TRUE(test::SpinUntil([this] { return desktop.OpenerGone(); }));
        bool ran = false;
        ui::PostOutsideModal([&ran] { ran = true; });
        ASSERT_TRUE(test::SpinUntil([&ran] { return ran; }));
    }

    test::WindowUser user;
    test::FakeDesktop desktop;
    std::unique_ptr<CMainFrame> frame;
    // A program of the build tree opens the source tree's page.
    const std::string page = test::SourceDir() + "/docs/index.html";
};

} // namespace

TEST_F(WebPageTest, APageTheDesktopOpensIsNotTold)
{
    PickWebItem();
    Settle();
    EXPECT_EQ(desktop.Opened(), std::vector<std::string>{page});
    EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(WebPageTest, EachReasonThePageWasNotOpenedIsTold)
{
    const std::string none = "No program of this desktop opens web pages (text/html), so the documentation\n" + page +
                             "\ncannot be shown. Open it in a web browser.";
    const std::string failed = "The documentation\n" + page + "\ncould not be opened by the desktop's program for web "
                               "pages. Open it in a web browser.";
    struct Case {
        const char* what;
        std::function<void(test::FakeDesktop&)> desktop;
        std::string box;
    };
    const Case cases[] = {
        {"no program named for web pages", [](test::FakeDesktop& d) { d.NameNoProgram(); }, none},
        {"no opener at all", [](test::FakeDesktop& d) { d.RemoveOpener(); }, none},
        {"the opener found no method", [](test::FakeDesktop& d) { d.OpenerEndsWith(3); }, none},
        {"the program failed", [](test::FakeDesktop& d) { d.OpenerEndsWith(4); }, failed},
        {"the page was not there", [](test::FakeDesktop& d) { d.OpenerEndsWith(2); }, failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeDesktop fresh; // first on PATH while the case runs
        c.desktop(fresh);
        user.Clear();
        PickWebItem();
        ASSERT_TRUE(test::SpinUntil([this] { return !user.Boxes().empty(); }));
        EXPECT_EQ(user.Texts(), std::vector<std::string>{c.box});
        EXPECT_EQ(user.Boxes().front().caption, "Message");
        EXPECT_EQ(user.Boxes().front().icon, QMessageBox::Warning);
    }
}

// The opener's end is waited for, however long it takes, and the window is not held meanwhile.
TEST_F(WebPageTest, ALateFailureIsToldAndTheWindowStaysLiveMeanwhile)
{
    desktop.OpenerWaits();
    PickWebItem();
    ASSERT_TRUE(test::SpinUntil([this] { return desktop.Opened().size() == 1; }));
    bool ticked = false;
    QTimer::singleShot(0, [&ticked] { ticked = true; });
    ASSERT_TRUE(test::SpinUntil([&ticked] { return ticked; })) << "the window's events run while the opener runs";
    EXPECT_TRUE(user.Boxes().empty());
    ASSERT_TRUE(desktop.Release(4));
    ASSERT_TRUE(test::SpinUntil([this] { return !user.Boxes().empty(); }));
    EXPECT_EQ(user.Texts(), std::vector<std::string>{"The documentation\n" + page + "\ncould not be opened by the "
                                                     "desktop's program for web pages. Open it in a web browser."});
}

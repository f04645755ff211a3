// What the main window shows besides its commands: a picture on every toolbar button and
// icon-menu item, and the lock panes of the status bar.
#include "shell/frame/CommandIcons.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameResources.h"
#include "shell/frame/LockPanes.h"
#include "shell/frame/MainFrame.h"
#include "tests/model/document/DocFixture.h"
#include "ui/ManualWindowTimer.h"

#include <QAction>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// A main window over an empty document; its first-activation timer is a manual one.
class FrameLookTest : public doctest::DocFixture {
protected:
    CMainFrame& Frame()
    {
        if (!frame) {
            frame = std::make_unique<CMainFrame>(MakeDoc());
            frame->SetTimers(timers);
        }
        return *frame;
    }

    void TearDown() override
    {
        frame.reset();
        DocFixture::TearDown();
    }

    ui::ManualWindowTimer timers;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(FrameLookTest, EveryToolbarButtonAndIconMenuItemShowsAPicture)
{
    int buttons = 0;
    for (const QToolBar* bar : Frame().findChildren<QToolBar*>())
        for (const QAction* action : bar->actions()) {
            if (action->isSeparator())
                continue;
            ++buttons;
            EXPECT_FALSE(action->icon().isNull()) << bar->objectName().toStdString() << " "
                                                  << action->toolTip().toStdString();
        }
    EXPECT_GT(buttons, 0);
    // The firmware bar's third button runs nothing: disabled, but a picture, not a blank.
    EXPECT_FALSE(CommandIcon(FrameCommand::ToolbarUnused).isNull());
    for (QAction* action : Frame().Actions(FrameCommand::ToolbarUnused))
        EXPECT_FALSE(action->isEnabled());

    Frame().BuildIconMenu();
    for (const FrameResources::MenuEntry& entry : FrameResources::MainMenu()) {
        if (entry.kind == FrameResources::MenuKind::Item && FrameResources::MenuIcon(entry.command) != 0) {
            EXPECT_NE(CommandIconName(entry.command), nullptr) << entry.text;
        }
    }
}

// States the test sets; stops answering when told.
class FakeLockKeys : public ui::ILockKeySource {
public:
    explicit FakeLockKeys(std::optional<ui::LockStates>& states) : states_(states) {}
    std::optional<ui::LockStates> Read() override { return states_; }

private:
    std::optional<ui::LockStates>& states_;
};

TEST_F(FrameLookTest, LockPanesShowTheStatesTheDisplayTellsAndHideOtherwise)
{
    CLockPanes& panes = Frame().LockPanes();
    EXPECT_FALSE(panes.IsShown()) << "the offscreen platform tells no lock states";

    std::optional<ui::LockStates> states = ui::LockStates{true, false, true};
    panes.SetSource(std::make_unique<FakeLockKeys>(states));
    EXPECT_TRUE(panes.IsShown());
    EXPECT_EQ(panes.Text(CLockPanes::kCaps), "CAP");
    EXPECT_EQ(panes.Text(CLockPanes::kNum), "");
    EXPECT_EQ(panes.Text(CLockPanes::kScroll), "SCRL");

    states = ui::LockStates{false, true, false};
    panes.Refresh();
    EXPECT_EQ(panes.Text(CLockPanes::kCaps), "");
    EXPECT_EQ(panes.Text(CLockPanes::kNum), "NUM");
    EXPECT_EQ(panes.Text(CLockPanes::kScroll), "");

    // A display that stops answering hides the panes for good.
    states.reset();
    panes.Refresh();
    EXPECT_FALSE(panes.IsShown());
    states = ui::LockStates{true, true, true};
    panes.Refresh();
    EXPECT_FALSE(panes.IsShown());
}

} // namespace

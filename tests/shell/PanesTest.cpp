// The docking pane bar and the output, changes and console panes, with a recording frame.
#include "model/items/ParamItem.h"
#include "shell/panes/ChangesPane.h"
#include "shell/panes/ConsolePane.h"
#include "shell/panes/DockPaneBar.h"
#include "shell/panes/OutputPane.h"
#include "tests/model/document/DocFixture.h"
#include "tests/shell/RecordingFrame.h"
#include "ui/qt/ListView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using test::RecordingFrame;
using Calls = std::vector<std::string>;

// A frame with one bar per pane, as the main frame builds them; the frame's own operations
// are recorded, and OnPaneClosed hides the bar as the frame does.
class PaneFrame : public RecordingFrame {
public:
    // Records the call first, then hides every bar whose pane has the closed dialog id. Bars
    // without a pane are skipped.
    void OnPaneClosed(unsigned paneId) override
    {
        RecordingFrame::OnPaneClosed(paneId);
        for (CDockPaneBar* bar : bars)
            if (bar->Pane() && static_cast<unsigned>(bar->Pane()->DialogId()) == paneId)
                bar->hide();
    }

    // The bar is parented to the window, so Qt deletes it with the window. The pane's owner is set
    // to this frame so its commands are recorded here.
    CDockPaneBar& Dock(CChildPane& pane, const char* title)
    {
        auto* bar = new CDockPaneBar(&window);
        EXPECT_TRUE(bar->Create(&window, &pane, title, static_cast<unsigned>(pane.DialogId())));
        pane.SetOwner(this);
        // Kept so OnPaneClosed can find the bar by pane id and TearDown can detach its widget.
        bars.push_back(bar);
        return *bar;
    }

    QMainWindow window;
    std::vector<CDockPaneBar*> bars;
};

class Panes : public doctest::DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        frame.window.resize(800, 600);
    }
    void TearDown() override
    {
        // The frame owns the panes and deletes them before the bars go.
        for (CDockPaneBar* bar : frame.bars)
            bar->setWidget(nullptr);
        DocFixture::TearDown();
    }

    // Its window is the parent of every bar the tests create.
    PaneFrame frame;
};

} // namespace

TEST_F(Panes, BarRefusesToCreateWithoutItsPane)
{
    COutputPane output;
    CDockPaneBar bar;
    // Create fails without a pane, and again when the id is not the pane's own dialog id. Either
    // way the bar keeps no pane.
    EXPECT_FALSE(bar.Create(&frame.window, nullptr, "Remote Log", COutputPane::IDD));
    EXPECT_FALSE(bar.Create(&frame.window, &output, "Remote Log", CChangesPane::IDD));
    EXPECT_EQ(bar.Pane(), nullptr);
}

TEST_F(Panes, BarTakesThePaneSizeAndItsLimits)
{
    CChangesPane changes;
    const QSize paneSize = changes.size();
    CDockPaneBar& bar = frame.Dock(changes, "Show Report");
    // A floating bar takes the pane's size. Docked, it is 9 taller than the pane: a pane 200 high
    // gives 209.
    EXPECT_EQ(bar.FloatingSize(), paneSize);
    EXPECT_EQ(bar.DockedHeight(), paneSize.height() + 9);
    EXPECT_EQ(bar.minimumSize(), QSize(32, 32));
    // A bar docks at the bottom of the window. ToggleDocking then switches between floating and
    // docked.
    EXPECT_EQ(frame.window.dockWidgetArea(&bar), Qt::BottomDockWidgetArea);
    EXPECT_EQ(bar.windowTitle(), "Show Report");

    bar.ToggleDocking();
    EXPECT_TRUE(bar.isFloating());
    bar.ToggleDocking();
    EXPECT_FALSE(bar.isFloating());
}

TEST_F(Panes, CloseBoxClosesOnlyAPaneThatAgrees)
{
    COutputPane output;
    CDockPaneBar& bar = frame.Dock(output, "Remote Log");
    frame.window.show();
    ASSERT_TRUE(bar.isVisible());

    // While progress runs, the output pane refuses to close, so the close box neither hides the
    // bar nor tells the frame.
    output.StartProgress(5000);
    bar.close(); // the title bar's close box
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(frame.calls, Calls{});

    // Once progress ends, close hides the bar and reports the pane's id to the frame.
    output.EndProgress();
    bar.close();
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(frame.calls, Calls{"OnPaneClosed 310"});
}

TEST_F(Panes, PanesWithoutAFrameCallNothing)
{
    CChangesPane changes;
    // With no owner, closing, undo and sending reach no frame. Sending with text adds no line
    // here, although with a frame the line is added whatever the send returns.
    changes.ClosePane();
    changes.OnCommand(CChangesPane::kUndoCommand);
    CConsolePane console;
    console.EnsureInitialised();
    console.SetText(CConsolePane::kEdit, "hello");
    EXPECT_TRUE(console.Press(CConsolePane::kSendMessage));
    EXPECT_EQ(console.ListRows(CConsolePane::kList)->Count(), 0);
}

TEST_F(Panes, EnterAndEscapeNeverEndAPane)
{
    CConsolePane console;
    frame.Dock(console, "Chat");
    frame.window.show();
    console.SetText(CConsolePane::kEdit, "typed");
    // Return and Escape go straight to the console. It stays visible, sends nothing, adds no line
    // and its result stays 0.
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&console, &press);
    }
    EXPECT_TRUE(console.isVisible());
    EXPECT_EQ(console.ListRows(CConsolePane::kList)->Count(), 0);
    EXPECT_EQ(console.result(), 0);
    EXPECT_EQ(frame.calls, Calls{});
}

TEST_F(Panes, OutputProgressCountsKilobytes)
{
    COutputPane output;
    frame.Dock(output, "Remote Log");
    frame.window.show();
    auto* bar = output.ControlAs<QProgressBar>(COutputPane::kProgress);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    const QRect fullLog = output.Control(COutputPane::kLog)->geometry();

    // The range is in kilobytes of 1000 bytes: 2,500,000 gives a maximum of 2500. The log loses 25
    // pixels at the bottom to make room for the bar.
    output.StartProgress(2'500'000);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 2500);
    EXPECT_FALSE(output.CanClosePane());
    EXPECT_EQ(output.Control(COutputPane::kLog)->geometry().bottom(), fullLog.bottom() - 25);
    // Integer division truncates, so 1999 bytes show as 1.
    output.SetProgress(1999);
    EXPECT_EQ(bar->value(), 1);
    output.SetProgress(2'000'000);
    EXPECT_EQ(bar->value(), 2000);

    // Far beyond 16 bits of kilobytes, and below one kilobyte: a real range either way.
    output.StartProgress(400'000'000);
    EXPECT_EQ(bar->maximum(), 400'000);
    output.StartProgress(300);
    EXPECT_EQ(bar->maximum(), 1);

    // Ending progress hides the bar, lets the pane close again and gives the log back its full
    // geometry.
    output.EndProgress();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(output.CanClosePane());
    EXPECT_EQ(output.Control(COutputPane::kLog)->geometry(), fullLog);

    output.AddLine("Connected to 10.0.0.2");
    output.AddLine("File received");
    EXPECT_EQ(output.GetCount(COutputPane::kLog), 2);
    EXPECT_EQ(output.GetItemText(COutputPane::kLog, 1), "File received");
    output.Clear();
    EXPECT_EQ(output.GetCount(COutputPane::kLog), 0);
}

TEST_F(Panes, ChangesPaneRefillsFromTheChangeListOnShowAndHide)
{
    MakeDoc();
    CParamItem timeout;
    timeout.Define({"RXTimeout", "RX Timeout", 17, ControlKind::Edit, 1540, ValueKind::DecimalByte, 0, 99, "sec.",
                    "CL", {}});
    // 10 becomes the item's initial value. SetValue(20, 1) below makes a change the pane lists as
    // old 10, new 20.
    timeout.InitValue(10);

    CChangesPane changes;
    CDockPaneBar& bar = frame.Dock(changes, "Show Report");
    frame.window.show();
    ui::IListRows& rows = *changes.ListRows(CChangesPane::kList);
    EXPECT_EQ(rows.Count(), 0);
    // A row index of -1 gives empty text instead of failing.
    EXPECT_EQ(rows.Text(-1, 0), "");

    timeout.SetValue(20, 1);
    // Hiding and showing the bar makes the pane refill from the change list.
    bar.hide();
    bar.show();
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.Text(0, 0), "RX Timeout");
    EXPECT_EQ(rows.Text(0, 1), "10");
    EXPECT_EQ(rows.Text(0, 2), "20");

    // The menu needs a selected row; its two commands reach the frame.
    EXPECT_TRUE(changes.ContextMenu().empty());
    EXPECT_EQ(changes.GetSelectedRow(), -1);
    rows.Select(0);
    EXPECT_EQ(changes.GetSelectedRow(), 0);
    const auto menu = changes.ContextMenu();
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_STREQ(menu[0].text, "Undo change");
    EXPECT_EQ(menu[1].text, nullptr);
    EXPECT_STREQ(menu[2].text, "Show target");
    changes.OnCommand(menu[0].command);
    changes.OnCommand(menu[2].command);
    EXPECT_EQ(frame.calls, (Calls{"OnUndo", "ShowTarget"}));

    // Its close box always closes it.
    bar.close();
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(frame.calls.back(), "OnPaneClosed 316");
}

TEST_F(Panes, ConsoleSendsNonEmptyTextAndAddsItsLine)
{
    CConsolePane console;
    frame.Dock(console, "Chat");
    frame.window.show();
    // A fixed clock makes every row's time column 09:05:07, zero-padded hh:mm:ss.
    console.SetClock([] {
        std::tm t{};
        t.tm_hour = 9;
        t.tm_min = 5;
        t.tm_sec = 7;
        return t;
    });
    ui::IListRows& rows = *console.ListRows(CConsolePane::kList);
    EXPECT_EQ(console.GetText(CConsolePane::kEdit), "");

    // Pressing Send with an empty edit box is handled but adds no line and calls no frame method.
    EXPECT_TRUE(console.Press(CConsolePane::kSendMessage)); // empty: nothing
    EXPECT_EQ(rows.Count(), 0);

    console.SetText(CConsolePane::kEdit, "hello");
    frame.sendResult = 0; // the line is added whatever the send gave
    console.Press(CConsolePane::kSendMessage);
    console.SetText(CConsolePane::kEdit, "ZZ0$-");
    console.Press(CConsolePane::kSendCommand);
    console.AddLine("welcome", true, true);
    EXPECT_EQ(frame.calls, (Calls{"SendChatMessage hello", "SendChatCommand ZZ0$-"}));
    EXPECT_EQ(console.GetText(CConsolePane::kEdit), "ZZ0$-");

    ASSERT_EQ(rows.Count(), 3);
    const char* const expected[3][3] = {
        {"09:05:07", "Message", "hello"}, {"09:05:07", "Command", "ZZ0$-"}, {"09:05:07", "Message", "welcome"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(rows.Text(r, c), expected[r][c]) << r << "," << c;
    // Item data is 0 for lines this console sent and 1 for the line added as received.
    EXPECT_EQ(rows.GetItemData(0), 0); // outgoing
    EXPECT_EQ(rows.GetItemData(2), 1); // incoming
    // The newest line is the selected one.
    EXPECT_EQ(rows.Selected(), 2);

    console.HideCommandButton(true);
    EXPECT_FALSE(console.IsVisible(CConsolePane::kSendCommand));
    console.HideCommandButton(false);
    EXPECT_TRUE(console.IsVisible(CConsolePane::kSendCommand));

    // Clear empties the list. Later lines start again at row 0.
    console.Press(CConsolePane::kClear);
    EXPECT_EQ(rows.Count(), 0);
    console.AddLine("again", true, false);
    EXPECT_EQ(rows.Text(0, 2), "again");
}

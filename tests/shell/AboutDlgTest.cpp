// The animated text panel on manual timers, and the About dialog that shows it.
#include "shell/app/AboutDlg.h"
#include "shell/app/AnimatedTextPanel.h"
#include "ui/ManualWindowTimer.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// The gradient colours are never pure white, so any white pixel found in a grab must be text.
const QColor kWhite(255, 255, 255);

// Each test gets a 400 by 200 panel tied to a manual timer, so animation ticks happen only when a
// test calls timers.Fire.
class PanelTest : public ::testing::Test {
protected:
    PanelTest()
    {
        panel.resize(400, 200);
        // This must come before Start, so that the animation timer is registered on the manual
        // timer the tests fire and query.
        panel.SetTimer(timers);
    }

    // Indexes Lines() with a size_t cast and dereferences the element, so i must be a valid line
    // index.
    const CPanelTextLine& Line(int i) const { return *panel.Lines()[static_cast<std::size_t>(i)]; }

    // Members are destroyed in reverse order of declaration, which is what makes this outlive the
    // panel.
    ui::ManualWindowTimer timers; // outlives the panel
    CAnimatedTextPanel panel;
};

// Only the first line both animates and has more than one character. Its 8 characters take 8
// ticks: ticks 1 to 7 show a shuffle with tick-1 leading characters in place, and tick 8 shows the
// whole text.
TEST_F(PanelTest, RevealsOneMoreCharacterEachTickUntilTheTextStands)
{
    panel.AddLine("QUENDRIX", "Verdana", 24, kWhite, kWhite, true, CPanelTextLine::Left);
    panel.AddLine("Q", "Verdana", 24, kWhite, kWhite, true, CPanelTextLine::Left);
    panel.AddLine("still", "Verdana", 24, kWhite, kWhite, false, CPanelTextLine::Left);
    panel.Start();
    // 1000 / 8 is 125 ms, which is 8 ticks in a second for the 8-character line.
    ASSERT_EQ(timers.Interval(CAnimatedTextPanel::kTimer), 1000 / 8);

    // For example, at tick 1 nothing is fixed and all 8 letters are shuffled; at tick 7 the first
    // 6 stand and only the last 2 may be swapped.
    for (int tick = 1; tick <= 7; ++tick) {
        ASSERT_TRUE(timers.Fire(CAnimatedTextPanel::kTimer)) << tick;
        const QString shown = Line(0).shown;
        ASSERT_EQ(shown.size(), 8);
        // Position tick-1 is reached: its leading characters stand, the rest is the rest shuffled.
        const int fixed = tick - 1;
        EXPECT_EQ(shown.left(fixed), QStringLiteral("QUENDRIX").left(fixed)) << tick;
        QString rest = shown.mid(fixed), expected = QStringLiteral("QUENDRIX").mid(fixed);
        // Both tails are sorted so the check holds whatever order the shuffle chose, as long as
        // the same letters remain.
        std::sort(rest.begin(), rest.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rest, expected) << tick;
        EXPECT_EQ(Line(1).shown, "Q") << "a one-character line never changes";
        EXPECT_EQ(Line(2).shown, "still");
    }
    ASSERT_TRUE(timers.Fire(CAnimatedTextPanel::kTimer));
    EXPECT_EQ(Line(0).shown, "QUENDRIX");
    // After the last tick the timer stops itself rather than firing on completed text.
    EXPECT_FALSE(timers.IsRunning(CAnimatedTextPanel::kTimer)) << "nothing left to scramble";
}

// Two ticks take reveal from its starting -1 to 1. A left press then puts back the full text and
// reveal -1, and restarts the timer.
TEST_F(PanelTest, ClickRestartsFromTheFullText)
{
    panel.AddLine("About the reader", "Verdana", 24, kWhite, kWhite, true, CPanelTextLine::Centred);
    panel.Start();
    timers.Fire(CAnimatedTextPanel::kTimer);
    timers.Fire(CAnimatedTextPanel::kTimer);
    EXPECT_EQ(Line(0).reveal, 1);
    // sendEvent delivers the press synchronously, so the checks below already see its effect.
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&panel, &click);
    EXPECT_EQ(Line(0).reveal, -1);
    EXPECT_EQ(Line(0).shown, "About the reader");
    EXPECT_TRUE(timers.IsRunning(CAnimatedTextPanel::kTimer));
}

// An empty animated line gives no ticks, so Start leaves the timer off.
TEST_F(PanelTest, TimerEdgeCases)
{
    panel.AddLine("", "Verdana", 24, kWhite, kWhite, true, CPanelTextLine::Left);
    panel.Start();
    EXPECT_FALSE(timers.IsRunning(CAnimatedTextPanel::kTimer)) << "all lines empty";

    // A duration of 10 over 50 characters gives 0 in integer division, and the interval is
    // expected to be held at 1 instead.
    panel.SetDuration(10);
    panel.AddLine(std::string(50, 'x'), "Verdana", 24, kWhite, kWhite, true, CPanelTextLine::Left);
    panel.Start();
    EXPECT_EQ(timers.Interval(CAnimatedTextPanel::kTimer), 1) << "a line longer than the duration still animates";
}

// BandColour maps band 0 to the gradient start (30,20,80) and band 99 to its end (100,185,255);
// band 50 must fall strictly between them in blue.
TEST_F(PanelTest, GradientRunsFromStartToEndAndSpacersPaintNothing)
{
    EXPECT_EQ(CAnimatedTextPanel::BandColour(panel.GetGradientStart(), panel.GetGradientEnd(), 0), QColor(30, 20, 80));
    EXPECT_EQ(CAnimatedTextPanel::BandColour(panel.GetGradientStart(), panel.GetGradientEnd(), 99),
              QColor(100, 185, 255));
    const QColor middle = CAnimatedTextPanel::BandColour(panel.GetGradientStart(), panel.GetGradientEnd(), 50);
    EXPECT_GT(middle.blue(), 80);
    EXPECT_LT(middle.blue(), 255);

    panel.AddLine("", "Verdana", 10, kWhite, kWhite, false, CPanelTextLine::Spacer);
    // grab renders the panel without showing it. Column 1 and column 399 of the 400-pixel width
    // carry the start and end colours, so the gradient runs left to right.
    const QImage image = panel.grab().toImage();
    EXPECT_EQ(image.pixelColor(1, 100), QColor(30, 20, 80));
    EXPECT_EQ(image.pixelColor(399, 100), QColor(100, 185, 255));
    // The spacer leaves the gradient as it is: no white text anywhere.
    for (int x = 0; x < 400; x += 3)
        for (int y = 0; y < 40; ++y)
            ASSERT_NE(image.pixelColor(x, y), kWhite);
}

TEST_F(PanelTest, SpacerMovesTheNextLineDown)
{
    // Scans row by row and returns the first row holding any white pixel, or -1 if there is none.
    auto topOfText = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == kWhite)
                    return y;
        return -1;
    };
    panel.AddLine("TEXT", "Verdana", 24, kWhite, kWhite, false, CPanelTextLine::Left);
    const int without = topOfText(panel.grab().toImage());
    // A second panel with no timer is enough here, since neither of its lines animates.
    CAnimatedTextPanel spaced;
    spaced.resize(400, 200);
    spaced.AddLine("", "Verdana", 10, kWhite, kWhite, false, CPanelTextLine::Spacer);
    spaced.AddLine("TEXT", "Verdana", 24, kWhite, kWhite, false, CPanelTextLine::Left);
    // The spacer was added with size 10, and it must push the text down by exactly 10 pixels.
    EXPECT_EQ(topOfText(spaced.grab().toImage()), without + 10);
}

TEST(AboutDlg, ShowsThePanelOverTheWholeDialogAndAnimates)
{
    ui::ManualWindowTimer timers;
    CAboutDlg about;
    // The manual timer is set before EnsureInitialised because the animation is already running
    // once initialisation ends.
    about.Panel().SetTimer(timers);
    about.EnsureInitialised();
    EXPECT_EQ(about.Caption(), "About ...");
    // The panel fills its control, and the control is as large as the whole dialog.
    EXPECT_EQ(about.Panel().geometry(), about.Control(CAboutDlg::kPanel)->rect());
    EXPECT_EQ(about.Control(CAboutDlg::kPanel)->size(), about.size());
    EXPECT_TRUE(about.IsVisible(ui::IDOK));
    EXPECT_TRUE(timers.IsRunning(CAnimatedTextPanel::kTimer));
    // At most 100 ticks, so an animation that never stops fails the check below instead of hanging
    // the test.
    for (int i = 0; i < 100 && timers.IsRunning(CAnimatedTextPanel::kTimer); ++i)
        timers.Fire(CAnimatedTextPanel::kTimer);
    EXPECT_FALSE(timers.IsRunning(CAnimatedTextPanel::kTimer));
    // Once the animation has stopped, every line shows its full text.
    for (const auto& line : about.Panel().Lines())
        EXPECT_EQ(line->shown, line->text);
}

} // namespace

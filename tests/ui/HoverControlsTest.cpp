// Hover frames, hint labels and their balloons, driven with synthetic mouse
// and focus events and the manual window timers.
#include "ui/ManualWindowTimer.h"
#include "ui/qt/BalloonTip.h"
#include "ui/qt/HintLabel.h"
#include "ui/qt/HoverFrame.h"
#include "ui/qt/TableDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

using ui::ControlKind;
using ui::qt::BalloonPlace;
using ui::qt::CBalloonTip;
using ui::qt::CHintLabel;
using ui::qt::HoverFrame;

constexpr int kButton = 1;
constexpr int kEdit = 10;
constexpr int kHint = 20;
constexpr int kCheck = 30;

constexpr ui::ControlSpec kControls[] = {
    {kHint, ControlKind::Static, "Beacon", 10, 10, 60, 10, ui::style::Notify},
    {kEdit, ControlKind::Edit, "", 80, 10, 60, 14},
    {kButton, ControlKind::Button, "OK", 90, 60, 50, 14, ui::style::Default},
    {kCheck, ControlKind::Check, "Beep", 10, 40, 60, 10},
};
constexpr ui::DialogTemplate kDialog{900, "Hover", 160, 90, kControls};

const QColor kOuterHot(89, 118, 217);

void Enter(QWidget* w)
{
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(w, &event);
}

void Leave(QWidget* w)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

void Move(QWidget* w)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void Click(QWidget* w)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

class HoverTest : public ::testing::Test {
protected:
    HoverTest() : dlg(kDialog)
    {
        dlg.setAttribute(Qt::WA_DontShowOnScreen);
        dlg.show();
        QApplication::processEvents();
    }

    QPushButton* Button() { return dlg.ControlAs<QPushButton>(kButton); }
    // The dialog's pixel two above the button's top edge: the outer hot ring.
    QColor AboveButton(int by)
    {
        const QImage shot = dlg.grab().toImage();
        const QRect r = Button()->geometry();
        return shot.pixelColor(r.center().x(), r.top() - by);
    }

    ui::ManualWindowTimer timers; // outlives the dialog, whose hint label uses it
    ui::qt::TableDialog dlg;
};

TEST_F(HoverTest, ButtonFrameFollowsFlatSettingAndMouse)
{
    HoverFrame* frame = dlg.HoverFrameOf(kButton);
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(AboveButton(2), kOuterHot);

    Enter(Button());
    EXPECT_TRUE(frame->IsHot());
    EXPECT_EQ(AboveButton(2), kOuterHot);

    Leave(Button());
    EXPECT_FALSE(frame->IsHot());
    EXPECT_NE(AboveButton(2), kOuterHot);

    // With the setting off the controls keep their own look: no frame at all.
    dlg.SetFlat(false);
    Enter(Button());
    EXPECT_FALSE(frame->IsHot());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_NE(AboveButton(2), kOuterHot);
}

TEST_F(HoverTest, DisabledButtonShowsHighlightRingAndNeverTheHotFrame)
{
    HoverFrame* frame = dlg.HoverFrameOf(kButton);
    dlg.Enable(kButton, false);
    Enter(Button());
    EXPECT_FALSE(frame->IsHot());
    EXPECT_EQ(AboveButton(1), frame->Colours().highlight);
    EXPECT_NE(AboveButton(2), kOuterHot);
    // Enabled again under the mouse, it turns hot.
    dlg.Enable(kButton, true);
    EXPECT_TRUE(frame->IsHot());
}

// Around a check box's text a ring reads as a frame to act on: a disabled one draws none,
// and no hot frame under the mouse.
TEST_F(HoverTest, DisabledCheckBoxDrawsNoFrame)
{
    auto* check = dlg.ControlAs<QCheckBox>(kCheck);
    HoverFrame* frame = dlg.HoverFrameOf(kCheck);
    ASSERT_NE(frame, nullptr);
    dlg.Enable(kCheck, false);
    Enter(check);
    EXPECT_FALSE(frame->IsHot());
    const QRect r = check->geometry();
    auto edges = [&] {
        const QImage shot = dlg.grab().toImage();
        return std::vector<QColor>{shot.pixelColor(r.center().x(), r.top() - 1),
                                   shot.pixelColor(r.left() - 1, r.center().y()),
                                   shot.pixelColor(r.center().x(), r.bottom() + 1)};
    };
    const std::vector<QColor> flat = edges();
    dlg.SetFlat(false);
    EXPECT_EQ(edges(), flat) << "the flat look adds nothing around a disabled check box";
}

TEST_F(HoverTest, FocusedEditStaysHotAfterTheMouseLeaves)
{
    HoverFrame* frame = dlg.HoverFrameOf(kEdit);
    ASSERT_NE(frame, nullptr);
    auto* edit = dlg.ControlAs<QLineEdit>(kEdit);
    Enter(edit);
    EXPECT_TRUE(frame->IsHot());
    Leave(edit);
    EXPECT_FALSE(frame->IsHot());

    QApplication::setActiveWindow(&dlg);
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_TRUE(frame->IsHot());
    Enter(edit);
    Leave(edit);
    EXPECT_TRUE(frame->IsHot()) << "the focus keeps it hot";
    Button()->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(frame->IsHot());
}

class HintTest : public HoverTest {
protected:
    HintTest()
    {
        hint = dlg.HintLabel(kHint);
        hint->SetTimer(timers);
        hint->SetHintLines({"Enable disable the Beacon mode", "of the modem"});
        label = hint->Label();
    }

    bool BalloonShown() const { return hint->Balloon()->IsShown() && hint->Balloon()->isVisible(); }
    CHintLabel* hint = nullptr;
    QLabel* label = nullptr;
};

TEST_F(HintTest, UnderlinesAtOnceAndShowsBalloonASecondAfterTheLastMove)
{
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(label->cursor().shape(), Qt::WhatsThisCursor);
    Enter(label);
    EXPECT_TRUE(label->font().underline());
    EXPECT_EQ(timers.Interval(CHintLabel::kBalloonTimer), 1000);
    EXPECT_FALSE(BalloonShown());

    Move(label);
    EXPECT_EQ(timers.Interval(CHintLabel::kBalloonTimer), 1000) << "every move restarts the second";
    ASSERT_TRUE(timers.Fire(CHintLabel::kBalloonTimer));
    EXPECT_TRUE(BalloonShown());
    EXPECT_FALSE(timers.IsRunning(CHintLabel::kBalloonTimer));
    EXPECT_EQ(label->cursor().shape(), Qt::ArrowCursor);
    // Beside the label, inside the dialog.
    const QRect balloon = hint->Balloon()->geometry();
    EXPECT_TRUE(dlg.rect().contains(balloon));
    EXPECT_GE(balloon.top(), label->geometry().center().y());

    Leave(label);
    EXPECT_FALSE(label->font().underline());
    EXPECT_FALSE(BalloonShown());
    EXPECT_FALSE(timers.IsRunning(CHintLabel::kBalloonTimer));
    EXPECT_EQ(label->cursor().shape(), Qt::WhatsThisCursor);
}

TEST_F(HintTest, ClickShowsBalloonAtOnceAndHoverFontKeepsItsColour)
{
    hint->SetHoverFont(label->font(), QColor(255, 0, 0));
    Enter(label);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    Click(label);
    EXPECT_TRUE(BalloonShown());
    Leave(label);
    EXPECT_NE(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST(BalloonWidth, IsMeasuredFromTheLinesNotCounted)
{
    CBalloonTip balloon;
    balloon.SetLines({"WWWWWWWWWW"});
    const int wide = balloon.ComputeSize(CBalloonTip::kLineHeight).width();
    balloon.SetLines({"iiiiiiiiii"});
    const int narrow = balloon.ComputeSize(CBalloonTip::kLineHeight).width();
    EXPECT_GT(wide, narrow);
    balloon.SetLines({"one", "two", "three"});
    EXPECT_EQ(balloon.ComputeSize(14).height(), 3 * 13 + 12);
    EXPECT_EQ(balloon.ComputeSize(12).height(), 3 * 11 + 12);
}

struct PlaceCase {
    const char* what;
    QRect owner, target;
    QSize size, small;
    QRect expected;
    int lineHeight;
};

TEST(BalloonPlace, Geometry)
{
    const QSize size(100, 40), small(90, 34);
    const PlaceCase cases[] = {
        {"below the label's middle, right of its centre", {0, 0, 400, 300}, {20, 20, 60, 20}, size, small,
         {50, 45, 100, 40}, 14},
        {"against the owner's bottom", {0, 0, 400, 100}, {20, 60, 60, 20}, size, small, {50, 59, 100, 40}, 14},
        {"owner lower than the balloon: small lines", {0, 0, 400, 30}, {20, 0, 60, 20}, size, small,
         {50, -5, 90, 34}, 12},
        {"no room right of the centre: ends at the centre", {0, 0, 300, 300}, {200, 20, 100, 20}, size, small,
         {150, 45, 100, 40}, 14},
        {"no room either side: from the owner's left edge", {0, 0, 150, 300}, {60, 20, 40, 20}, size, small,
         {1, 45, 100, 40}, 14},
    };
    for (const PlaceCase& c : cases) {
        const BalloonPlace place = CBalloonTip::Place(c.owner, c.target, c.size, c.small);
        EXPECT_EQ(place.rect, c.expected) << c.what;
        EXPECT_EQ(place.lineHeight, c.lineHeight) << c.what;
    }
}

} // namespace

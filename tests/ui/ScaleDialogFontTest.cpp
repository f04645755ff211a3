// A table dialog laid out again at another font.
#include "ui/qt/ScaleDialogFont.h"
#include "ui/qt/TableDialog.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using ui::ControlKind;

// The static text has id -1 and is never fetched. The edit (10) and the combo box (11) are the
// controls whose scaled geometry gets checked.
constexpr ui::ControlSpec kControls[] = {
    {-1, ControlKind::Static, "Baud Rate", 10, 10, 50, 8},
    {10, ControlKind::Edit, "", 70, 10, 60, 14},
    {11, ControlKind::ComboList, "", 70, 30, 60, 80},
};
constexpr ui::DialogTemplate kDialog{901, "Scale", 140, 60, kControls};

// Scales v by to/from, multiplying in long long before the division, which truncates. For example,
// with to 13 and from 7, Of(61) is 793 / 7 = 113.
struct Ratio {
    int to, from;
    int Of(int v) const { return static_cast<int>(static_cast<long long>(v) * to / from); }
};

class ScaleTest : public ::testing::Test {
protected:
    // The dialog is placed at a fixed position and a font of twice the point size is built. The
    // width ratio is new to old average character width; the height ratio is new to old height
    // plus leading. Tests predict every scaled size from these ratios and compare against the
    // geometry recorded here.
    ScaleTest() : dlg(kDialog)
    {
        dlg.move(200, 100);
        bigger = dlg.font();
        bigger.setPointSize(dlg.font().pointSize() * 2);
        const QFontMetrics a(dlg.font()), b(bigger);
        wide = {b.averageCharWidth(), a.averageCharWidth()};
        high = {b.height() + b.leading(), a.height() + a.leading()};
        before = dlg.geometry();
        edit = dlg.Control(10)->geometry();
    }

    ui::qt::TableDialog dlg;
    QFont bigger;
    Ratio wide{}, high{};
    QRect before, edit;
};

TEST_F(ScaleTest, CentredModeKeepsTheCentreAndScalesEveryChild)
{
    // Mode 0 scales the size and moves the dialog up and left by half its growth, so its centre
    // stays put.
    ui::qt::ScaleDialogFont(&dlg, bigger, 0);
    EXPECT_EQ(dlg.size(), QSize(wide.Of(before.width()), high.Of(before.height())));
    EXPECT_EQ(dlg.pos(), before.topLeft() - QPoint((dlg.width() - before.width()) / 2,
                                                    (dlg.height() - before.height()) / 2));
    const QRect now = dlg.Control(10)->geometry();
    EXPECT_EQ(now.left(), wide.Of(edit.left()));
    EXPECT_EQ(now.top(), high.Of(edit.top()));
    // The right edge is checked as the scaled old right edge, not as left plus a scaled width,
    // which could round differently.
    EXPECT_EQ(now.left() + now.width(), wide.Of(edit.left() + edit.width()));
    EXPECT_EQ(dlg.Control(10)->font(), bigger);
    // A combo box keeps the height its font gives it.
    auto* combo = dlg.ControlAs<QComboBox>(11);
    EXPECT_EQ(combo->height(), combo->sizeHint().height());
}

TEST_F(ScaleTest, TopLeftModeAndLeaveModes)
{
    // Mode 1 keeps the top-left corner where it was.
    ui::qt::ScaleDialogFont(&dlg, bigger, 1);
    EXPECT_EQ(dlg.pos(), before.topLeft());
    EXPECT_EQ(dlg.width(), wide.Of(before.width()));

    for (int mode : {2, 7}) {
        // A fresh dialog for each mode, because the fixture's dialog has already been scaled.
        // Modes 2 and 7 leave the dialog's own geometry alone but still scale its children; edit
        // still serves as the starting rect because the table is the same.
        ui::qt::TableDialog other(kDialog);
        other.move(200, 100);
        const QRect was = other.geometry();
        ui::qt::ScaleDialogFont(&other, bigger, mode);
        EXPECT_EQ(other.geometry(), was) << "mode " << mode;
        EXPECT_EQ(other.Control(10)->geometry().left(), wide.Of(edit.left())) << "mode " << mode;
    }
}

} // namespace

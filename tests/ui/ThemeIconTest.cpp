// Pictures by name: the icon theme the packages install answers offscreen too, our own
// drawings fill in where no standard name fits, and a dialog table's pictures show.
#include "ui/LockKeys.h"
#include "ui/qt/TableDialog.h"
#include "ui/qt/ThemeIcon.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Each case checks only whether the lookup gives a non-null icon; both an empty name and nullptr
// must give a null icon rather than some fallback picture.
TEST(ThemeIcon, NamesResolveThroughTheThemeOrOurOwnDrawings)
{
    struct Case {
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"document-save", true},      {"utilities-terminal", true}, {"go-down", true},
        {"quendrix-barcode", true},   {"quendrix-memory", true},    {"quendrix-rows-changed", true},
        {"quendrix-reader", true},    {"quendrix-reading", true},   {"quendrix-reader-station", true},
        {"no-such-picture-here", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!ui::qt::ThemeIcon(c.name).isNull(), c.found) << c.name;
    EXPECT_TRUE(ui::qt::ThemeIcon(nullptr).isNull());
}

// The eighth field is the style, 0 here, and the ninth names the picture; control 12 has no
// picture, so its button starts without an icon.
constexpr ui::ControlSpec kControls[] = {
    {10, ui::ControlKind::Button, "", 4, 4, 14, 14, 0, "list-add"},
    {11, ui::ControlKind::Picture, "", 24, 4, 20, 20, 0, "dialog-information"},
    {12, ui::ControlKind::Button, "", 50, 4, 24, 20},
};
constexpr ui::DialogTemplate kDialog{901, "Pictures", 80, 30, kControls};

TEST(ThemeIcon, TablesShowTheirPicturesAndButtonsTakeNewOnes)
{
    ui::qt::TableDialog dlg(kDialog);
    auto* add = dlg.ControlAs<QPushButton>(10);
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->icon().isNull());
    // The icon must be drawn no taller than the button that holds it.
    EXPECT_LE(add->iconSize().height(), add->height());
    auto* picture = dlg.ControlAs<QLabel>(11);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());

    auto* toggle = dlg.ControlAs<QPushButton>(12);
    EXPECT_TRUE(toggle->icon().isNull());
    // SetPicture gives an icon to a button that had none, and nullptr takes it away again.
    dlg.SetPicture(12, "process-stop");
    EXPECT_FALSE(toggle->icon().isNull());
    dlg.SetPicture(12, nullptr);
    EXPECT_TRUE(toggle->icon().isNull());
}

TEST(LockKeys, NoServerToAskGivesNoSource)
{
    // A display name where no X server answers must give nullptr.
    EXPECT_EQ(ui::OpenX11LockKeys("unix:65000"), nullptr);
}

} // namespace

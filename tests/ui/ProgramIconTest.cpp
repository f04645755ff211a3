// The programs' own icons are built in and draw without an installation.
#include "ui/qt/ProgramIcon.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

// Each listed name must give a non-null icon that draws at 32×32 with an opaque centre and a
// transparent corner. An unknown name gives a null pixmap. UseProgramIcon sets both the
// application window icon and the desktop file name.
TEST(ProgramIcon, EachProgramsIconDraws)
{
    for (const char* name :
         {"quendrix", "quendrix-loader", "quendrix-brenvik", "quendrix-lumbrel", "quendrix-fendrix"}) {
        SCOPED_TRACE(name);
        const QIcon icon = ui::qt::ProgramIcon(name);
        ASSERT_FALSE(icon.isNull());
        const QImage image = icon.pixmap(32, 32).toImage();
        ASSERT_EQ(image.size(), QSize(32, 32));
        EXPECT_EQ(qAlpha(image.pixel(16, 16)), 255) << "drawn, not an empty picture";
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "with its rounded corners";
    }
    EXPECT_TRUE(ui::qt::ProgramIcon("no-such-program").pixmap(32, 32).isNull());

    ui::qt::UseProgramIcon("quendrix-lumbrel");
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_EQ(QGuiApplication::desktopFileName(), "quendrix-lumbrel");
}

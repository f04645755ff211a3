/*
 * Maps each StandInIcon to a standard icon of the application style, and sets it on the push
 * button or label found by control id.
 */
#include "symbology/dialogs/StandInIcon.h"

#include "ui/qt/ControlTable.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

QStyle::StandardPixmap PixmapOf(StandInIcon icon)
{
    switch (icon) {
    case StandInIcon::Add: return QStyle::SP_ArrowLeft;
    case StandInIcon::DeleteLast: return QStyle::SP_DialogDiscardButton;
    case StandInIcon::Up: return QStyle::SP_ArrowUp;
    case StandInIcon::Down: return QStyle::SP_ArrowDown;
    case StandInIcon::Restore: return QStyle::SP_BrowserReload;
    case StandInIcon::Remove: return QStyle::SP_DialogCancelButton;
    case StandInIcon::Dialog: return QStyle::SP_FileDialogDetailedView;
    }
    // A value outside the switch falls back to SP_CustomBase.
    return QStyle::SP_CustomBase;
}

} // namespace

void SetStandInIcon(ui::qt::ControlTable& table, int id, StandInIcon icon)
{
    const QIcon image = QApplication::style()->standardIcon(PixmapOf(icon));
    if (auto* button = table.ControlAs<QPushButton>(id)) {
        // The icon is 8 pixels smaller than the button's shorter side, but never below 8. For
        // example, a 24x20 button gets a 12x12 icon.
        const int side = std::max(8, std::min(button->width(), button->height()) - 8);
        button->setIcon(image);
        button->setIconSize(QSize(side, side));
    } else if (auto* picture = table.ControlAs<QLabel>(id)) {
        const int side = std::min(picture->width(), picture->height());
        picture->setPixmap(image.pixmap(side, side));
    }
}

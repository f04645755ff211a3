/*
 * Draws the upgrade utility's program icon with QPainter at run time and takes the table's row
 * icons from the current application style. ProgramIcon renders one drawing on a 32-unit grid at
 * three pixel sizes into a single QIcon. RowIcon maps a row image number to a standard style icon,
 * so a QApplication must already exist.
 */
#include "utilities/upgrade/UpgradePictures.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace upgradepictures {
namespace {

// A globe with an arrow down onto it: upgrading from the web.
QPixmap Program(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling by size/32 keeps every coordinate below on a 32-unit grid; at size 16 each unit is
    // half a pixel, at 48 one and a half.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(0x1F, 0x4E, 0x79), 1.4));
    p.setBrush(QColor(0x5B, 0x9B, 0xD5));
    p.drawEllipse(QRectF(2, 8, 22, 22));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(8, 8, 10, 22));
    p.drawLine(QPointF(2, 19), QPointF(24, 19));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x9E, 0x44));
    p.drawPolygon(QPolygonF({QPointF(22, 1), QPointF(28, 1), QPointF(28, 10), QPointF(31, 10), QPointF(25, 17),
                             QPointF(19, 10), QPointF(22, 10)}));
    return pixmap;
}

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    // Each size is drawn separately rather than scaled from one bitmap, so Qt can pick the closest
    // pixmap for each use.
    for (const int size : {16, 32, 48})
        icon.addPixmap(Program(size));
    return icon;
}

QIcon RowIcon(int image)
{
    const QStyle* style = QApplication::style();
    switch (image) {
    case 0:
        return style->standardIcon(QStyle::SP_ArrowUp);
    case 1:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case 2:
        return style->standardIcon(QStyle::SP_DialogApplyButton);
    default:
        // Any other number, including 3 for a current row, gets the generic file icon.
        return style->standardIcon(QStyle::SP_FileIcon);
    }
}

} // namespace upgradepictures

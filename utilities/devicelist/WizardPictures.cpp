/*
 * Draws the wizard's pictures with QPainter on transparent square pixmaps of any size. Picture
 * scales a 100-unit box to the requested pixel size and dispatches on wizardflow::Picture to
 * shared drawing helpers. The cradle and welcome pictures reuse DrawGun under a saved, shifted and
 * shrunk transform. HeldIcon draws a check or cross badge in a 16-unit box, and ProgramIcon
 * collects the welcome picture at three sizes.
 */
#include "utilities/devicelist/WizardPictures.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace wizardpictures {
namespace {

// Shared palette: the reader's body and highlight, its beam, and the base colour used for cradles,
// databases and waves.
const QColor kBody(0x44, 0x4C, 0x5A);
const QColor kBodyLight(0x6E, 0x78, 0x88);
const QColor kBeam(0xE0, 0x30, 0x30);
const QColor kBase(0x2F, 0x5D, 0x8A);

// A pistol-grip reader in a box of 100 x 100 units: head to the left, grip below.
void DrawGun(QPainter& p, bool cord, bool waves)
{
    QPainterPath head;
    head.addRoundedRect(QRectF(18, 22, 62, 22), 8, 8);
    QPainterPath grip;
    grip.moveTo(54, 40);
    grip.lineTo(74, 40);
    grip.lineTo(80, 84);
    grip.quadTo(80, 90, 72, 90);
    grip.lineTo(66, 90);
    grip.quadTo(60, 90, 60, 84);
    grip.closeSubpath();
    p.setPen(QPen(kBody.darker(130), 1.5));
    p.setBrush(kBody);
    // Grip and head are merged into one path so the outline shows no seam where they overlap: the
    // grip starts at y 40, inside the head's 22 to 44.
    p.drawPath(grip.united(head));
    p.setBrush(kBodyLight);
    p.drawRoundedRect(QRectF(26, 26, 24, 6), 3, 3); // window over the keys
    p.setBrush(kBeam);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(14, 26, 4, 14)); // scan window
    p.setPen(QPen(kBeam, 1.2, Qt::DashLine));
    // Two dashed lines fan out to the left from the ends of the scan window.
    p.drawLine(QPointF(14, 28), QPointF(2, 20));
    p.drawLine(QPointF(14, 38), QPointF(2, 46));
    p.setPen(QPen(kBody.darker(130), 2));
    p.drawLine(QPointF(48, 44), QPointF(52, 56)); // trigger
    if (cord) {
        QPainterPath wire;
        wire.moveTo(70, 90);
        wire.cubicTo(70, 100, 90, 96, 92, 80);
        p.setBrush(Qt::NoBrush);
        p.drawPath(wire);
    }
    if (waves) {
        p.setPen(QPen(kBase, 2));
        p.setBrush(Qt::NoBrush);
        // Three quarter-circle arcs of radius 6, 10 and 14 around (86, 14). Qt arc angles are in
        // sixteenths of a degree, so 90 * 16 is a quarter turn.
        for (int r = 6; r <= 14; r += 4)
            p.drawArc(QRectF(86 - r, 14 - r, 2 * r, 2 * r), 0, 90 * 16);
    }
}

void DrawCradle(QPainter& p)
{
    // save and restore keep the shrink local to the reader, so the base is drawn in the full
    // 100-unit box. Scaled by 0.8 and shifted by (8, -6), the head's left edge at 18 lands at 8 +
    // 14.4 = 22.4.
    p.save();
    p.translate(8, -6);
    p.scale(0.8, 0.8);
    DrawGun(p, false, false);
    p.restore();
    QPainterPath base;
    base.moveTo(10, 92);
    base.lineTo(90, 92);
    base.lineTo(82, 66);
    base.lineTo(18, 66);
    base.closeSubpath();
    p.setPen(QPen(kBase.darker(130), 1.5));
    p.setBrush(kBase);
    p.drawPath(base);
    p.setBrush(QColor(0x7C, 0xD0, 0x5A));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(24, 82), 3, 3); // power lamp
}

void DrawDatabase(QPainter& p, const QRectF& box)
{
    // Each disc is a fifth of the box height. For a 46-high box, lid is 9.2, each of the three
    // drums is offset by 1.4 lids (12.88), and each drum is 46 - 25.76 = 20.24 high.
    const qreal lid = box.height() / 5;
    p.setPen(QPen(kBase.darker(130), 1.5));
    p.setBrush(kBase.lighter(140));
    // Layers are drawn from the bottom one up, so each higher drum paints over the one beneath and
    // the top ellipse stays whole.
    for (int layer = 2; layer >= 0; --layer) {
        const QRectF ring(box.left(), box.top() + layer * lid * 1.4, box.width(), box.height() - 2 * lid * 1.4);
        QPainterPath drum;
        drum.moveTo(ring.left(), ring.top() + lid / 2);
        drum.lineTo(ring.left(), ring.bottom() - lid / 2);
        drum.arcTo(QRectF(ring.left(), ring.bottom() - lid, ring.width(), lid), 180, 180);
        drum.lineTo(ring.right(), ring.top() + lid / 2);
        drum.arcTo(QRectF(ring.left(), ring.top(), ring.width(), lid), 0, -180);
        p.drawPath(drum);
        p.drawEllipse(QRectF(ring.left(), ring.top(), ring.width(), lid));
    }
}

void DrawWelcome(QPainter& p)
{
    DrawDatabase(p, QRectF(52, 46, 40, 46));
    p.save();
    p.translate(-2, -8);
    p.scale(0.7, 0.7);
    DrawGun(p, true, false);
    p.restore();
}

} // namespace

QPixmap Picture(wizardflow::Picture picture, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    // None gives the empty transparent pixmap without creating a painter.
    if (picture == wizardflow::Picture::None)
        return pixmap;
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // All drawing uses a 100 x 100 box, so at size 48 one unit is 0.48 pixels.
    p.scale(size / 100.0, size / 100.0);
    switch (picture) {
    case wizardflow::Picture::Welcome:
        DrawWelcome(p);
        break;
    case wizardflow::Picture::Cradle:
        DrawCradle(p);
        break;
    case wizardflow::Picture::Gun:
        DrawGun(p, false, true);
        break;
    case wizardflow::Picture::Reader:
        DrawGun(p, true, false);
        break;
    case wizardflow::Picture::None:
        break;
    }
    return pixmap;
}

QPixmap HeldIcon(bool held, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // HeldIcon's box is 16 units, so at size 32 each unit is two pixels.
    p.scale(size / 16.0, size / 16.0);
    p.setPen(Qt::NoPen);
    p.setBrush(held ? QColor(0x2E, 0x9E, 0x44) : QColor(0xD0, 0x32, 0x32));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (held) {
        p.drawPolyline(QPolygonF({QPointF(4, 8.5), QPointF(7, 11.5), QPointF(12, 5)}));
    } else {
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
    }
    return pixmap;
}

QIcon ProgramIcon()
{
    QIcon icon;
    // QIcon picks, from the added sizes, the pixmap closest to the size asked for.
    for (const int size : {16, 32, 48})
        icon.addPixmap(Picture(wizardflow::Picture::Welcome, size));
    return icon;
}

} // namespace wizardpictures

#include "ui/qt/DrawnIcon.h"

#include "ui/qt/ThemeIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ui::qt {

namespace {

using Painter = void (*)(QPainter&, qreal side);

// A green module with gold contacts and three black chips.
void PaintMemory(QPainter& p, qreal s)
{
    const QRectF board(s * 0.06, s * 0.22, s * 0.88, s * 0.5);
    p.setPen(QPen(QColor(0x1b, 0x5e, 0x20), s / 24.0));
    p.setBrush(QColor(0x43, 0xa0, 0x47));
    p.drawRoundedRect(board, s / 24.0, s / 24.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x26, 0x26, 0x26));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(s * (0.13 + i * 0.27), s * 0.29, s * 0.2, s * 0.27));
    p.setBrush(QColor(0xd4, 0xa0, 0x17));
    for (int i = 0; i < 7; ++i)
        p.drawRect(QRectF(s * (0.1 + i * 0.117), s * 0.74, s * 0.07, s * 0.14));
}

// A rectangle with its edges moved to the nearest whole pixels (at least one pixel across), so
// it fills whole pixels at any size: at 16 pixels a fraction of a pixel comes out as a blur.
QRectF Snapped(const QRectF& r)
{
    const qreal left = std::round(r.left());
    const qreal top = std::round(r.top());
    return {left, top, std::max<qreal>(1, std::round(r.right()) - left), std::max<qreal>(1, std::round(r.bottom()) - top)};
}

// A rectangle in a box's own measure (0 to 1 across and down), on whole pixels.
QRectF In(const QRectF& box, qreal x, qreal y, qreal w, qreal h)
{
    return Snapped(QRectF(box.x() + box.width() * x, box.y() + box.height() * y, box.width() * w, box.height() * h));
}

// A frame of whole pixels around a filled inside: a pen's line would straddle the pixel edges.
void Framed(QPainter& p, const QRectF& outer, qreal line, const QColor& frame, const QColor& fill, qreal radius)
{
    const qreal width = std::max<qreal>(1, std::round(line));
    p.setPen(Qt::NoPen);
    p.setBrush(frame);
    p.drawRoundedRect(outer, radius, radius);
    p.setBrush(fill);
    p.drawRoundedRect(outer.adjusted(width, width, -width, -width), std::max<qreal>(0, radius - width),
                      std::max<qreal>(0, radius - width));
}

// Bars of a bar code on a white label. The bars are laid on a grid of 16 across the picture,
// so at 16 pixels each is whole pixels wide.
void PaintBarcode(QPainter& p, qreal s)
{
    const qreal unit = s / 16.0;
    Framed(p, Snapped(QRectF(unit, unit * 3, unit * 14, unit * 10)), s / 16.0, QColor(0x55, 0x55, 0x55), Qt::white,
           s / 16.0);
    p.setBrush(Qt::black);
    static constexpr int kBars[][2] = {{3, 1}, {5, 2}, {8, 1}, {10, 1}, {12, 1}};
    for (const auto& bar : kBars)
        p.drawRect(Snapped(QRectF(unit * bar[0], unit * 4.5, unit * bar[1], unit * 7)));
}

// The bar code with the reader's red scan line across it: reading.
void PaintReading(QPainter& p, qreal s)
{
    PaintBarcode(p, s);
    const qreal unit = s / 16.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xef, 0x29, 0x29, 0x60));
    p.drawRect(Snapped(QRectF(0, unit * 6, s, unit * 4)));
    p.setBrush(QColor(0xcc, 0x00, 0x00));
    p.drawRect(Snapped(QRectF(0, unit * 7, s, unit * 2)));
}

// A hand-held reader in a box: a dark head with its red window at the front, the handle
// slanting back and a yellow trigger.
void PaintReaderIn(QPainter& p, const QRectF& box)
{
    QPainterPath handle;
    const auto at = [&](qreal x, qreal y) { return QPointF(std::round(box.x() + box.width() * x), std::round(box.y() + box.height() * y)); };
    handle.moveTo(at(0.46, 0.44));
    handle.lineTo(at(0.76, 0.44));
    handle.lineTo(at(0.92, 0.94));
    handle.lineTo(at(0.62, 0.94));
    handle.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x55, 0x57, 0x53));
    p.drawPath(handle);
    Framed(p, In(box, 0.1, 0.16, 0.84, 0.34), box.width() / 24.0, QColor(0x1c, 0x1c, 0x1c), QColor(0x2e, 0x34, 0x36),
           box.width() / 10.0);
    p.setBrush(QColor(0xef, 0x29, 0x29));
    p.drawRect(In(box, 0.04, 0.22, 0.1, 0.22));
    p.setBrush(QColor(0xed, 0xd4, 0x00));
    p.drawRect(In(box, 0.4, 0.5, 0.09, 0.16));
}

void PaintReader(QPainter& p, qreal s)
{
    PaintReaderIn(p, QRectF(0, 0, s, s));
}

// The reader standing in its base, whose antenna and light say it carries the reader's link.
void PaintReaderStation(QPainter& p, qreal s)
{
    PaintReaderIn(p, QRectF(s * 0.02, 0, s * 0.72, s * 0.72));
    Framed(p, Snapped(QRectF(s * 0.04, s * 0.62, s * 0.92, s * 0.32)), s / 24.0, QColor(0x20, 0x4a, 0x87),
           QColor(0x34, 0x65, 0xa4), s / 12.0);
    p.setBrush(QColor(0x2e, 0x34, 0x36));
    p.drawRect(Snapped(QRectF(s * 0.86 - s / 24.0, s * 0.08, s / 12.0, s * 0.54)));
    p.setBrush(QColor(0x73, 0xd2, 0x16));
    const QRectF light = Snapped(QRectF(s * 0.13, s * 0.71, s * 0.14, s * 0.14));
    if (light.width() < 4)
        p.drawRect(light);
    else
        p.drawEllipse(light);
}

// A sheet of rows, one of them marked in colour.
void PaintRows(QPainter& p, qreal s, const QColor& mark)
{
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), s / 24.0));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.1, s * 0.08, s * 0.8, s * 0.84));
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    p.drawRect(QRectF(s * 0.14, s * 0.42, s * 0.72, s * 0.18));
    p.setBrush(QColor(0x90, 0x90, 0x90));
    for (const double y : {0.2, 0.3, 0.49, 0.7, 0.8})
        p.drawRect(QRectF(s * 0.2, s * y, s * 0.6, s * 0.045));
}

void PaintRowsChanged(QPainter& p, qreal s)
{
    PaintRows(p, s, QColor(0x72, 0x9f, 0xcf));
    // A pencil over the marked row: this value was edited.
    p.save();
    p.translate(s * 0.62, s * 0.62);
    p.rotate(-45);
    p.setPen(QPen(QColor(0x5c, 0x35, 0x66), s / 32.0));
    p.setBrush(QColor(0xf5, 0x79, 0x00));
    p.drawRect(QRectF(-s * 0.05, -s * 0.3, s * 0.1, s * 0.38));
    QPainterPath tip;
    tip.moveTo(-s * 0.05, s * 0.08);
    tip.lineTo(s * 0.05, s * 0.08);
    tip.lineTo(0, s * 0.2);
    tip.closeSubpath();
    p.setBrush(QColor(0xe9, 0xb9, 0x6e));
    p.drawPath(tip);
    p.restore();
}

void PaintRowsDefault(QPainter& p, qreal s)
{
    PaintRows(p, s, QColor(0x8a, 0xe2, 0x34));
    // A tick: the value the reader comes with.
    p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), s / 9.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(s * 0.52, s * 0.74);
    tick.lineTo(s * 0.66, s * 0.88);
    tick.lineTo(s * 0.92, s * 0.58);
    p.drawPath(tick);
}

// The firmware picture of the theme, with the network picture over its corner.
void PaintFirmwareRemote(QPainter& p, qreal s)
{
    const int side = qRound(s);
    const QIcon firmware = ThemeIcon("application-x-firmware");
    if (!firmware.isNull())
        p.drawPixmap(QRectF(0, 0, s * 0.8, s * 0.8), firmware.pixmap(side), QRectF(0, 0, side, side));
    else
        PaintMemory(p, s * 0.8);
    const QIcon network = ThemeIcon("network-workgroup");
    if (!network.isNull()) {
        const int small = qRound(s * 0.6);
        p.drawPixmap(QPointF(s - small, s - small), network.pixmap(small));
    }
}

struct Drawing {
    const char* name;
    Painter paint;
};

constexpr Drawing kDrawings[] = {
    {"quendrix-memory", &PaintMemory},
    {"quendrix-barcode", &PaintBarcode},
    {"quendrix-reading", &PaintReading},
    {"quendrix-reader", &PaintReader},
    {"quendrix-reader-station", &PaintReaderStation},
    {"quendrix-rows-changed", &PaintRowsChanged},
    {"quendrix-rows-default", &PaintRowsDefault},
    {"quendrix-firmware-remote", &PaintFirmwareRemote},
};

} // namespace

QIcon DrawnIcon(const char* name)
{
    if (!name)
        return {};
    for (const Drawing& drawing : kDrawings) {
        if (std::strcmp(drawing.name, name) != 0)
            continue;
        QIcon icon;
        for (const int side : {16, 22, 24, 32, 48}) {
            QPixmap pixmap(side, side);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            drawing.paint(painter, side);
            painter.end();
            icon.addPixmap(pixmap);
        }
        return icon;
    }
    return {};
}

} // namespace ui::qt

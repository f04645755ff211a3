/*
 * Sizes, places and paints the help balloon. Show measures the lines at both line heights with
 * ComputeSize and lets Place choose the rectangle and line height inside the owner. It then stores
 * that height, sets the geometry and raises the balloon above its siblings; paintEvent draws each
 * line at the stored height. Attach and SetLines must come before Show: once shown, the balloon is
 * not placed again until Show(false) has hidden it.
 */
#include "ui/qt/BalloonTip.h"

#include <QFontMetrics>
#include <QPainter>

namespace ui::qt {

namespace {

constexpr int kTextLeft = 8;
constexpr int kTextTop = 5;
constexpr int kBelowTarget = 15; // below the target's middle
const QColor kFill(138, 185, 255);

} // namespace

CBalloonTip::CBalloonTip()
{
    // Clicks and hovering pass through to the owner's widgets underneath the balloon.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void CBalloonTip::Attach(QWidget* owner, QWidget* target)
{
    owner_ = owner;
    target_ = target;
    setParent(owner);
    hide();
}

void CBalloonTip::SetLines(const QStringList& lines)
{
    lines_ = lines;
}

QFont CBalloonTip::FontAt(int lineHeight) const
{
    QFont font(QStringLiteral("Verdana"));
    // The line height is the font's cell height; its characters are smaller.
    font.setPixelSize(lineHeight - 3);
    font.setWeight(QFont::Normal);
    return font;
}

QSize CBalloonTip::ComputeSize(int lineHeight) const
{
    // Measured, not counted: a character's width depends on the font found here.
    const QFontMetrics metrics(FontAt(lineHeight));
    int longest = 0;
    for (const QString& line : lines_)
        longest = std::max(longest, metrics.horizontalAdvance(line));
    const int count = static_cast<int>(lines_.size());
    // Each line advances lineHeight - 1 pixels and 12 more are added for the margins. For example,
    // two lines at height 14 give 2 * 13 + 12 = 38.
    return QSize(longest + 2 * kTextLeft, count * (lineHeight - 1) + 12);
}

BalloonPlace CBalloonTip::Place(const QRect& owner, const QRect& target, QSize size, QSize smallSize)
{
    // Edges as Win32 keeps them: right and bottom exclusive.
    const int ownerLeft = owner.left(), ownerTop = owner.top();
    const int ownerRight = owner.left() + owner.width(), ownerBottom = owner.top() + owner.height();
    const int targetTop = target.top(), targetBottom = target.top() + target.height();
    const int targetLeft = target.left(), targetRight = target.left() + target.width();

    BalloonPlace place{{}, kLineHeight};
    // The middle rounds toward the bottom: top 10 and bottom 25 give 25 - 15 / 2 = 18.
    const int middle = targetBottom - (targetBottom - targetTop) / 2;
    int top = 0, bottom = 0;
    // The balloon goes 15 pixels below the middle, so that is what must fit.
    if (ownerBottom < middle + kBelowTarget + size.height()) {
        // The smaller size is used only when even the owner's full height is less than the
        // balloon. Otherwise the normal size is kept and pushed up against the bottom.
        if (ownerBottom - ownerTop < size.height()) {
            place.lineHeight = kSmallLineHeight;
            size = smallSize;
        }
        // One pixel inside the exclusive bottom edge.
        bottom = ownerBottom - 1;
        top = bottom - size.height();
    } else {
        top = middle + kBelowTarget;
        bottom = top + size.height();
    }
    const int centre = (targetLeft + targetRight) / 2;
    int left = 0;
    if (ownerRight < centre + size.width())
        left = ownerLeft < centre - size.width() ? centre - size.width() : ownerLeft + 1;
    else
        left = centre;
    place.rect = QRect(left, top, size.width(), bottom - top);
    return place;
}

void CBalloonTip::Show(bool visible)
{
    if (!visible) {
        shown_ = false;
        hide();
        return;
    }
    if (shown_)
        return;
    shown_ = true;
    if (!owner_ || !target_)
        return;
    const QRect target(target_->mapTo(owner_, QPoint(0, 0)), target_->size());
    const BalloonPlace place =
        Place(owner_->rect(), target, ComputeSize(kLineHeight), ComputeSize(kSmallLineHeight));
    lineHeight_ = place.lineHeight;
    setGeometry(place.rect);
    show();
    raise();
}

void CBalloonTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kFill);
    painter.setPen(Qt::black);
    painter.setFont(FontAt(lineHeight_));
    int y = kTextTop;
    for (const QString& line : lines_) {
        painter.drawText(QRect(kTextLeft, y, width() - kTextLeft, lineHeight_), Qt::AlignLeft | Qt::AlignTop, line);
        // Lines step by one pixel less than their height, the same step that ComputeSize counts.
        y += lineHeight_ - 1;
    }
}

} // namespace ui::qt

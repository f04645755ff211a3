/*
 * Measures the old and new fonts and scales the window's size and each direct child's rectangle by
 * the width and height ratios, then applies the new font.
 */
#include "ui/qt/ScaleDialogFont.h"

#include "ui/qt/BalloonTip.h"
#include "ui/qt/HoverFrame.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QWidget>

namespace ui::qt {

namespace {

struct Measure {
    int width, height;
};

Measure MeasureFont(const QFont& font)
{
    const QFontMetrics metrics(font);
    // Floors of 1 keep Scale from dividing by zero.
    return {std::max(1, metrics.averageCharWidth()), std::max(1, metrics.height() + metrics.leading())};
}

int Scale(int value, int to, int from)
{
    // Widened to 64 bits so value * to cannot overflow. For example, 300 at character widths 6 to
    // 8 gives 400.
    return static_cast<int>(static_cast<long long>(value) * to / from);
}

} // namespace

void ScaleDialogFont(QWidget* window, const QFont& font, int mode)
{
    const Measure from = MeasureFont(window->font());
    const Measure to = MeasureFont(font);

    if (mode == 0 || mode == 1) {
        const QSize old = window->size();
        const QSize grown(Scale(old.width(), to.width, from.width), Scale(old.height(), to.height, from.height));
        // A fixed-size window clamps resize, so its fixed size is changed instead.
        const bool fixed = window->minimumSize() == window->maximumSize();
        if (fixed)
            window->setFixedSize(grown);
        else
            window->resize(grown);
        if (mode == 0)
            window->move(window->pos() - QPoint((grown.width() - old.width()) / 2, (grown.height() - old.height()) / 2));
    }

    window->setFont(font);
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Hover frames follow their controls; a balloon is placed when it shows.
        if (child->isWindow() || qobject_cast<HoverFrame*>(child) || qobject_cast<CBalloonTip*>(child))
            continue;
        child->setFont(font);
        const QRect r = child->geometry();
        const int left = Scale(r.left(), to.width, from.width);
        // Both edges are scaled rather than the width, so neighbouring children that touched still
        // touch after rounding.
        const int right = Scale(r.left() + r.width(), to.width, from.width);
        const int top = Scale(r.top(), to.height, from.height);
        int bottom = Scale(r.top() + r.height(), to.height, from.height);
        if (qobject_cast<QComboBox*>(child))
            bottom = top + child->sizeHint().height();
        child->setGeometry(QRect(left, top, right - left, bottom - top));
    }
}

} // namespace ui::qt

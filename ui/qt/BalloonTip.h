#pragma once

#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

namespace ui::qt {

// Where a balloon goes and at which line height.
struct BalloonPlace {
    QRect rect;
    int lineHeight;
};

// The help balloon of a hint label: a light-blue rectangle with its lines of
// text, painted over the owner (the label's dialog) beside the label. Win32
// paints it straight onto the owner; here it is a child of the owner that
// lets the mouse through.
class CBalloonTip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLineHeight = 14;
    static constexpr int kSmallLineHeight = 12;

    CBalloonTip();

    // Owner: the window painted on; target: the label the balloon explains.
    void Attach(QWidget* owner, QWidget* target);
    void SetLines(const QStringList& lines);
    const QStringList& Lines() const { return lines_; }

    void Show(bool visible);
    bool IsShown() const { return shown_; }
    void SetLineHeight(int height) { lineHeight_ = height; }
    int LineHeight() const { return lineHeight_; }

    // The balloon's size at a line height: the lines as measured at the
    // balloon's font, 8 pixels each side, 5 above and 7 below.
    QSize ComputeSize(int lineHeight) const;

    // Beside the target (owner client coordinates): below the target's middle
    // when it fits, else against the owner's bottom (at the small line height
    // when the owner is lower than the balloon); right of the target's centre
    // when it fits, else ending at the centre, else from the owner's left edge.
    static BalloonPlace Place(const QRect& owner, const QRect& target, QSize size, QSize smallSize);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont FontAt(int lineHeight) const;

    QPointer<QWidget> owner_;
    QPointer<QWidget> target_;
    QStringList lines_;
    bool shown_ = false;
    int lineHeight_ = kLineHeight;
};

} // namespace ui::qt

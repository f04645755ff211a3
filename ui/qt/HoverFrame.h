#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class QPainter;
class QPalette;

namespace ui::qt {

// The system colours the hover frames are drawn in, read from the palette on
// construction and on every palette change.
struct HoverColours {
    QColor highlight, shadow, darkShadow, face;
    static HoverColours FromPalette(const QPalette& palette);
};

// Win32's 3-D rectangle: top and left edges in one colour, right and bottom
// in the other, one pixel wide, inside r.
void Draw3dRect(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight);

// The hot frame of a flat control while the mouse is over it
// (base of CHoverButton and CHoverEdit). Win32 draws these rings on the
// parent's clipping, partly outside the control; here a transparent widget
// lying just above the control, a few pixels larger, paints them. It follows
// the control's place, visibility and enabled state and lets the mouse
// through. With flat off it paints nothing: the control keeps its own look.
class HoverFrame : public QWidget {
    Q_OBJECT
public:
    // Pixels the frame may paint around the control.
    static constexpr int kMargin = 4;

    explicit HoverFrame(QWidget* target);

    void SetFlat(bool flat);
    bool IsFlat() const { return flat_; }
    bool IsHot() const { return hot_; }
    QWidget* Target() const { return target_; }
    const HoverColours& Colours() const { return colours_; }

protected:
    // The control's client rectangle in its own coordinates.
    virtual QRect ClientRect() const;
    // Whether the frame is hot now (mouse over the control, or focus).
    virtual bool WantsHot() const { return mouseOver_; }
    // Draws state 1 (hot) or 2 (normal) around the control's client
    // rectangle, given in frame coordinates.
    virtual void DrawFrame(QPainter& painter, const QRect& client, int state) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void Update();

    bool mouseOver_ = false;

private:
    void Follow();

    QPointer<QWidget> target_;
    HoverColours colours_;
    bool flat_ = true;
    bool hot_ = false;
};

// A push button (or check box) with the blue hot frame while the mouse is
// over it; a disabled button shows only a highlight ring, a disabled check box
// nothing.
class CHoverButton final : public HoverFrame {
    Q_OBJECT
public:
    explicit CHoverButton(QWidget* button) : HoverFrame(button) {}

    // Paints the button's frame in state 1 (hot) or 2 (normal).
    static void Paint(QPainter& painter, const QRect& client, int state, const HoverColours& colours, bool enabled);

protected:
    void DrawFrame(QPainter& painter, const QRect& client, int state) override;
};

// An edit with a sunken hot frame while the mouse is over it or while it has
// the focus.
class CHoverEdit final : public HoverFrame {
    Q_OBJECT
public:
    explicit CHoverEdit(QWidget* edit) : HoverFrame(edit) {}

    static void Paint(QPainter& painter, const QRect& client, int state, const HoverColours& colours, bool enabled);

protected:
    QRect ClientRect() const override;
    bool WantsHot() const override;
    void DrawFrame(QPainter& painter, const QRect& client, int state) override;
};

} // namespace ui::qt

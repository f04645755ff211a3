/*
 * Paints Win32-style hover frames for flat controls on a transparent widget that sits beside the
 * control under the same parent. HoverFrame watches the control through an event filter. Each
 * relevant event runs Update, which recomputes the hot state, moves the frame over the control's
 * geometry grown by kMargin, and schedules a repaint. paintEvent shifts the subclass's client
 * rectangle into frame coordinates and passes it to DrawFrame. Each subclass's DrawFrame calls its
 * static Paint, which layers rectangles with Draw3dRect and FrameRoundRect; later fills cover
 * earlier ones pixel for pixel.
 */
#include "ui/qt/HoverFrame.h"

#include <QCheckBox>
#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>

namespace ui::qt {

namespace {

// Win32's FrameRgn of a round-rectangle region with a 2 x 2 corner ellipse:
// a one-pixel outline whose corner pixels stay out.
void FrameRoundRect(QPainter& painter, const QRect& r, const QColor& colour)
{
    // Smaller rectangles have no edge pixels left once the corners are dropped. For a 10 x 10
    // rectangle, the top edge covers x = left+1 to left+8.
    if (r.width() < 3 || r.height() < 3)
        return;
    painter.fillRect(QRect(r.left() + 1, r.top(), r.width() - 2, 1), colour);
    painter.fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 2, 1), colour);
    painter.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), colour);
    painter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), colour);
}

// Steps shared by both frames. Win32 paints the client rectangle's edge and
// four rings around it in the face colour to wipe an earlier frame; Qt
// repaints what lies beneath the frame widget, so only what shows is drawn:
// the ring of a disabled control in the highlight colour and, when hot, the
// 3-D rectangle on the client rectangle. The control keeps its own border.
void DrawRings(QPainter& painter, const QRect& client, int state, const HoverColours& colours, bool enabled)
{
    if (!enabled) {
        // The ring lies one pixel outside the client rectangle, and a disabled control gets
        // nothing else.
        Draw3dRect(painter, client.adjusted(-1, -1, 1, 1), colours.highlight, colours.highlight);
        return;
    }
    // Shadow at top-left and highlight at bottom-right gives a sunken edge; a normal (state 2)
    // enabled control gets nothing here.
    if (state == 1)
        Draw3dRect(painter, client, colours.shadow, colours.highlight);
}

} // namespace

HoverColours HoverColours::FromPalette(const QPalette& palette)
{
    // The brace order follows the struct: Light, Mid, Shadow and Button become highlight, shadow,
    // darkShadow and face.
    return {palette.color(QPalette::Light), palette.color(QPalette::Mid), palette.color(QPalette::Shadow),
            palette.color(QPalette::Button)};
}

void Draw3dRect(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    const int x = r.x(), y = r.y(), cx = r.width(), cy = r.height();
    // For r = (0,0,10,10), the top and left runs stop one short at x 0..8 and y 0..8. The right
    // and bottom runs fill all ten pixels, so the top-right and bottom-left corners take the
    // bottom-right colour.
    painter.fillRect(QRect(x, y, cx - 1, 1), topLeft);
    painter.fillRect(QRect(x, y, 1, cy - 1), topLeft);
    painter.fillRect(QRect(x + cx - 1, y, 1, cy), bottomRight);
    painter.fillRect(QRect(x, y + cy - 1, cx, 1), bottomRight);
}

// A sibling of the control, so its geometry uses the same parent coordinates as the control's.
HoverFrame::HoverFrame(QWidget* target) : QWidget(target->parentWidget()), target_(target)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    colours_ = HoverColours::FromPalette(target->palette());
    target->installEventFilter(this);
    Follow();
}

void HoverFrame::SetFlat(bool flat)
{
    flat_ = flat;
    Update();
}

QRect HoverFrame::ClientRect() const
{
    return target_ ? target_->rect() : QRect();
}

void HoverFrame::Follow()
{
    if (!target_)
        return;
    // With kMargin 4, a 100 x 20 control gets a 108 x 28 frame starting 4 pixels up and left.
    setGeometry(target_->geometry().adjusted(-kMargin, -kMargin, kMargin, kMargin));
    // Raising it puts it above the control, which it would otherwise sit beneath. Mouse events
    // still pass through because of the transparent attribute.
    setVisible(flat_ && !target_->isHidden());
    if (isVisible())
        raise();
}

void HoverFrame::Update()
{
    // Hot requires flat on, a live and enabled control, and the subclass's condition.
    hot_ = flat_ && target_ && target_->isEnabled() && WantsHot();
    Follow();
    update();
}

bool HoverFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == target_) {
        switch (event->type()) {
        case QEvent::Enter:
            mouseOver_ = true;
            Update();
            break;
        case QEvent::Leave:
            mouseOver_ = false;
            Update();
            break;
        case QEvent::PaletteChange:
            colours_ = HoverColours::FromPalette(target_->palette());
            Update();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::EnabledChange:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            Update();
            break;
        default:
            break;
        }
    }
    // The base filter is returned rather than true, so the control still receives every event it
    // watched.
    return QWidget::eventFilter(watched, event);
}

void HoverFrame::paintEvent(QPaintEvent*)
{
    if (!flat_ || !target_)
        return;
    QPainter painter(this);
    // ClientRect is in the control's coordinates; adding kMargin maps it into this widget.
    DrawFrame(painter, ClientRect().translated(kMargin, kMargin), hot_ ? 1 : 2);
}

void CHoverButton::Paint(QPainter& painter, const QRect& client, int state,
                         const HoverColours& colours, bool enabled)
{
    DrawRings(painter, client, state, colours, enabled);
    if (!enabled || state != 1)
        return;
    // Face colour over the client edge first; the rectangles after it paint over it outward.
    Draw3dRect(painter, client, colours.face, colours.face);
    Draw3dRect(painter, client.adjusted(-1, -1, 1, 1), colours.highlight, colours.shadow);
    // The three outlines lie 2, 1 and 0 pixels outside the client rectangle, darkest outermost.
    // They overwrite the rectangles drawn before, except at the corner pixels FrameRoundRect
    // skips.
    const QRect r = client.adjusted(-2, -2, 2, 2);
    FrameRoundRect(painter, r, QColor(89, 118, 217));
    FrameRoundRect(painter, r.adjusted(1, 1, -1, -1), QColor(139, 159, 228));
    FrameRoundRect(painter, r.adjusted(2, 2, -2, -2), QColor(170, 185, 236));
}

void CHoverButton::DrawFrame(QPainter& painter, const QRect& client, int state)
{
    const bool enabled = Target() && Target()->isEnabled();
    // Around a check box's text the disabled ring reads as a frame to act on.
    if (!enabled && qobject_cast<QCheckBox*>(Target()))
        return;
    Paint(painter, client, state, Colours(), enabled);
}

QRect CHoverEdit::ClientRect() const
{
    if (!Target())
        return {};
    // The client rectangle sits inside the style's frame. With a frame width of 2, a 100 x 20 edit
    // gives (2,2,96,16), which becomes (6,6,96,16) in frame coordinates.
    const int frame = Target()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, Target());
    return Target()->rect().adjusted(frame, frame, -frame, -frame);
}

bool CHoverEdit::WantsHot() const
{
    // Focus counts too; the filter's FocusIn and FocusOut cases run Update so this is read again.
    return mouseOver_ || (Target() && Target()->hasFocus());
}

void CHoverEdit::Paint(QPainter& painter, const QRect& client, int state,
                       const HoverColours& colours, bool enabled)
{
    DrawRings(painter, client, state, colours, enabled);
    if (!enabled || state != 1)
        return;
    Draw3dRect(painter, client, colours.face, colours.face);
    // One pixel outside the client rectangle, so it draws on the inner line of the edit's own
    // border.
    Draw3dRect(painter, client.adjusted(-1, -1, 1, 1), colours.shadow, colours.highlight);
}

void CHoverEdit::DrawFrame(QPainter& painter, const QRect& client, int state)
{
    Paint(painter, client, state, Colours(), Target() && Target()->isEnabled());
}

} // namespace ui::qt

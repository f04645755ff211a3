/*
 * Turns a label into a hint that reacts to the mouse through an event filter on the label. Enter,
 * move, leave and click events switch the hot state, which swaps the label's font and palette.
 * They also restart or cancel a delayed timer whose callback shows the balloon. Call SetHoverFont
 * before the first hover; otherwise the hover font becomes an underlined copy of the label's font.
 */
#include "ui/qt/HintLabel.h"

#include "ui/qt/QtWindowTimer.h"

#include <QEvent>
#include <QLabel>

namespace ui::qt {

// Parented to the label, so it is deleted with it. Mouse tracking makes MouseMove arrive without a
// pressed button, which the rest delay depends on.
CHintLabel::CHintLabel(QLabel* label)
    : QObject(label), label_(label), ownTimer_(new QtWindowTimer(this)), timer_(ownTimer_)
{
    label->setMouseTracking(true);
    label->setCursor(Qt::WhatsThisCursor);
    label->installEventFilter(this);
}

CHintLabel::~CHintLabel()
{
    // A pending balloon callback captures this, so it is cancelled here.
    timer_->Kill(kBalloonTimer);
}

void CHintLabel::SetHoverFont(const QFont& font, const QColor& colour)
{
    // Clearing the pending flag keeps EnsureFonts from replacing the given hover font later.
    normalFont_ = label_->font();
    hoverFont_ = font;
    hoverColour_ = colour;
    fontsPending_ = false;
}

void CHintLabel::SetHintLines(const QStringList& lines)
{
    // Made once on the first call and attached to the label's parent; later calls only replace the
    // lines.
    if (!balloon_) {
        balloon_ = new CBalloonTip;
        balloon_->Attach(label_->parentWidget(), label_);
    }
    balloon_->SetLines(lines);
}

void CHintLabel::SetTimer(IWindowTimer& timer)
{
    // The old timer is stopped first, so nothing fires from it after the switch.
    timer_->Kill(kBalloonTimer);
    timer_ = &timer;
}

void CHintLabel::EnsureFonts()
{
    if (!fontsPending_)
        return;
    normalFont_ = label_->font();
    hoverFont_ = normalFont_;
    hoverFont_.setUnderline(true);
    fontsPending_ = false;
}

void CHintLabel::SetHot(bool hot)
{
    // The early return matters: a second hot call would otherwise save the hover palette as the
    // normal one.
    if (hot == hot_)
        return;
    hot_ = hot;
    EnsureFonts();
    if (hot) {
        normalPalette_ = label_->palette();
        label_->setFont(hoverFont_);
        if (hoverColour_.isValid()) {
            QPalette palette = normalPalette_;
            palette.setColor(QPalette::WindowText, hoverColour_);
            label_->setPalette(palette);
        }
    } else {
        label_->setFont(normalFont_);
        label_->setPalette(normalPalette_);
    }
}

void CHintLabel::Enter()
{
    SetHot(true);
    Moved();
}

void CHintLabel::Moved()
{
    if (!hot_)
        SetHot(true);
    // Every move starts the second again: the balloon waits for the mouse to rest.
    timer_->Start(kBalloonTimer, kBalloonDelayMs, [this] {
        timer_->Kill(kBalloonTimer);
        ShowBalloon();
    });
}

void CHintLabel::Leave()
{
    timer_->Kill(kBalloonTimer);
    SetHot(false);
    // The cursor is reset only when the balloon was shown, because only ShowBalloon sets the
    // arrow.
    if (balloon_ && balloon_->IsShown()) {
        balloon_->Show(false);
        label_->setCursor(Qt::WhatsThisCursor);
    }
}

void CHintLabel::ShowBalloon()
{
    // With no hint lines there is no balloon, and the help cursor stays.
    if (!balloon_)
        return;
    balloon_->Show(true);
    label_->setCursor(Qt::ArrowCursor);
}

bool CHintLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == label_) {
        switch (event->type()) {
        case QEvent::Enter:
            Enter();
            break;
        case QEvent::MouseMove:
            Moved();
            break;
        case QEvent::Leave:
            Leave();
            break;
        // A click cancels the delay and shows the balloon at once.
        case QEvent::MouseButtonPress:
            timer_->Kill(kBalloonTimer);
            ShowBalloon();
            break;
        default:
            break;
        }
    }
    // Events are never consumed, so the label still handles them itself.
    return QObject::eventFilter(watched, event);
}

} // namespace ui::qt

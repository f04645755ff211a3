#pragma once

#include "ui/WindowTimer.h"
#include "ui/qt/BalloonTip.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QObject>
#include <QPointer>

#include <memory>

namespace ui::qt {

class QtWindowTimer;

// A label with a hint: under the mouse it takes its hover font (underlined,
// and coloured when asked) at once, and one second after the mouse last moved
// over it, or at once on a click, its balloon shows the hint lines beside it.
// Leaving the label puts back its font and erases the balloon. Until the
// balloon shows, the label's cursor is the help cursor.
class CHintLabel final : public QObject {
    Q_OBJECT
public:
    static constexpr int kBalloonTimer = 2;
    static constexpr int kBalloonDelayMs = 1000;

    explicit CHintLabel(QLabel* label);
    ~CHintLabel() override;

    // Hover font: the given one, drawn in colour when it is valid.
    void SetHoverFont(const QFont& font, const QColor& colour = QColor());
    // The balloon's lines; the balloon is attached on the first call.
    void SetHintLines(const QStringList& lines);
    // Timers the label runs on (a test's manual timers); its own by default.
    void SetTimer(IWindowTimer& timer);

    bool IsHot() const { return hot_; }
    // The balloon; null until the hint lines are set.
    const CBalloonTip* Balloon() const { return balloon_; }
    QLabel* Label() const { return label_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Enter();
    void Moved();
    void Leave();
    void ShowBalloon();
    void EnsureFonts();
    void SetHot(bool hot);

    QPointer<QLabel> label_;
    QtWindowTimer* ownTimer_;
    IWindowTimer* timer_;
    bool hot_ = false;
    bool fontsPending_ = true;
    QFont normalFont_, hoverFont_;
    QColor hoverColour_;
    QPalette normalPalette_;
    // A child of the owner, which deletes it.
    QPointer<CBalloonTip> balloon_;
};

} // namespace ui::qt

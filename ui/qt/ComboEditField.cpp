/*
 * Counts how deeply the base class's focus-out and Return/Enter handling is nested, so that
 * IsEndingEdit is true exactly while the toolkit may select the entry matching the field. Other
 * keys pass through uncounted.
 */
#include "ui/qt/ComboEditField.h"

#include <QKeyEvent>

namespace ui::qt {

namespace {

class Ending {
public:
    // A count rather than a flag, so nested endings leave it raised until the outermost one
    // returns.
    explicit Ending(int& count) : count_(count) { ++count_; }
    ~Ending() { --count_; }
    Ending(const Ending&) = delete;
    Ending& operator=(const Ending&) = delete;

private:
    int& count_;
};

} // namespace

void ComboEditField::focusOutEvent(QFocusEvent* event)
{
    const Ending ending(ending_);
    QLineEdit::focusOutEvent(event);
}

void ComboEditField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const Ending ending(ending_);
    QLineEdit::keyPressEvent(event);
}

} // namespace ui::qt

/*
 * Builds the four-field address editor from child line edits placed side by side in the frame,
 * with dot labels between them positioned by hand rather than by a layout. A validator holds each
 * field to a number from 0 to 255 of at most three characters. A textEdited handler moves focus
 * forward after three digits, and an event filter on every field handles the dot and Backspace
 * keys. Fields() reads the texts back as numbers. SetFields writes them under the quiet_ counter,
 * so textChanged raises no userChanged. LayOut runs at construction and on each resize.
 */
#include "ui/qt/IpAddressEdit.h"

#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace ui::qt {

IpAddressEdit::IpAddressEdit(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
    // fields_ has four slots, so this makes four edits and three dots, named dot1 to dot3.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        auto* field = new QLineEdit(this);
        field->setFrame(false);
        field->setAlignment(Qt::AlignCenter);
        field->setMaxLength(3);
        field->setValidator(new QIntValidator(0, 255, field));
        field->installEventFilter(this);
        // textEdited fires only for the user's typing, never for setText, so SetFields never moves
        // the focus; the last field has no next field to move to.
        connect(field, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (text.size() == 3 && i + 1 < fields_.size()) {
                fields_[i + 1]->setFocus(Qt::OtherFocusReason);
                fields_[i + 1]->selectAll();
            }
        });
        // textChanged fires for setText too, which is why quiet_ must filter it.
        connect(field, &QLineEdit::textChanged, this, [this] {
            if (quiet_ == 0)
                emit userChanged();
        });
        fields_[i] = field;
        if (i > 0) {
            auto* dot = new QLabel(QStringLiteral("."), this);
            dot->setAlignment(Qt::AlignCenter);
            // The dots are not stored: LayOut finds them again by this name.
            dot->setObjectName(QStringLiteral("dot%1").arg(i));
        }
    }
    setFocusProxy(fields_[0]);
    LayOut();
}

IpFields IpAddressEdit::Fields() const
{
    IpFields out;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        bool ok = false;
        const int value = fields_[i]->text().toInt(&ok);
        // Empty text fails toInt and reads as -1: "" gives -1, "17" gives 17.
        out.field[i] = ok && value >= 0 && value <= 255 ? value : -1;
    }
    return out;
}

void IpAddressEdit::SetFields(const IpFields& fields)
{
    // A counter rather than a flag, so nested quiet sections end correctly.
    ++quiet_;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        fields_[i]->setText(fields.field[i] < 0 ? QString() : QString::number(fields.field[i]));
    --quiet_;
}

bool IpAddressEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (watched != fields_[i])
            continue;
        const bool dot = key->text() == QStringLiteral(".");
        // A dot moves on only from a non-empty field that has a next field; in any other case it
        // is still swallowed below.
        if (dot && i + 1 < fields_.size() && !fields_[i]->text().isEmpty()) {
            fields_[i + 1]->setFocus(Qt::TabFocusReason);
            fields_[i + 1]->selectAll();
            return true;
        }
        if (dot)
            return true; // a dot is never part of a number
        // Backspace at the start of a field with no selection deletes nothing and moves to the end
        // of the previous field.
        if (key->key() == Qt::Key_Backspace && i > 0 && fields_[i]->cursorPosition() == 0 &&
            !fields_[i]->hasSelectedText()) {
            fields_[i - 1]->setFocus(Qt::BacktabFocusReason);
            fields_[i - 1]->end(false);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void IpAddressEdit::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    LayOut();
}

void IpAddressEdit::LayOut()
{
    const QRect inside = contentsRect();
    // For example, a dot advance of 3 px gives a dotWidth of 5; an inside width of 200 then gives
    // fields of (200 - 15) / 4 = 46 px, leaving 1 px unused at the right.
    const int dotWidth = fontMetrics().horizontalAdvance(QLatin1Char('.')) + 2;
    const int fieldWidth = std::max(1, (inside.width() - 3 * dotWidth) / 4);
    int x = inside.left();
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (i > 0) {
            if (auto* dot = findChild<QLabel*>(QStringLiteral("dot%1").arg(i)))
                dot->setGeometry(x, inside.top(), dotWidth, inside.height());
            x += dotWidth;
        }
        fields_[i]->setGeometry(x, inside.top(), fieldWidth, inside.height());
        x += fieldWidth;
    }
}

} // namespace ui::qt

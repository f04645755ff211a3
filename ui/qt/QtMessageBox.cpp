/*
 * Turns a MessageRequest into a QMessageBox with mapped icon, buttons, labels, default and Escape
 * button. It runs the box modally and maps the clicked Qt button back to an answer id. A request
 * whose withdrawn signal fires closes its box through a queued GUI-thread call and yields the
 * refusal answer instead. QtMessageHandler moves the call onto the GUI thread, blocking a worker
 * caller until the box is answered.
 */
#include "ui/qt/QtMessageBox.h"

#include "ui/qt/ModalScope.h"
#include "ui/qt/QtUiThread.h"
#include "ui/qt/TextCodec.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace ui::qt {

namespace {

QMessageBox::Icon IconOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int ShowMessageBox(const MessageRequest& request, QWidget* parent)
{
    // A question already withdrawn never opens a box.
    if (request.withdrawn && request.withdrawn->Fired())
        return RefusalAnswer(request.buttons);
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("ui::MessageBox"));
    box.setWindowTitle(ToQString(request.caption));
    // Plain text, so characters that look like markup show as they are.
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQString(request.text));
    if (!request.details.empty())
        box.setDetailedText(ToQString(request.details));
    box.setIcon(IconOf(request.icon));
    if (!parent)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const std::vector<int> answers = AnswersOf(request.buttons);
    QMessageBox::StandardButtons set;
    for (int answer : answers)
        set |= ButtonForAnswer(answer);
    box.setStandardButtons(set);
    for (const auto& [answer, label] : request.labels)
        if (QAbstractButton* button = box.button(ButtonForAnswer(answer)))
            button->setText(ToQString(label));
    // Also the button that has the focus, so Return on the fresh box gives this answer.
    box.setDefaultButton(ButtonForAnswer(DefaultAnswer(request)));
    const bool hasCancel = std::find(answers.begin(), answers.end(), IDCANCEL) != answers.end();
    // Escape answers Cancel, or OK in a box that has only OK, or No; else nothing.
    if (hasCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (answers.size() == 1)
        box.setEscapeButton(ButtonForAnswer(answers.front()));
    else if (std::find(answers.begin(), answers.end(), IDNO) != answers.end())
        box.setEscapeButton(QMessageBox::No);

    // A withdrawn question closes its box from the GUI thread's queue, which runs inside the
    // box's own loop.
    bool withdrawn = false;
    int listening = 0;
    if (request.withdrawn) {
        // The queued close checks this guard and does nothing once the box has been destroyed.
        QPointer<QMessageBox> open(&box);
        listening = request.withdrawn->Listen([open, &withdrawn] {
            QtUiThread().Post([open, &withdrawn] {
                if (!open)
                    return;
                withdrawn = true;
                open->done(QMessageBox::NoButton);
            });
        });
    }
    {
        ModalScope modal;
        box.exec();
    }
    if (request.withdrawn)
        request.withdrawn->Forget(listening);
    // Checking Fired again catches a withdrawal whose queued close had not run before a click
    // ended the box.
    if (withdrawn || (request.withdrawn && request.withdrawn->Fired()))
        return RefusalAnswer(request.buttons);
    // For example, a Yes/No box answered with No maps QMessageBox::No back to IDNO.
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (int answer : answers)
        if (ButtonForAnswer(answer) == clicked)
            return answer;
    // When the clicked button matches no answer, Cancel is given if offered, else the first
    // answer.
    return hasCancel ? IDCANCEL : answers.front();
}

QMessageBox::StandardButton ButtonForAnswer(int answer)
{
    switch (answer) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

int QtMessageHandler(const MessageRequest& box)
{
    int answer = IDCANCEL;
    // Runs the box inline on the GUI thread, or blocks a worker until the GUI thread has run it.
    QtUiThread().Invoke([&] { answer = ShowMessageBox(box); });
    return answer;
}

} // namespace ui::qt

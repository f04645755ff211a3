#include "ui/qt/QtMessageBox.h"

#include "ui/qt/TextCodec.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <utility>
#include <vector>

namespace ui::qt {

namespace {

using Pair = std::pair<QMessageBox::StandardButton, int>;

std::vector<Pair> ButtonsOf(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return {{QMessageBox::Ok, IDOK}};
    case MsgButtons::OkCancel:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MsgButtons::YesNo:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MsgButtons::YesNoCancel:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MsgButtons::RetryCancel:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    case MsgButtons::AbortRetryIgnore:
        return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    }
    return {{QMessageBox::Ok, IDOK}};
}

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
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("ui::MessageBox"));
    box.setWindowTitle(ToQString(request.caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQString(request.text));
    box.setIcon(IconOf(request.icon));
    if (!parent)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const std::vector<Pair> buttons = ButtonsOf(request.buttons);
    QMessageBox::StandardButtons set;
    for (const auto& [button, answer] : buttons)
        set |= button;
    box.setStandardButtons(set);
    box.setDefaultButton(buttons.front().first);
    bool hasCancel = false;
    for (const auto& [button, answer] : buttons)
        hasCancel = hasCancel || answer == IDCANCEL;
    // Escape answers Cancel, or OK in a box that has only OK; else nothing.
    if (hasCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons.size() == 1)
        box.setEscapeButton(buttons.front().first);

    box.exec();
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (const auto& [button, answer] : buttons)
        if (button == clicked)
            return answer;
    return hasCancel ? IDCANCEL : buttons.front().second;
}

int QtMessageHandler(const MessageRequest& box)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return ShowMessageBox(box);
    int answer = IDCANCEL;
    QMetaObject::invokeMethod(app, [&] { answer = ShowMessageBox(box); }, Qt::BlockingQueuedConnection);
    return answer;
}

} // namespace ui::qt

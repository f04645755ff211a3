#pragma once

#include "ui/MessageBox.h"
#include "ui/UiThread.h"
#include "ui/qt/QtMessageBox.h"
#include "ui/qt/QtUiThread.h"
#include "ui/qt/TextCodec.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

namespace test {

// The program's own window layer for one test (message boxes as Qt boxes on the GUI thread,
// posted calls through its event loop) and a person at the screen who reads every box as it
// shows and presses a button: the next scripted answer, else OK (or the box's only button).
// The handlers before it come back when it ends.
class WindowUser : public QObject {
public:
    struct Box {
        std::string caption;
        std::string text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

    WindowUser()
        : previousHandler_(ui::SetMessageHandler(ui::qt::QtMessageHandler)), previousUi_(ui::SetUiThread(&thread_))
    {
        qApp->installEventFilter(this);
    }
    ~WindowUser() override
    {
        qApp->removeEventFilter(this);
        ui::SetUiThread(previousUi_);
        ui::SetMessageHandler(std::move(previousHandler_));
    }
    WindowUser(const WindowUser&) = delete;
    WindowUser& operator=(const WindowUser&) = delete;

    // Answers for the next boxes, in order (IDOK, IDCANCEL, IDYES ...).
    void Answer(std::initializer_list<int> answers) { script_.insert(script_.end(), answers); }

    const std::vector<Box>& Boxes() const { return boxes_; }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Box& box : boxes_)
            texts.push_back(box.text);
        return texts;
    }
    void Clear() { boxes_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = event->type() == QEvent::Show ? qobject_cast<QMessageBox*>(watched) : nullptr;
        if (!box || box->objectName() != QStringLiteral("ui::MessageBox"))
            return false;
        boxes_.push_back({ui::qt::FromQString(box->windowTitle()), ui::qt::FromQString(box->text()), box->icon()});
        int answer = ui::IDOK;
        if (!script_.empty()) {
            answer = script_.front();
            script_.pop_front();
        }
        // Pressed once the box runs its own loop, as a person would.
        QMetaObject::invokeMethod(
            box,
            [box = QPointer<QMessageBox>(box), answer] {
                if (!box)
                    return;
                QAbstractButton* button = box->button(ui::qt::ButtonForAnswer(answer));
                if (!button)
                    button = box->escapeButton();
                if (!button)
                    button = box->defaultButton();
                if (button)
                    button->click();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    ui::qt::QtUiThread thread_;
    ui::MessageHandler previousHandler_;
    ui::IUiThread* previousUi_;
    std::deque<int> script_;
    std::vector<Box> boxes_;
};

} // namespace test

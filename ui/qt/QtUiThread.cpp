#include "ui/qt/QtUiThread.h"

#include "ui/qt/ModalScope.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <deque>

namespace ui::qt {

namespace {

// A modal loop outside our layer that is still unwinding shows no window any more; it is
// looked at again after this long.
constexpr int kUnwindRetryMs = 50;

bool IsWidgetApplication()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// One of our modal loops, a modal dialog or a popup menu: something whose end shows as a window
// hiding or a ModalScope ending.
bool ModalWindowShown()
{
    if (ModalDepth() > 0)
        return true;
    return IsWidgetApplication() && (QApplication::activeModalWidget() || QApplication::activePopupWidget());
}

// The calls that wait to run outside modal loops. Lives on the GUI thread, child of the
// application; it watches windows hide (a modal dialog or menu closing) only while calls wait.
class OutsideModalCalls final : public QObject {
public:
    explicit OutsideModalCalls(QObject* app) : QObject(app) {}

    void Add(std::function<void()> call)
    {
        calls_.push_back(std::move(call));
        Run();
    }

    void Run()
    {
        // One call at a time: a call that turns the event loop itself gets no other inside it.
        if (running_)
            return;
        while (!calls_.empty()) {
            if (ModalLoopRunning()) {
                Watch(true);
                if (!ModalWindowShown() && !retrying_) {
                    retrying_ = true;
                    QTimer::singleShot(kUnwindRetryMs, this, [this] {
                        retrying_ = false;
                        Run();
                    });
                }
                return;
            }
            std::function<void()> call = std::move(calls_.front());
            calls_.pop_front();
            running_ = true;
            struct Done {
                bool& flag;
                ~Done() { flag = false; }
            } done{running_};
            call();
        }
        Watch(false);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            RunOutsideModalSoon();
        return false;
    }

private:
    void Watch(bool on)
    {
        if (on == watching_)
            return;
        watching_ = on;
        if (on)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }

    std::deque<std::function<void()>> calls_;
    bool watching_ = false;
    bool retrying_ = false;
    bool running_ = false;
};

// Made on the GUI thread at first use; goes with the application.
QPointer<OutsideModalCalls>& CallsMade()
{
    static QPointer<OutsideModalCalls> calls;
    return calls;
}

OutsideModalCalls* Calls()
{
    QPointer<OutsideModalCalls>& calls = CallsMade();
    if (!calls)
        calls = new OutsideModalCalls(QCoreApplication::instance());
    return calls;
}

} // namespace

void QtUiThread::Post(std::function<void()> call)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
}

void QtUiThread::Invoke(std::function<void()> call)
{
    if (IsUiThread())
        call();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::BlockingQueuedConnection);
}

void QtUiThread::PostOutsideModal(std::function<void()> call)
{
    Post([call = std::move(call)]() mutable { Calls()->Add(std::move(call)); });
}

bool QtUiThread::IsUiThread() const
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool ModalLoopRunning()
{
    if (ModalWindowShown())
        return true;
    // The application's own loop is level 1; a deeper one belongs to a dialog or menu.
    return QThread::currentThread()->loopLevel() > 1;
}

void RunOutsideModalSoon()
{
    if (!QCoreApplication::instance())
        return;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] {
        if (OutsideModalCalls* calls = CallsMade())
            calls->Run();
    }, Qt::QueuedConnection);
}

} // namespace ui::qt

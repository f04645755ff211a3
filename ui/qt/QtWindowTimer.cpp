/*
 * Keeps one QTimer per id, made on its first start and reused afterwards. Start and Kill are
 * forwarded to the object's own thread, which alone changes the timer map, and each timeout runs
 * the id's current callback.
 */
#include "ui/qt/QtWindowTimer.h"

#include <QTimer>

namespace ui::qt {

QtWindowTimer::QtWindowTimer(QObject* parent) : QObject(parent) {}

void QtWindowTimer::Start(int id, int ms, std::function<void()> callback)
{
    // AutoConnection runs at once on the object's thread and queues from other threads, so calls
    // keep their order.
    QMetaObject::invokeMethod(
        this, [this, id, ms, callback = std::move(callback)]() mutable { StartHere(id, ms, std::move(callback)); },
        Qt::AutoConnection);
}

void QtWindowTimer::Kill(int id)
{
    QMetaObject::invokeMethod(this, [this, id] { KillHere(id); }, Qt::AutoConnection);
}

bool QtWindowTimer::IsRunning(int id) const
{
    auto it = timers_.find(id);
    return it != timers_.end() && it->second.timer->isActive();
}

void QtWindowTimer::StartHere(int id, int ms, std::function<void()> callback)
{
    Timer& entry = timers_[id];
    if (!entry.timer) {
        entry.timer = new QTimer(this);
        connect(entry.timer, &QTimer::timeout, this, [this, id] {
            auto it = timers_.find(id);
            // A timeout already queued for a timer since stopped is dropped.
            if (it == timers_.end() || !it->second.timer->isActive())
                return;
            // A copy: the callback may kill or restart its own timer.
            std::function<void()> call = it->second.callback;
            if (call)
                call();
        });
    }
    entry.callback = std::move(callback);
    // Restarting an id replaces its callback and interval.
    entry.timer->start(ms);
}

void QtWindowTimer::KillHere(int id)
{
    auto it = timers_.find(id);
    if (it != timers_.end())
        it->second.timer->stop();
}

} // namespace ui::qt

/*
 * Helpers that drive the Qt event loop from tests. PumpEvents keeps processing events until a
 * condition holds or a time limit passes, and returns false on time-out. HurryTimers restarts
 * every running timer of a window's timer owners with a zero interval, so their timeouts fire on
 * the next pass of the loop.
 */
#include "tests/link/EventPump.h"

#include "ui/qt/QtWindowTimer.h"

#include <QApplication>
#include <QThread>
#include <QTimer>

#include <chrono>

bool PumpEvents(const std::function<bool()>& done, int limitMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    // One more pass after the condition turns true delivers the events that were posted by the
    // code that made it true.
    QApplication::processEvents();
    return true;
}

void HurryTimers(QObject& window)
{
    QList<ui::qt::QtWindowTimer*> owners = window.findChildren<ui::qt::QtWindowTimer*>();
    if (auto* self = qobject_cast<ui::qt::QtWindowTimer*>(&window))
        owners.append(self);
    for (ui::qt::QtWindowTimer* owner : owners)
        for (QTimer* timer : owner->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
            if (timer->isActive() && timer->interval() > 0)
                timer->start(0);
}

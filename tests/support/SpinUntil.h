#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>

namespace test {

// Runs the GUI thread's events until done() holds; false when the limit passed
// first. The limit only ends a broken test: a passing one never waits for it, so
// wait for a condition rather than for a fixed time.
inline bool SpinUntil(const std::function<bool()>& done, int limitMs = 5000)
{
    QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

} // namespace test

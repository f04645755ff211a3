/*
 * Times start-up: a filter on the main window catches its first paint. Once the events queued
 * behind that paint are served, it prints the time since start and ends the program.
 */
#include "shell/StartupProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class FirstPaint : public QObject {
public:
    FirstPaint(QWidget& window, std::chrono::steady_clock::time_point started)
        : QObject(&window), started_(started)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the first paint counts; the event is passed on, never swallowed, so the window
        // still draws.
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Once the paint and what queued behind it are served, the window takes input.
            QTimer::singleShot(0, this, [this] {
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
                std::fprintf(stderr, "startup: main window drawn and idle %.1f ms after start\n", ms);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::chrono::steady_clock::time_point started_;
    bool seen_ = false;
};

} // namespace

void WatchStartup(QWidget& window, std::chrono::steady_clock::time_point started)
{
    if (!std::getenv("QUENDRIX_STARTUP_PROBE"))
        return;
    // Owned by the window as its child, so it goes with the window.
    new FirstPaint(window, started);
}

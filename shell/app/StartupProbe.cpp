/*
 * Times start-up in steps: NoteStartupStep stamps named moments while QUENDRIX_STARTUP_PROBE is
 * set. After the main window's first paint and the events queued behind it are served, each step's
 * time since start is printed. The idle time and the gap since the last step follow, and then the
 * program ends.
 */
#include "shell/app/StartupProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::pair<std::string, Clock::time_point>>& Steps()
{
    // Built on first use, so steps noted at any point of start-up land in the same list.
    static std::vector<std::pair<std::string, Clock::time_point>> steps;
    return steps;
}

double Ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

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
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Once the paint and what queued behind it are served, the window takes input.
            QTimer::singleShot(0, this, [this] {
                const Clock::time_point now = Clock::now();
                // Starts at the start time, so with no steps noted the gap equals the total.
                Clock::time_point previous = started_;
                for (const auto& [step, at] : Steps()) {
                    std::fprintf(stderr, "startup: %s at %.1f ms\n", step.c_str(), Ms(started_, at));
                    previous = at;
                }
                std::fprintf(stderr, "startup: main window drawn and idle at %.1f ms (%.1f ms after the last step)\n",
                             Ms(started_, now), Ms(previous, now));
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

void NoteStartupStep(const char* step)
{
    // Without the variable nothing is stored, so the list stays empty.
    if (std::getenv("QUENDRIX_STARTUP_PROBE"))
        Steps().emplace_back(step, Clock::now());
}

void WatchStartup(QWidget& window, std::chrono::steady_clock::time_point started)
{
    if (!std::getenv("QUENDRIX_STARTUP_PROBE"))
        return;
    new FirstPaint(window, started);
}

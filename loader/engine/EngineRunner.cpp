#include "loader/engine/EngineRunner.h"

#include "loader/engine/BootLoaderEngine.h"
#include "platform/Clock.h"

#include <algorithm>

using namespace BootLoaderEngineNamespace;

bool EngineRunner::Run(std::int64_t limitMs)
{
    constexpr int kTimers = 4;
    std::int64_t due[kTimers] {};
    bool enabled[kTimers] {};
    const std::int64_t start = platform::NowMs();
    while (engine_.TaskRunning()) {
        if (abandon_)
            return false;
        if (stop_.exchange(false))
            engine_.StopTask();
        if (engine_.RunAgainNow()) {
            engine_.OnTimer(TBootLoaderEngine::kTimer4);
            continue;
        }
        std::int64_t now = platform::NowMs();
        if (limitMs >= 0 && now - start >= limitMs)
            return false;
        int next = -1;
        for (int i = 0; i < kTimers; ++i) {
            const bool on = engine_.TimerEnabled(i + 1);
            const int interval = std::max(1, engine_.TimerInterval(i + 1) / divisor_);
            // A timer that has just been enabled first fires a whole interval later.
            if (on && !enabled[i])
                due[i] = now + interval;
            enabled[i] = on;
            if (on && (next < 0 || due[i] < due[next]))
                next = i;
        }
        if (next < 0)
            break; // running without a timer: nothing can move it on
        if (now >= due[next]) {
            const int interval = std::max(1, engine_.TimerInterval(next + 1) / divisor_);
            due[next] += interval;
            if (due[next] <= now)
                due[next] = now + interval; // a late tick is not made up for
            ++ticks_;
            engine_.OnTimer(next + 1);
            continue;
        }
        int wait = static_cast<int>(due[next] - now);
        if (slice_ > 0)
            wait = std::min(wait, slice_);
        if (!ticksOnly_ && engine_.WantsInput() && !engine_.Port().Lost()) {
            if (engine_.Port().WaitForInput(wait)) {
                const int before = engine_.Port().InQueue();
                engine_.OnInput();
                // Part of an answer: let the rest come rather than spin on it.
                if (engine_.WantsInput() && engine_.Port().InQueue() == before)
                    platform::SleepMs(1);
            }
            continue;
        }
        platform::SleepMs(wait);
    }
    return true;
}

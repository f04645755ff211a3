/*
 * Connects the engine's timers to window timers. Sync compares what the engine has enabled with
 * the running_ flags and starts or kills window timers base + 1 to base + 5 to match. The fifth is
 * a 1 ms poll that runs only while the engine wants input. Tick and Poll each call into the
 * engine, then Sync again, then AfterTick, so the timers always follow what the call changed.
 */
#include "loader/engine/EngineTimers.h"

#include "loader/engine/BootLoaderEngine.h"
#include "ui/WindowTimer.h"

#include <algorithm>

using namespace BootLoaderEngineNamespace;

EngineTimers::EngineTimers(TBootLoaderEngine& engine, ui::IWindowTimer& timers, int base)
    : engine_(engine), timers_(timers), base_(base)
{
}

EngineTimers::~EngineTimers()
{
    // Kills every window timer still running, so none can call back into a destroyed object.
    KillAll();
}

int EngineTimers::Interval(int timer) const
{
    const int ms = interval_ ? interval_(timer) : engine_.TimerInterval(timer);
    // A divisor that is larger than the interval still leaves 1 ms.
    return std::max(1, ms / divisor_);
}

void EngineTimers::KillAll()
{
    // Index 0 of running_ is never used; the ids run from 1 to 5.
    for (int i = 1; i <= 5; ++i)
        if (running_[i]) {
            timers_.Kill(base_ + i);
            running_[i] = false;
        }
}

void EngineTimers::Sync()
{
    const bool task = engine_.TaskRunning();
    for (int t = 1; t <= 4; ++t) {
        const bool on = task && engine_.TimerEnabled(t);
        if (on && !running_[t])
            timers_.Start(base_ + t, Interval(t), [this, t] { Tick(t); });
        else if (!on && running_[t])
            timers_.Kill(base_ + t);
        running_[t] = on;
    }
    const bool poll = task && engine_.WantsInput();
    if (poll && !running_[5])
        timers_.Start(base_ + 5, kInputPollMs, [this] { Poll(); });
    else if (!poll && running_[5])
        timers_.Kill(base_ + 5);
    running_[5] = poll;
}

void EngineTimers::Tick(int timer)
{
    engine_.OnTimer(timer);
    // The radio line's step succeeded: the next one goes now, not a tick later.
    for (int again = 0; again < 64 && engine_.RunAgainNow(); ++again)
        engine_.OnTimer(TBootLoaderEngine::kTimer4);
    Sync();
    if (AfterTick)
        AfterTick();
}

void EngineTimers::Poll()
{
    // Hands over input only when bytes are waiting, so an empty poll costs one status query.
    if (engine_.WantsInput() && !engine_.Port().Lost() && engine_.Port().InQueue() > 0)
        engine_.OnInput();
    Sync();
    if (AfterTick)
        AfterTick();
}

#pragma once

#include <functional>

namespace ui {
class IWindowTimer;
}

namespace BootLoaderEngineNamespace {
class TBootLoaderEngine;
}

// Drives a started task of the engine from a window's timers, as a form does: each of the
// engine's four timers becomes a window timer while the engine has it enabled, and while
// the data phase waits for an answer a short poll hands it the answer as it arrives
// rather than at the next tick. Sync after every call into the engine from outside.
class EngineTimers {
public:
    // Window timer ids used: base + 1 to base + 4 for the engine's timers, base + 5 for
    // the input poll.
    EngineTimers(BootLoaderEngineNamespace::TBootLoaderEngine& engine, ui::IWindowTimer& timers, int base = 0x7100);
    ~EngineTimers();
    EngineTimers(const EngineTimers&) = delete;
    EngineTimers& operator=(const EngineTimers&) = delete;

    // Timer intervals in ms by engine timer (1 to 4); the engine's own by default.
    void SetIntervals(std::function<int(int timer)> interval) { interval_ = std::move(interval); }
    // Ticks come this many times as often (tests on a pseudo-terminal).
    void SetTickDivisor(int divisor) { divisor_ = divisor < 1 ? 1 : divisor; }
    // Starts and kills window timers to match the engine.
    void Sync();
    void KillAll();
    // Runs after every tick that may have ended the task.
    std::function<void()> AfterTick;

    static constexpr int kInputPollMs = 1;

private:
    void Tick(int timer);
    void Poll();
    int Interval(int timer) const;

    BootLoaderEngineNamespace::TBootLoaderEngine& engine_;
    ui::IWindowTimer& timers_;
    int base_;
    bool running_[6] {};
    std::function<int(int)> interval_;
    int divisor_ = 1;
};

#pragma once

#include <atomic>
#include <cstdint>

namespace BootLoaderEngineNamespace {
class TBootLoaderEngine;
}

// Runs a started task of the engine on the calling thread until it ends: fires the
// engine's timers on the clock and, between ticks, hands it answers as they arrive. A
// worker thread of the downloader runs a task this way; so do the tests and the benchmark.
class EngineRunner {
public:
    explicit EngineRunner(BootLoaderEngineNamespace::TBootLoaderEngine& engine) : engine_(engine) {}

    // Answers only at the engine's ticks, as a plain timer owner does (for comparison).
    void SetAnswersAtTicksOnly(bool on) { ticksOnly_ = on; }
    // Ticks come this many times as often (tests on a pseudo-terminal; every time limit
    // shrinks with them).
    void SetTickDivisor(int divisor) { divisor_ = divisor < 1 ? 1 : divisor; }

    // Until the task ends; false when limitMs of the clock passed first (the task then
    // still runs). limitMs < 0: no limit.
    bool Run(std::int64_t limitMs = -1);
    // From any thread: the engine's StopTask at the runner's next turn.
    void Stop() { stop_ = true; }
    // From any thread: Run returns at its next turn without another step; the task is
    // left where it is.
    void Abandon() { abandon_ = true; }
    // Waits between ticks last at most this long, so that Abandon takes effect soon
    // (0: a wait lasts until the next tick).
    void SetWaitSlice(int ms) { slice_ = ms; }

    int Ticks() const { return ticks_; }

private:
    BootLoaderEngineNamespace::TBootLoaderEngine& engine_;
    bool ticksOnly_ = false;
    int divisor_ = 1;
    int ticks_ = 0;
    int slice_ = 0;
    std::atomic<bool> stop_ {false};
    std::atomic<bool> abandon_ {false};
};

#pragma once

#include <cstdint>

namespace platform {

// Every sleep, pause and elapsed-time test of the system goes through this clock,
// so a test can run a minute of pauses in milliseconds and assert the pauses.
class IClock {
public:
    virtual ~IClock() = default;
    // A deliberate pause (the one-second pause after a reader command and the like).
    virtual void SleepMs(int ms) = 0;
    // Monotonic milliseconds; only differences mean anything.
    virtual std::int64_t NowMs() = 0;
    // Time that passed while a simulated device "waited" for bytes that never came.
    // Real devices really wait, so the real clock does nothing; a test clock advances
    // without counting it as a sleep, so loops that watch NowMs() still end.
    virtual void IoWait(int ms) { (void)ms; }
};

// The clock in use: the real one unless a test installed another.
IClock& GetClock();
// Installs a clock (not owned); nullptr restores the real one.
void SetClock(IClock* clock);

// Shorthands for GetClock().SleepMs / NowMs.
void SleepMs(int ms);
std::int64_t NowMs();

} // namespace platform

#pragma once

#include "platform/Clock.h"

#include <atomic>
#include <cstdint>

// A clock on which every look at the time finds a second gone: a line that trickles. Sleeps
// go on to the clock installed before it (the test clock); create it after that clock.
class TricklingClock final : public platform::IClock {
public:
    TricklingClock() : previous(&platform::GetClock()) { platform::SetClock(this); }
    ~TricklingClock() override { platform::SetClock(previous); }
    TricklingClock(const TricklingClock&) = delete;
    TricklingClock& operator=(const TricklingClock&) = delete;

    void SleepMs(int ms) override { previous->SleepMs(ms); }
    std::int64_t NowMs() override { return now += 1000; }

private:
    platform::IClock* previous;
    std::atomic<std::int64_t> now{0};
};

#pragma once

#include "platform/Clock.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace test {

// A clock for tests: sleeps return at once and advance the time, every sleep is
// recorded. Installs itself while it lives (the previous clock comes back after).
// Thread-safe, as workers sleep too.
class TestClock final : public platform::IClock {
public:
    explicit TestClock(std::int64_t startMs = 1'000'000);
    ~TestClock() override;
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    void SleepMs(int ms) override;
    std::int64_t NowMs() override;
    void IoWait(int ms) override;

    // Moves the time on without a sleep.
    void Advance(std::int64_t ms);
    // Every SleepMs argument, in order.
    std::vector<int> Sleeps() const;
    std::int64_t TotalSleptMs() const;
    void ClearSleeps();
    // Called (outside the clock's lock) after each sleep, e.g. to let a simulated
    // device answer during a pause.
    void OnSleep(std::function<void(int ms)> hook);

private:
    mutable std::mutex mutex_;
    std::int64_t now_;
    std::vector<int> sleeps_;
    std::function<void(int)> hook_;
    platform::IClock* previous_;
};

} // namespace test

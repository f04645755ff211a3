/*
 * Sleeps and IoWait move a mutex-guarded time on without blocking. Every sleep, negative ones
 * included, is recorded. The clock is swapped into platform for the object's lifetime.
 */
#include "tests/support/TestClock.h"

namespace test {

TestClock::TestClock(std::int64_t startMs) : now_(startMs), previous_(&platform::GetClock())
{
    platform::SetClock(this);
}

TestClock::~TestClock()
{
    platform::SetClock(previous_);
}

void TestClock::SleepMs(int ms)
{
    // The hook is copied under the lock and called after the lock is released, so a hook that
    // calls back into the clock does not deadlock on the mutex.
    std::function<void(int)> hook;
    {
        std::lock_guard lock(mutex_);
        sleeps_.push_back(ms);
        if (ms > 0)
            now_ += ms;
        hook = hook_;
    }
    if (hook)
        hook(ms);
}

std::int64_t TestClock::NowMs()
{
    std::lock_guard lock(mutex_);
    return now_;
}

void TestClock::IoWait(int ms)
{
    Advance(ms);
}

void TestClock::Advance(std::int64_t ms)
{
    std::lock_guard lock(mutex_);
    if (ms > 0)
        now_ += ms;
}

std::vector<int> TestClock::Sleeps() const
{
    std::lock_guard lock(mutex_);
    return sleeps_;
}

std::int64_t TestClock::TotalSleptMs() const
{
    std::lock_guard lock(mutex_);
    std::int64_t total = 0;
    for (int ms : sleeps_)
        total += ms > 0 ? ms : 0;
    return total;
}

void TestClock::ClearSleeps()
{
    std::lock_guard lock(mutex_);
    sleeps_.clear();
}

void TestClock::OnSleep(std::function<void(int ms)> hook)
{
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

} // namespace test

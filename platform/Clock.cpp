/*
 * Routes every sleep and time query through one global clock. The real clock sleeps with sleep_for
 * and reads steady_clock, and SetClock swaps an atomic pointer so that other threads see the
 * change.
 */
#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {
namespace {

class RealClock final : public IClock {
public:
    void SleepMs(int ms) override
    {
        // A zero or negative pause returns at once.
        if (ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    std::int64_t NowMs() override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

RealClock g_realClock;
std::atomic<IClock*> g_clock{&g_realClock};

} // namespace

IClock& GetClock()
{
    return *g_clock.load();
}

void SetClock(IClock* clock)
{
    // nullptr falls back to the real clock, so GetClock never dereferences null.
    g_clock.store(clock ? clock : &g_realClock);
}

void SleepMs(int ms)
{
    GetClock().SleepMs(ms);
}

std::int64_t NowMs()
{
    return GetClock().NowMs();
}

} // namespace platform

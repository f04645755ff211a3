/*
 * Checks the platform clock as seen through platform::GetClock(). While a test::TestClock is alive
 * it is the current clock: sleeps return at once, are recorded and move NowMs forward. When it is
 * destroyed, the previous clock comes back, nested clocks included. IoWait moves time forward
 * without counting as a sleep, and a hook can watch each pause. The last test runs on the real
 * clock.
 */
#include "platform/Clock.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

TEST(Clock, TestClockRecordsSleepsAndAdvancesAtOnce)
{
    test::TestClock clock;
    const auto start = platform::NowMs();
    platform::SleepMs(1000);
    platform::GetClock().SleepMs(250);
    EXPECT_EQ(clock.Sleeps(), (std::vector<int>{1000, 250}));
    // The free function and the clock method both move the fake time forward: 1000 + 250 = 1250
    // ms.
    EXPECT_EQ(platform::NowMs() - start, 1250);
    EXPECT_EQ(clock.TotalSleptMs(), 1250);
}

TEST(Clock, IoWaitAdvancesWithoutCountingAsSleep)
{
    test::TestClock clock;
    const auto start = platform::NowMs();
    platform::GetClock().IoWait(2000);
    EXPECT_TRUE(clock.Sleeps().empty());
    EXPECT_EQ(platform::NowMs() - start, 2000);
}

TEST(Clock, UninstallsItselfAndRestoresTheRealClock)
{
    platform::IClock* real = &platform::GetClock();
    {
        test::TestClock outer;
        {
            test::TestClock inner;
            EXPECT_EQ(&platform::GetClock(), &inner);
        }
        EXPECT_EQ(&platform::GetClock(), &outer);
    }
    // Once both test clocks are gone, the clock from before the test is back.
    EXPECT_EQ(&platform::GetClock(), real);
}

TEST(Clock, SleepHookRunsAfterEachPause)
{
    test::TestClock clock;
    std::vector<int> seen;
    clock.OnSleep([&](int ms) { seen.push_back(ms); });
    platform::SleepMs(5);
    platform::SleepMs(7);
    EXPECT_EQ(seen, (std::vector<int>{5, 7}));
}

TEST(Clock, RealClockIsMonotonic)
{
    const auto a = platform::NowMs();
    platform::SleepMs(2);
    EXPECT_GE(platform::NowMs() - a, 2);
}

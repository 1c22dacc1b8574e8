// The host's present keeps to the display's refresh period when the swap interval asks for it and the
// driver's swap does not wait: a clock and a sleeper of the test's own stand in for time.
#include "host/PresentPacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct FakeTime
{
    int64_t now = 1000000;
    std::vector<int64_t> sleeps;

    host::PresentPacer Pacer()
    {
        return host::PresentPacer([this] { return now; },
                                  [this](int64_t us)
                                  {
                                      sleeps.push_back(us);
                                      now += us;
                                  });
    }
};
} // namespace

TEST(PresentPacer, ASwapThatReturnsAtOnceIsHeldToTheRefreshPeriod)
{
    FakeTime time;
    host::PresentPacer pacer = time.Pacer();
    pacer.Configure(1, 50); // 20 ms
    EXPECT_EQ(pacer.PeriodUs(), 20000);
    pacer.AfterSwap(); // the first present has nothing to wait for
    EXPECT_TRUE(time.sleeps.empty());
    // Frames drawn in 3 ms, swapped at once: each waits out the rest of the 20 ms since the last.
    for (int frame = 0; frame < 3; ++frame)
    {
        time.now += 3000;
        pacer.AfterSwap();
    }
    EXPECT_EQ(time.sleeps, (std::vector<int64_t>{17000, 17000, 17000}));
}

TEST(PresentPacer, ADriverThatWaitsOrASlowFrameIsNotHeldFurther)
{
    FakeTime time;
    host::PresentPacer pacer = time.Pacer();
    pacer.Configure(1, 50);
    pacer.AfterSwap();
    // A driver that waits for the display comes back a period later, give or take its jitter.
    for (int64_t gap : {20000, 19000, 21000, 16000, 45000})
    {
        time.now += gap;
        pacer.AfterSwap();
    }
    EXPECT_TRUE(time.sleeps.empty());
}

TEST(PresentPacer, NoIntervalNeverWaitsAndAnUnknownRateIsSixtyHertz)
{
    FakeTime time;
    host::PresentPacer pacer = time.Pacer();
    pacer.Configure(0, 60);
    EXPECT_EQ(pacer.PeriodUs(), 0);
    for (int frame = 0; frame < 3; ++frame)
    {
        time.now += 1000;
        pacer.AfterSwap();
    }
    EXPECT_TRUE(time.sleeps.empty());

    pacer.Configure(1, 0);
    EXPECT_EQ(pacer.PeriodUs(), 1000000 / 60);
    pacer.Configure(2, 100);
    EXPECT_EQ(pacer.PeriodUs(), 20000);
    // Configuring forgets the last present: the next one does not wait.
    pacer.AfterSwap();
    time.now += 1000;
    pacer.AfterSwap();
    EXPECT_EQ(time.sleeps, (std::vector<int64_t>{19000}));
}

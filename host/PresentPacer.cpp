#include "host/PresentPacer.h"

#include "host/Clock.h"

#include <chrono>
#include <thread>

namespace host
{
namespace
{
int gPresentInterval = 1;
} // namespace

void SetPresentInterval(int interval)
{
    gPresentInterval = interval;
}

int PresentInterval()
{
    return gPresentInterval;
}

PresentPacer::PresentPacer()
    : PresentPacer(&host::Clock::nowUs,
                   [](int64_t us) { std::this_thread::sleep_for(std::chrono::microseconds(us)); })
{
}

PresentPacer::PresentPacer(Clock clock, Sleep sleep) : clock_(std::move(clock)), sleep_(std::move(sleep)) {}

void PresentPacer::Configure(int swapInterval, int refreshRate)
{
    const int64_t hz = refreshRate > 0 ? refreshRate : 60;
    periodUs_ = swapInterval > 0 ? int64_t(swapInterval) * 1000000 / hz : 0;
    lastUs_ = -1;
}

void PresentPacer::AfterSwap()
{
    if (periodUs_ <= 0)
        return;
    int64_t now = clock_();
    // A driver that waits for the display returns about a period after the previous present, give or
    // take its jitter: only a swap well inside the period was not paced by it.
    if (lastUs_ >= 0 && now - lastUs_ < periodUs_ * 3 / 4)
    {
        sleep_(lastUs_ + periodUs_ - now);
        now = clock_();
    }
    lastUs_ = now;
}
} // namespace host

/*
 * Reads the steady clock in milliseconds or microseconds and sleeps the calling thread. The
 * readings count from the clock's own epoch and only their differences mean anything.
 */
#include "host/Clock.h"

#include <chrono>
#include <thread>

namespace host
{

std::int64_t Clock::nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t Clock::nowUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void Clock::sleepMs(int ms)
{
    // Zero or negative requests return at once.
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace host

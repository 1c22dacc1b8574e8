#pragma once

#include <cstdint>

namespace host
{

// Monotonic time for the engine's timer. Differences are always taken on the
// 64-bit values so that long sessions never wrap or lose precision.
class Clock
{
public:
    static std::int64_t nowMs();
    static std::int64_t nowUs();
    static void sleepMs(int ms);
};

} // namespace host

/*
 * Advances one shared linear congruential state kept in the block manager and maps it to an
 * integer in a closed range or to a value between two bounds. Each draw steps the state once,
 * except RandomInt with equal bounds, so the order of calls fixes the sequence.
 */
#include "core/Random.h"

#include "core/MemoryManager.h"

#include <utility>

namespace
{
// u / 65535 in single precision, so u = 0 gives 0 and u = 65535 gives exactly 1.
float UnitFactor(uint32_t state)
{
    const uint32_t u = state >> 16;
    return static_cast<float>(u) * static_cast<float>(1.0 / 65535.0);
}
} // namespace

uint32_t RandomStep()
{
    uint32_t& s = gMemoryManager->randomSeed;
    s = s * 214013u + 2531011u;
    return s;
}

int32_t RandomInt(int32_t a, int32_t b)
{
    if (a == b)
        return a;
    const int32_t lo = a < b ? a : b;
    const int32_t hi = a < b ? b : a;
    // Unsigned arithmetic gives the size without overflow: lo = -3, hi = 2 gives 6, and only lo =
    // INT32_MIN with hi = INT32_MAX wraps to 0.
    const uint32_t range = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo) + 1u;
    if (range == 0)
        throw 0;
    const uint32_t s = RandomStep();
    // Folding the high bits down feeds them into the low bits that r % range keeps.
    const uint32_t r = s ^ (s >> 15);
    return static_cast<int32_t>(static_cast<uint32_t>(lo) + r % range);
}

float RandomFloat(float a, float b)
{
    double lo = a;
    double hi = b;
    if (lo > hi)
        std::swap(lo, hi);
    const float f = UnitFactor(RandomStep());
    return static_cast<float>(lo + static_cast<double>(f) * (hi - lo));
}

double RandomDouble(double a, double b)
{
    if (a > b)
        std::swap(a, b);
    const float f = UnitFactor(RandomStep());
    return a + static_cast<double>(f) * (b - a);
}

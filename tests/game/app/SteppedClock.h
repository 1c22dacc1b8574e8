#pragma once

#include <cstdint>

namespace apptest
{
// A game clock the test moves by hand.
inline int64_t gNow = 0;
inline int64_t TestClock()
{
    return gNow;
}
} // namespace apptest

/*
 * A plain integer x/y pair, zero by default.
 */
#pragma once

#include <cstdint>

namespace Game
{
struct IntPoint
{
    int32_t x = 0;
    int32_t y = 0;
};
} // namespace Game

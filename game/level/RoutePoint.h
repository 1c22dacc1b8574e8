#pragma once

#include <cstdint>

namespace Game
{
// One point of a unit's route, in pixels, with the terrain kind of its cell. A code of -1 is a
// plain point; 10000 + N follows level spline N.
struct RoutePoint
{
    int32_t x = 0;
    int32_t y = 0;
    uint8_t terrain = 1;
    int32_t code = -1;
};
} // namespace Game

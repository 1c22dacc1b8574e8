#pragma once

#include "core/Handle.h"

#include <cstdint>

namespace Game
{
// The best result of one level in one time mode.
class LevelStats : public __BaseClass__
{
public:
    LevelStats() = default;

    // -1 locked, 0 open without stars, 1 to 3 the best star count.
    int32_t Rating = -1;
    int32_t Points = 0;
    // Best completion time in seconds; 99999.0 means none.
    float Time = 99999.0f;
};
} // namespace Game

Handle<Game::LevelStats> CreateLevelStats();

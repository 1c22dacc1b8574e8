#pragma once

#include "core/FixedArray.h"
#include "core/Handle.h"
#include "core/PoolArray.h"

#include <cstdint>

namespace Game
{
// A player's statistics in one time mode.
class PlayerStats : public __BaseClass__
{
public:
    PlayerStats();

    // The constructor body.
    void Init();

    int32_t value1 = 0;
    int32_t value2 = 0;
    PoolArray<Handle<>> levelStats;
    FixedArray<uint8_t> bytes1;
    FixedArray<uint8_t> bytes2;
};
} // namespace Game

Handle<Game::PlayerStats> CreatePlayerStats();

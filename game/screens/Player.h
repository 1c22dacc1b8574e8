#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolWString.h"

#include <cstdint>

namespace Game
{
// A player profile: name, time mode, options and statistics per time mode.
class Player : public __BaseClass__
{
public:
    Player();

    // The constructor body.
    void Init();

    PoolWString name;
    int32_t timeMode = 0;
    bool fullScreen = false;
    int32_t value1 = 0;
    PoolArray<Handle<>> stats;
    int32_t value2 = 0;
};
} // namespace Game

Handle<Game::Player> CreatePlayer();

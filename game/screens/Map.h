#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameScreen.h"

#include <cstdint>

namespace Game
{
// The world map.
class Map : public GameScreen
{
public:
    Map();

    // The constructor body.
    void Init();

    int32_t value1 = 0;
    PoolArray<Handle<>> chapters;
    Handle<> handle1;
    Handle<> handle2;
    PoolArray<Handle<>> points;
    int32_t value2 = 0;
};
} // namespace Game

Handle<Game::Map> CreateMap();

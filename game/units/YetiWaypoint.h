#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// A way point of the troll.
class YetiWaypoint : public MapObject
{
public:
    YetiWaypoint();

    // The constructor body.
    void Init();
};
} // namespace Game

Handle<Game::YetiWaypoint> CreateYetiWaypoint();

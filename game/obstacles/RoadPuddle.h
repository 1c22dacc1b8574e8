#pragma once

#include "core/Handle.h"
#include "game/obstacles/RoadObstacle.h"

#include <cstdint>

namespace Game
{
// A puddle on a road.
class RoadPuddle : public RoadObstacle
{
public:
    RoadPuddle();

    // The constructor body.
    void Init();

    Handle<> handle;
};
} // namespace Game

Handle<Game::RoadPuddle> CreateRoadPuddle();

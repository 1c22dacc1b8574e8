#pragma once

#include "core/Handle.h"
#include "game/obstacles/RoadObstacle.h"

#include <cstdint>

namespace Game
{
// Ice on a road.
class RoadIce : public RoadObstacle
{
public:
    RoadIce();

    // The constructor body.
    void Init();
};
} // namespace Game

Handle<Game::RoadIce> CreateRoadIce();

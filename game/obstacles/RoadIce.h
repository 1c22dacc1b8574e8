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

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;

    static const Look kLook;

    // The clearing callbacks of the road obstacles, for any road obstacle: the work timer and the
    // removal follow the step; the common clearing at its end.
    static int32_t CallOnWorkProgress(__BaseClass__* target, Handle<> task);
    static int32_t CallOnWorkDone(__BaseClass__* target, Handle<> task);
};
} // namespace Game

Handle<Game::RoadIce> CreateRoadIce();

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

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkStart(Handle<> task);
    void OnWorkDone(Handle<> task);

    Handle<> handle;
};
} // namespace Game

Handle<Game::RoadPuddle> CreateRoadPuddle();

#pragma once

#include "core/Handle.h"
#include "game/obstacles/RoadObstacle.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// Thorns on a road.
class RoadThorns : public RoadObstacle
{
public:
    explicit RoadThorns(Handle<> screen);

    // The constructor body.
    void Init(Handle<> screen);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;

    GameObjectEditor placementCopy2;
    Handle<> handle;
};
} // namespace Game

Handle<Game::RoadThorns> CreateRoadThorns(const Handle<>& screen);

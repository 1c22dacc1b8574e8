#pragma once

#include "core/Handle.h"
#include "game/obstacles/RoadObstacle.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A pit in a road.
class RoadPit : public RoadObstacle
{
public:
    explicit RoadPit(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle;
};
} // namespace Game

Handle<Game::RoadPit> CreateRoadPit(Game::ObjectEditor* editorRecord);

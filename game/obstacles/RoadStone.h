#pragma once

#include "core/Handle.h"
#include "game/obstacles/RoadObstacle.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// Stones on a road.
class RoadStone : public RoadObstacle
{
public:
    explicit RoadStone(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);
};
} // namespace Game

Handle<Game::RoadStone> CreateRoadStone(Game::ObjectEditor* editorRecord);

#pragma once

#include "core/Handle.h"
#include "game/obstacles/RoadObstacle.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A web across a road.
class RoadWeb : public RoadObstacle
{
public:
    explicit RoadWeb(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle;
};
} // namespace Game

Handle<Game::RoadWeb> CreateRoadWeb(Game::ObjectEditor* editorRecord);

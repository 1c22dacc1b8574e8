#pragma once

#include "core/Handle.h"
#include "game/obstacles/RoadObstacle.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A spider on a road.
class SpiderObstacle : public RoadObstacle
{
public:
    explicit SpiderObstacle(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    int32_t value = 0;
};
} // namespace Game

Handle<Game::SpiderObstacle> CreateSpiderObstacle(Game::ObjectEditor* editorRecord);

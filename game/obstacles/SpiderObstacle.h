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

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    int32_t value = 0;
};
} // namespace Game

Handle<Game::SpiderObstacle> CreateSpiderObstacle(Game::ObjectEditor* editorRecord);

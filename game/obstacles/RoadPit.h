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

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkStart(Handle<> task);
    void OnWorkDone(Handle<> task);

    Handle<> handle;
};
} // namespace Game

Handle<Game::RoadPit> CreateRoadPit(Game::ObjectEditor* editorRecord);

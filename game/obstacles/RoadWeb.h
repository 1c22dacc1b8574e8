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

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkDone(Handle<> task);

    Handle<> handle;
};
} // namespace Game

Handle<Game::RoadWeb> CreateRoadWeb(Game::ObjectEditor* editorRecord);

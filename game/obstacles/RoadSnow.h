#pragma once

#include "core/Handle.h"
#include "game/obstacles/RoadObstacle.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// Snow on a road.
class RoadSnow : public RoadObstacle
{
public:
    explicit RoadSnow(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(int32_t variant);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
};
} // namespace Game

Handle<Game::RoadSnow> CreateRoadSnow(Game::ObjectEditor* editorRecord);

#pragma once

#include "core/Handle.h"
#include "game/obstacles/RoadObstacle.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// Fallen trees on a road.
class RoadWoods : public RoadObstacle
{
public:
    RoadWoods(Handle<> screen, ObjectEditor* editorRecord);

    // The constructor body.
    void Init(Handle<> screen, ObjectEditor* editorRecord);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;

    GameObjectEditor placementCopy2;
    Handle<> handle1;
    Handle<> handle2;
    int32_t value1 = 0;
    int32_t value2 = 0;
};
} // namespace Game

Handle<Game::RoadWoods> CreateRoadWoods(const Handle<>& screen, Game::ObjectEditor* editorRecord);

#pragma once

#include "core/Handle.h"
#include "game/obstacles/RoadObstacle.h"

#include <cstdint>

namespace Game
{
// The rocks before the troll's cave.
class YetiCaveObstacle : public RoadObstacle
{
public:
    YetiCaveObstacle();

    // The constructor body.
    void Init();

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkDone(Handle<> task);
};
} // namespace Game

Handle<Game::YetiCaveObstacle> CreateYetiCaveObstacle();

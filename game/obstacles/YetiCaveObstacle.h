#pragma once

#include "core/Handle.h"
#include "game/obstacles/RoadObstacle.h"

#include <cstdint>

namespace Game
{
// The rubble before the troll's cave: cleared like any road obstacle, it counts for the bridge
// goal and sends the level's troll to its opened cave.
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

    // The rubble counts where the bridges do.
    static constexpr int32_t kCaveGoalType = 5;
    static const Look kLook;
};
} // namespace Game

Handle<Game::YetiCaveObstacle> CreateYetiCaveObstacle();

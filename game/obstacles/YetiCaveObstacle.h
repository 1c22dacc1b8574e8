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
};
} // namespace Game

Handle<Game::YetiCaveObstacle> CreateYetiCaveObstacle();

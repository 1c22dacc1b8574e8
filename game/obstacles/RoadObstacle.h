#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// Base of the road obstacles.
class RoadObstacle : public MapObject
{
public:
    RoadObstacle();

    // The constructor body.
    void Init();

    Handle<> handle1;
    // 1 while the obstacle stands; a pit also follows the level's overlap pass.
    bool enabled = true;
    // Multiplies the drawing alpha; 0.5 .. 1.0.
    float fade = 1.0f;
    int32_t value3 = 0;
    Handle<> handle2;
    GameObjectEditor placementCopy;
    int32_t value4 = 0;
};
} // namespace Game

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
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    Handle<> handle2;
    GameObjectEditor placementCopy;
    int32_t value4 = 0;
};
} // namespace Game

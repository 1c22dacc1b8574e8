#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// A way point of the hyenas.
class HyienaWayPoint : public MapObject
{
public:
    HyienaWayPoint();

    // The constructor body.
    void Init();
};
} // namespace Game

Handle<Game::HyienaWayPoint> CreateHyienaWayPoint();

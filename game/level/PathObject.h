#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/PassGrid.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// The preview of a route: its route points.
class PathObject : public GameObject
{
public:
    PathObject(const PoolArray<RoutePoint>* route, int32_t argument);

    // The constructor body.
    void Init(const PoolArray<RoutePoint>* route, int32_t argument);

    PoolArray<Handle<>> points;
};
} // namespace Game

Handle<Game::PathObject> CreatePathObject(const PoolArray<RoutePoint>* route, int32_t argument);

#include "game/level/PathObject.h"

namespace Game
{
PathObject::PathObject(const PoolArray<RoutePoint>* route, int32_t argument)
{
    Init(route, argument);
}

void PathObject::Init(const PoolArray<RoutePoint>*, int32_t) {}
} // namespace Game

Handle<Game::PathObject> CreatePathObject(const PoolArray<RoutePoint>* route, int32_t argument)
{
    return CreateObject<Game::PathObject>(route, argument);
}

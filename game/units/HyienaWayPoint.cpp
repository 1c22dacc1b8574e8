#include "game/units/HyienaWayPoint.h"

namespace Game
{
HyienaWayPoint::HyienaWayPoint()
{
    Init();
}

void HyienaWayPoint::Init() {}
} // namespace Game

Handle<Game::HyienaWayPoint> CreateHyienaWayPoint()
{
    return CreateObject<Game::HyienaWayPoint>();
}

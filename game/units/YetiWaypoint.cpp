#include "game/units/YetiWaypoint.h"

namespace Game
{
YetiWaypoint::YetiWaypoint()
{
    Init();
}

void YetiWaypoint::Init() {}
} // namespace Game

Handle<Game::YetiWaypoint> CreateYetiWaypoint()
{
    return CreateObject<Game::YetiWaypoint>();
}

#include "game/obstacles/RoadIce.h"

namespace Game
{
RoadIce::RoadIce()
{
    Init();
}

void RoadIce::Init() {}
} // namespace Game

Handle<Game::RoadIce> CreateRoadIce()
{
    return CreateObject<Game::RoadIce>();
}

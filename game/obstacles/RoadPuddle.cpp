#include "game/obstacles/RoadPuddle.h"

namespace Game
{
RoadPuddle::RoadPuddle()
{
    Init();
}

void RoadPuddle::Init() {}
} // namespace Game

Handle<Game::RoadPuddle> CreateRoadPuddle()
{
    return CreateObject<Game::RoadPuddle>();
}

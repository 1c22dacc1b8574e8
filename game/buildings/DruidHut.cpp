#include "game/buildings/DruidHut.h"

namespace Game
{
DruidHut::DruidHut()
{
    Init();
}

void DruidHut::Init() {}
} // namespace Game

Handle<Game::DruidHut> CreateDruidHut()
{
    return CreateObject<Game::DruidHut>();
}

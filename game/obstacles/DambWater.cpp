#include "game/obstacles/DambWater.h"

namespace Game
{
DambWater::DambWater()
{
    Init();
}

void DambWater::Init() {}
} // namespace Game

Handle<Game::DambWater> CreateDambWater()
{
    return CreateObject<Game::DambWater>();
}

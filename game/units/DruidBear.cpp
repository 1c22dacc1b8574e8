#include "game/units/DruidBear.h"

namespace Game
{
DruidBear::DruidBear()
{
    Init();
}

void DruidBear::Init() {}
} // namespace Game

Handle<Game::DruidBear> CreateDruidBear()
{
    return CreateObject<Game::DruidBear>();
}

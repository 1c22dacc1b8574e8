#include "game/buildings/WoodFactory2.h"

namespace Game
{
WoodFactory2::WoodFactory2()
{
    Init();
}

void WoodFactory2::Init() {}
} // namespace Game

Handle<Game::WoodFactory2> CreateWoodFactory2()
{
    return CreateObject<Game::WoodFactory2>();
}

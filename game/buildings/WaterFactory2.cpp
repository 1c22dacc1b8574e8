#include "game/buildings/WaterFactory2.h"

namespace Game
{
WaterFactory2::WaterFactory2()
{
    Init();
}

void WaterFactory2::Init() {}
} // namespace Game

Handle<Game::WaterFactory2> CreateWaterFactory2()
{
    return CreateObject<Game::WaterFactory2>();
}

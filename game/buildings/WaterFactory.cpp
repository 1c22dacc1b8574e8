#include "game/buildings/WaterFactory.h"

namespace Game
{
WaterFactory::WaterFactory()
{
    Init();
}

void WaterFactory::Init() {}
} // namespace Game

Handle<Game::WaterFactory> CreateWaterFactory()
{
    return CreateObject<Game::WaterFactory>();
}

#include "game/buildings/WoodFactory.h"

namespace Game
{
WoodFactory::WoodFactory(uint8_t burning)
{
    Init(burning);
}

void WoodFactory::Init(uint8_t) {}
} // namespace Game

Handle<Game::WoodFactory> CreateWoodFactory(uint8_t burning)
{
    return CreateObject<Game::WoodFactory>(burning);
}

#include "game/buildings/FoodFactory.h"

namespace Game
{
FoodFactory::FoodFactory(uint8_t burning)
{
    Init(burning);
}

void FoodFactory::Init(uint8_t) {}
} // namespace Game

Handle<Game::FoodFactory> CreateFoodFactory(uint8_t burning)
{
    return CreateObject<Game::FoodFactory>(burning);
}

#include "game/buildings/FoodFactory2.h"

namespace Game
{
FoodFactory2::FoodFactory2()
{
    Init();
}

void FoodFactory2::Init() {}
} // namespace Game

Handle<Game::FoodFactory2> CreateFoodFactory2()
{
    return CreateObject<Game::FoodFactory2>();
}

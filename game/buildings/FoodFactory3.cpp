#include "game/buildings/FoodFactory3.h"

namespace Game
{
FoodFactory3::FoodFactory3()
{
    Init();
}

void FoodFactory3::Init() {}
} // namespace Game

Handle<Game::FoodFactory3> CreateFoodFactory3()
{
    return CreateObject<Game::FoodFactory3>();
}

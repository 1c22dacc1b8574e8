#include "game/buildings/FoodSource.h"

namespace Game
{
FoodSource::FoodSource()
{
    Init();
}

void FoodSource::Init() {}
} // namespace Game

#include "game/buildings/House.h"

namespace Game
{
House::House(int32_t kind, uint8_t burning)
{
    Init(kind, burning);
}

void House::Init(int32_t houseKind, uint8_t)
{
    kind = houseKind;
    level = 1;
}
} // namespace Game

Handle<Game::House> CreateHouse(int32_t kind, uint8_t burning)
{
    return CreateObject<Game::House>(kind, burning);
}

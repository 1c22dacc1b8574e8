#include "game/buildings/House.h"

namespace Game
{
House::House(int32_t kind, uint8_t burning)
{
    Init(kind, burning);
}

void House::Init(int32_t, uint8_t) {}
} // namespace Game

Handle<Game::House> CreateHouse(int32_t kind, uint8_t burning)
{
    return CreateObject<Game::House>(kind, burning);
}

#include "game/units/RandomGenerationNPC.h"

namespace Game
{
RandomGenerationNPC::RandomGenerationNPC(int32_t variant)
{
    Init(variant);
}

void RandomGenerationNPC::Init(int32_t) {}
} // namespace Game

Handle<Game::RandomGenerationNPC> CreateRandomGenerationNPC(int32_t variant)
{
    return CreateObject<Game::RandomGenerationNPC>(variant);
}

#include "game/buildings/Grass.h"

namespace Game
{
Grass::Grass(int32_t kind, uint8_t flag)
{
    Init(kind, flag);
}

void Grass::Init(int32_t, uint8_t) {}
} // namespace Game

Handle<Game::Grass> CreateGrass(int32_t kind, uint8_t flag)
{
    return CreateObject<Game::Grass>(kind, flag);
}

#include "game/obstacles/Avalanche.h"

namespace Game
{
Avalanche::Avalanche()
{
    Init();
}

void Avalanche::Init() {}
} // namespace Game

Handle<Game::Avalanche> CreateAvalanche()
{
    return CreateObject<Game::Avalanche>();
}

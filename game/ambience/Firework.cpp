#include "game/ambience/Firework.h"

namespace Game
{
Firework::Firework(const IntPoint* position, float delay)
{
    Init(position, delay);
}

void Firework::Init(const IntPoint*, float) {}
} // namespace Game

Handle<Game::Firework> CreateFirework(const Game::IntPoint* position, float delay)
{
    return CreateObject<Game::Firework>(position, delay);
}

#include "game/buildings/Nest.h"

namespace Game
{
Nest::Nest(Handle<> screen)
{
    Init(screen);
}

void Nest::Init(Handle<>) {}
} // namespace Game

Handle<Game::Nest> CreateNest(const Handle<>& screen)
{
    return CreateObject<Game::Nest>(screen);
}

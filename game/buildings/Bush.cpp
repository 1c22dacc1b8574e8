#include "game/buildings/Bush.h"

namespace Game
{
Bush::Bush(Handle<> screen)
{
    Init(screen);
}

void Bush::Init(Handle<>) {}
} // namespace Game

Handle<Game::Bush> CreateBush(const Handle<>& screen)
{
    return CreateObject<Game::Bush>(screen);
}

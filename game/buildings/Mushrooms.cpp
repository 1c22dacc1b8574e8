#include "game/buildings/Mushrooms.h"

namespace Game
{
Mushrooms::Mushrooms()
{
    Init();
}

void Mushrooms::Init() {}
} // namespace Game

Handle<Game::Mushrooms> CreateMushrooms()
{
    return CreateObject<Game::Mushrooms>();
}

#include "game/buildings/StoneFactory2.h"

namespace Game
{
StoneFactory2::StoneFactory2()
{
    Init();
}

void StoneFactory2::Init() {}
} // namespace Game

Handle<Game::StoneFactory2> CreateStoneFactory2()
{
    return CreateObject<Game::StoneFactory2>();
}

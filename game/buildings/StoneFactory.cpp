#include "game/buildings/StoneFactory.h"

namespace Game
{
StoneFactory::StoneFactory()
{
    Init();
}

void StoneFactory::Init() {}
} // namespace Game

Handle<Game::StoneFactory> CreateStoneFactory()
{
    return CreateObject<Game::StoneFactory>();
}

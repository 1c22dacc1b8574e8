#include "game/quests/Boiler.h"

namespace Game
{
Boiler::Boiler()
{
    Init();
}

void Boiler::Init() {}
} // namespace Game

Handle<Game::Boiler> CreateBoiler()
{
    return CreateObject<Game::Boiler>();
}

#include "game/quests/SuperSpiderNest.h"

namespace Game
{
SuperSpiderNest::SuperSpiderNest()
{
    Init();
}

void SuperSpiderNest::Init() {}
} // namespace Game

Handle<Game::SuperSpiderNest> CreateSuperSpiderNest()
{
    return CreateObject<Game::SuperSpiderNest>();
}

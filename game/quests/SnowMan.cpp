#include "game/quests/SnowMan.h"

namespace Game
{
SnowMan::SnowMan()
{
    Init();
}

void SnowMan::Init() {}
} // namespace Game

Handle<Game::SnowMan> CreateSnowMan()
{
    return CreateObject<Game::SnowMan>();
}

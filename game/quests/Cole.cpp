#include "game/quests/Cole.h"

namespace Game
{
Cole::Cole()
{
    Init();
}

void Cole::Init() {}
} // namespace Game

Handle<Game::Cole> CreateCole()
{
    return CreateObject<Game::Cole>();
}

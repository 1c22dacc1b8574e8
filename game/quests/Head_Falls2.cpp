#include "game/quests/Head_Falls2.h"

namespace Game
{
Head_Falls2::Head_Falls2()
{
    Init();
}

void Head_Falls2::Init() {}
} // namespace Game

Handle<Game::Head_Falls2> CreateHead_Falls2()
{
    return CreateObject<Game::Head_Falls2>();
}

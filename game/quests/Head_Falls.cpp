#include "game/quests/Head_Falls.h"

namespace Game
{
Head_Falls::Head_Falls()
{
    Init();
}

void Head_Falls::Init() {}
} // namespace Game

Handle<Game::Head_Falls> CreateHead_Falls()
{
    return CreateObject<Game::Head_Falls>();
}

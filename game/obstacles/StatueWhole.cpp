#include "game/obstacles/StatueWhole.h"

namespace Game
{
StatueWhole::StatueWhole()
{
    Init();
}

void StatueWhole::Init() {}
} // namespace Game

Handle<Game::StatueWhole> CreateStatueWhole()
{
    return CreateObject<Game::StatueWhole>();
}

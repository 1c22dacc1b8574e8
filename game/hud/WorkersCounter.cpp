#include "game/hud/WorkersCounter.h"

namespace Game
{
WorkersCounter::WorkersCounter()
{
    Init();
}

void WorkersCounter::Init() {}
} // namespace Game

Handle<Game::WorkersCounter> CreateWorkersCounter()
{
    return CreateObject<Game::WorkersCounter>();
}

#include "game/level/GlobalTask.h"

namespace Game
{
GlobalTask::GlobalTask()
{
}
} // namespace Game

Handle<Game::GlobalTask> CreateGlobalTask()
{
    return CreateObject<Game::GlobalTask>();
}

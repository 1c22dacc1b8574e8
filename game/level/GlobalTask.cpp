#include "game/level/GlobalTask.h"

namespace Game
{
} // namespace Game

Handle<Game::GlobalTask> CreateGlobalTask()
{
    return CreateObject<Game::GlobalTask>();
}

#include "game/level/GlobalTask.h"

Handle<Game::GlobalTask> CreateGlobalTask()
{
    return CreateObject<Game::GlobalTask>();
}

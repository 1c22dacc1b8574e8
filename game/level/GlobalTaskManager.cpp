#include "game/level/GlobalTaskManager.h"

namespace Game
{
GlobalTaskManager::GlobalTaskManager(bool nonHardcore)
{
    this->nonHardcore = nonHardcore;
}
} // namespace Game

Handle<Game::GlobalTaskManager> CreateGlobalTaskManager(bool nonHardcore)
{
    return CreateObject<Game::GlobalTaskManager>(nonHardcore);
}

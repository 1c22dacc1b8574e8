#include "game/hud/LevelCompletedManager.h"

namespace Game
{
LevelCompletedManager::LevelCompletedManager()
{
    updateWhenPaused = true;
}

void LevelCompletedManager::Start()
{
    if (started)
        return;
    started = true;
}
} // namespace Game

Handle<Game::LevelCompletedManager> CreateLevelCompletedManager()
{
    return CreateObject<Game::LevelCompletedManager>();
}

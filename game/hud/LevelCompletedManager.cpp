#include "game/hud/LevelCompletedManager.h"

namespace Game
{
LevelCompletedManager::LevelCompletedManager()
{
    updateWhenPaused = true;
}
} // namespace Game

Handle<Game::LevelCompletedManager> CreateLevelCompletedManager()
{
    return CreateObject<Game::LevelCompletedManager>();
}

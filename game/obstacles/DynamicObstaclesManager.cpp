#include "game/obstacles/DynamicObstaclesManager.h"

namespace Game
{
DynamicObstaclesManager::DynamicObstaclesManager()
{
    Init();
}

void DynamicObstaclesManager::Init() {}
} // namespace Game

Handle<Game::DynamicObstaclesManager> CreateDynamicObstaclesManager()
{
    return CreateObject<Game::DynamicObstaclesManager>();
}

#include "game/ambience/FishManager.h"

namespace Game
{
FishManager::FishManager()
{
}
} // namespace Game

Handle<Game::FishManager> CreateFishManager()
{
    return CreateObject<Game::FishManager>();
}

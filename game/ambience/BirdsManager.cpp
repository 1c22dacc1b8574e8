#include "game/ambience/BirdsManager.h"

namespace Game
{
BirdsManager::BirdsManager()
{
}
} // namespace Game

Handle<Game::BirdsManager> CreateBirdsManager()
{
    return CreateObject<Game::BirdsManager>();
}

#include "game/ambience/BirdsManager.h"

namespace Game
{
} // namespace Game

Handle<Game::BirdsManager> CreateBirdsManager()
{
    return CreateObject<Game::BirdsManager>();
}

#include "game/ambience/FishManager.h"

namespace Game
{
} // namespace Game

Handle<Game::FishManager> CreateFishManager()
{
    return CreateObject<Game::FishManager>();
}

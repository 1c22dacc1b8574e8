#include "game/ambience/FishManager.h"

Handle<Game::FishManager> CreateFishManager()
{
    return CreateObject<Game::FishManager>();
}

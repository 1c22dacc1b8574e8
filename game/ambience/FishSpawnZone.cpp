#include "game/ambience/FishSpawnZone.h"

Handle<Game::FishSpawnZone> CreateFishSpawnZone()
{
    return CreateObject<Game::FishSpawnZone>();
}

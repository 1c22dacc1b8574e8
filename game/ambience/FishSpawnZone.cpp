#include "game/ambience/FishSpawnZone.h"

namespace Game
{
} // namespace Game

Handle<Game::FishSpawnZone> CreateFishSpawnZone()
{
    return CreateObject<Game::FishSpawnZone>();
}

#include "game/ambience/FishSpawnZone.h"

namespace Game
{
FishSpawnZone::FishSpawnZone()
{
}
} // namespace Game

Handle<Game::FishSpawnZone> CreateFishSpawnZone()
{
    return CreateObject<Game::FishSpawnZone>();
}

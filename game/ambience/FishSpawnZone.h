#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// A zone where fish appear.
class FishSpawnZone : public GameObject
{
public:
    FishSpawnZone() = default;
};
} // namespace Game

Handle<Game::FishSpawnZone> CreateFishSpawnZone();

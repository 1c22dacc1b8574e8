#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// An invisible stretch of water where fish jump: the first one on a level brings the level's fish
// manager, and each one is on the manager's list while it is on the screen.
class FishSpawnZone : public GameObject
{
public:
    FishSpawnZone() = default;

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    // The kind's touch rectangle at the placement.
    void UpdateBounds() override;
};
} // namespace Game

Handle<Game::FishSpawnZone> CreateFishSpawnZone();

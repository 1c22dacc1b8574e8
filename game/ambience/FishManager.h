#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// The level's fish: once every "Time" seconds of the level's fish settings it rolls their "Chance"
// and lets one fish jump in one of its zones.
class FishManager : public GameObject
{
public:
    FishManager() = default;

    void Update(float dt) override;
    void ReleaseLinks() override;

    bool enabled = true;
    float elapsed = 0.0f;
    PoolArray<Handle<>> zones;
};
} // namespace Game

Handle<Game::FishManager> CreateFishManager();

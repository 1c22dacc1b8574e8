#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// The level's birds: now and then, as the level's birds settings allow, releases a few birds of
// the allowed kinds.
class BirdsManager : public GameObject
{
public:
    BirdsManager() = default;

    void Update(float dt) override;

    bool enabled = true;
    float elapsed = 0.0f;
};
} // namespace Game

Handle<Game::BirdsManager> CreateBirdsManager();

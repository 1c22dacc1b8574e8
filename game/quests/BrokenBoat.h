#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
// The wreck of a special level: a broken boat among four bits of debris bobbing on the water.
class BrokenBoat : public GameObject
{
public:
    BrokenBoat();

    // The constructor body.
    void Init();

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    Handle<Animation> boat;
    PoolArray<Handle<Animation>> debris{16};
    // Seconds since construction.
    float clock = 0.0f;
};
} // namespace Game

Handle<Game::BrokenBoat> CreateBrokenBoat();

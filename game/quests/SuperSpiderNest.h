#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class SuperSpider;

// The great spiders' nest: while it stands untouched it brings back the removed spiders of its
// "order"; workers destroy it.
class SuperSpiderNest : public MapObject
{
public:
    SuperSpiderNest();

    // The constructor body.
    void Init();

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;
    void OnStepDone(Handle<> task);

    // One attempt to bring the spider back: its cells are blocked on trial and the attempt holds
    // only if every ordered object stays reachable and every busy unit still has its way home;
    // otherwise the cells are freed again and the next attempt comes 3 seconds later.
    void TrySpawn(SuperSpider& spider);

    Handle<Animation> mainImage;
    // 1.0 while the nest stands, 1 - progress while it is destroyed, 0.0 once it is gone.
    float presence = 1.0f;
    // The spiders of the nest's order.
    PoolArray<Handle<>> list;
};
} // namespace Game

Handle<Game::SuperSpiderNest> CreateSuperSpiderNest();

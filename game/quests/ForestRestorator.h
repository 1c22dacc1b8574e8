#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class ParticlesObject;

// The restorer of a forest: while a tree in its range is felled, or charred and no longer burning,
// it sparkles and offers a druid's cast that brings every tree in its range back.
class ForestRestorator : public MapObject
{
public:
    ForestRestorator();

    // The constructor body.
    void Init();

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    // The level's trees whose anchors lie within the placement's range, in the level's order.
    void CollectTrees();
    // Gathers the trees again and clears the restored flag when one of them is down.
    void CheckTrees();
    // The cast has ended: every gathered tree comes back.
    void OnStepDone(Handle<> task);

    // Felled, or charred and no longer burning.
    static bool NeedsRestoring(const MapObject& tree);

    // Scenery: a restorator placed as "decor" is not drawn, takes no press and holds no goal.
    bool Hidden() const;

    Handle<Animation> mainImage;
    Handle<Animation> snowImage;
    Handle<ParticlesObject> sparkles;
    // The trees in range.
    PoolArray<Handle<>> trees;
    bool offering = true;
    bool restored = false;
    bool treesGathered = false;
};
} // namespace Game

Handle<Game::ForestRestorator> CreateForestRestorator();
Handle<Game::ForestRestorator> CastToForestRestorator(int32_t slot, __BaseClass__* object);

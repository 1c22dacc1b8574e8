#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ParticlesObject;

// The tribes' tree (kind 0 or 1): once its field has been cleared it waits until none of the pipe
// sections of its tag is broken, then wakes with its two effects. It offers no job.
class TreeOUT : public MapObject
{
public:
    explicit TreeOUT(int32_t number);

    // The constructor body.
    void Init(int32_t number);
    // Links the pipe sections that carry the tree's tag, in screen order.
    void LinkObstacles();

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    Handle<ParticlesObject> activeEffect;
    PoolArray<Handle<>> linkedObstacles;
    // Set by the tribes' field; the tree clears it once none of its sections is broken.
    bool held = false;
    Handle<ParticlesObject> waveEffect;
};

// The first kind's wave effect with the settings; its owner draws it.
Handle<ParticlesObject> CreateWaveParticles(GameObjectEditor* settings);
} // namespace Game

Handle<Game::TreeOUT> CreateTreeOUT(int32_t number);

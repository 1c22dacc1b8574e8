#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/ShadowMap.h"
#include "game/presentation/Particle.h"

#include <cstdint>

namespace Game
{
// The level-wide snow storm (or sand storm): a few huge clouds drawn into the small target and
// stretched over the screen as a moving haze. A snow storm freezes every building that stands away
// from heat; either storm tells the troll whether it stands near warmth.
class Blizzard : public ShadowMap
{
public:
    explicit Blizzard(uint8_t flag);

    // The constructor body.
    void Init(uint8_t flag);
    // Lists the level screen's heat sources and buildings in screen order.
    void CollectTargets();
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // The clouds and the shadow contributions, into the storm's target.
    void RenderToTarget(RenderQueue& queue) override;
    void UpdateClouds(float dt);

    Handle<Animation> cloudImage;
    PoolArray<Particle> particles{16};
    int32_t cloudBudget = 0;
    float cloudLife = 0.0f;
    float cloudWidth = 0.0f;
    float cloudHeight = 0.0f;
    float spawnRemainder = 0.0f;
    // 0..1, from the level's fog record.
    float fogDensity = 0.0f;
    // Set for a sandstorm, clear for a snow storm.
    bool sandstorm = false;
    // Filled once after loading: the objects that warm (their heat-source flag) and the buildings.
    PoolArray<Handle<>> heatSources{16};
    PoolArray<Handle<>> buildings{16};

private:
    void SpawnCloud(Particle& cloud);
};
} // namespace Game

Handle<Game::Blizzard> CreateBlizzard();
Handle<Game::Blizzard> CreateBlizzard(uint8_t flag);

// A second counted handle to the slot when the object is a blizzard or a sandstorm, else none.
Handle<Game::Blizzard> CastToBlizzard(int32_t slot, __BaseClass__* object);

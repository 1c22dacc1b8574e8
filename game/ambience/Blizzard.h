#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/ShadowMap.h"
#include "game/presentation/Particle.h"

#include <cstdint>

namespace Game
{
// A blizzard, on the shadow layer.
class Blizzard : public ShadowMap
{
public:
    explicit Blizzard(uint8_t flag);

    // The constructor body.
    void Init(uint8_t flag);
    // Lists the level screen's heat sources and buildings in screen order.
    void CollectTargets();

    Handle<> cloudImage;
    PoolArray<Particle> particles;
    int32_t value = 0;
    // 0..1, from the level's fog record.
    float fogDensity = 0.0f;
    // Set for a sandstorm, clear for a snow storm.
    bool sandstorm = false;
    // Filled once after loading: the objects that warm (their heat-source flag) and the buildings.
    PoolArray<Handle<>> heatSources;
    PoolArray<Handle<>> buildings;
};
} // namespace Game

Handle<Game::Blizzard> CreateBlizzard();
Handle<Game::Blizzard> CreateBlizzard(uint8_t flag);

// A second counted handle to the slot when the object is a blizzard or a sandstorm, else none.
Handle<Game::Blizzard> CastToBlizzard(int32_t slot, __BaseClass__* object);

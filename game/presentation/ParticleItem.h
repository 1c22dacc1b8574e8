#pragma once

#include "core/Handle.h"
#include "game/presentation/ParticleFileResource.h"

namespace Game
{
// One emitter of a particle object, with its own clock and position.
class ParticleItem : public __BaseClass__
{
public:
    ParticleItem() = default;
    ParticleItem(const ParticleItem&) = default;
    ParticleItem& operator=(const ParticleItem&) = default;
    ~ParticleItem() override = default;

    // Holds the emitter by a game reference (the old one let go).
    void AssignEmitter(const ParticleFileRef& other) { emitter = other; }

    float time = 0.0f;
    float endTime = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    ParticleFileRef emitter;
};
} // namespace Game

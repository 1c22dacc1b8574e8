#pragma once

#include "core/PoolString.h"
#include "core/ResourceRef.h"
#include "core/ResourceTable.h"

namespace host
{
class PyroEmitter;
class PyroFile;
} // namespace host

// One emitter of a cached particle file, with its own clock and position.
struct ParticleFileResource : SharedRecord
{
    // The emitter of the file's first prototype; the file comes from the particle-file cache.
    explicit ParticleFileResource(const PoolString& fileName);
    ~ParticleFileResource();

    // Runs the emitter up to the target time in steps of at most 0.05 s, emitting while a step
    // starts no later than emitUntil; a target behind the clock only sets the clock.
    void Advance(float target, float emitUntil);
    // Back to the identity transform when a custom one is set.
    void ResetTransform();

    host::PyroEmitter* emitter = nullptr;
    host::PyroFile* file = nullptr;
    float time = 0.0f;
    uint8_t customTransform = 0;
    PoolString name;
    float x = 0.0f;
    float y = 0.0f;
};

using ParticleFileRef = ResourceRef<ParticleFileResource>;

// A new emitter of the named particle file, held by the table reference returned.
ResourceTableRef<ParticleFileResource> CreateParticleEmitter(const PoolString& fileName);

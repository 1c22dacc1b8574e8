/*
 * Wraps one emitter built from the first prototype of a particle file held by the shared
 * particle-file cache. The constructor acquires the file, creates its textures and the emitter,
 * and turns either a thrown error or a null emitter into a failure report after releasing the file
 * again. The destructor deletes the emitter, releases the cache entry by the stored name and
 * unregisters. Advance drives the emitter's clock in bounded steps, and ResetTransform undoes a
 * transform only when one was set.
 */
#include "game/presentation/ParticleFileResource.h"

#include "game/presentation/ParticleFileCache.h"
#include "host/particles/PyroEmitter.h"
#include "host/particles/PyroErrors.h"
#include "host/particles/PyroFile.h"

#include <algorithm>
#include <string>

namespace
{
constexpr float kMaxStep = 0.05f;
const float kIdentity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
} // namespace

ParticleFileResource::ParticleFileResource(const PoolString& fileName)
{
    if (!gParticleFileCache)
        ParticleFailure(fileName.CStr(), "particle emitters need the particle-file cache");
    // Registered only once the emitter stands: a failure leaves neither a slot nor a user behind.
    file = gParticleFileCache->Acquire(fileName);
    const host::PyroEmitterPrototype* prototype = file->GetEmitter(0);
    // With no prototype the name is empty, and CreateEmitter is still called with it.
    const std::string prototypeName = prototype ? prototype->GetName() : std::string();
    std::string reason;
    try
    {
        file->CreateTextures();
        emitter = file->CreateEmitter(prototypeName);
    }
    catch (const host::PyroException& e)
    {
        reason = "cannot create the emitter \"" + prototypeName + "\": " + e.what();
    }
    // Null either after an exception, when reason is already set, or when CreateEmitter returned
    // null without throwing, when reason stays empty.
    if (emitter == nullptr)
    {
        gParticleFileCache->Release(fileName);
        ParticleFailure(fileName.CStr(), reason.empty() ? "the file has no emitter" : reason);
    }
    ResourceTable::Register(this);
    // The destructor releases the cache entry under this name.
    name = fileName;
}

ParticleFileResource::~ParticleFileResource()
{
    delete emitter;
    if (gParticleFileCache)
        gParticleFileCache->Release(name);
    ResourceTable::Unregister(this);
}

void ParticleFileResource::Advance(float target, float emitUntil)
{
    // From 0 to 0.12 this runs steps of 0.05, 0.05 and 0.02, and each step emits only if emitUntil
    // is at or past the clock at its start.
    float remaining = target - time;
    while (remaining > 0.0f)
    {
        const float step = std::min(remaining, kMaxStep);
        emitter->Prepare(time, step);
        emitter->Move(time, step, x, y, 0.0f, emitUntil >= time);
        time += step;
        remaining -= step;
    }
    // Snaps away the rounding left by the summed steps; for a target behind the clock the loop is
    // skipped and only this runs.
    time = target;
}

void ParticleFileResource::ResetTransform()
{
    if (!customTransform)
        return;
    emitter->SetTransform(kIdentity);
    customTransform = 0;
}

ResourceTableRef<ParticleFileResource> CreateParticleEmitter(const PoolString& fileName)
{
    return ResourceTableRef<ParticleFileResource>(new ParticleFileResource(fileName));
}

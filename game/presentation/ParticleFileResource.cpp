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
    ResourceTable::Register(this);
    if (!gParticleFileCache)
        ParticleFatal("Particle emitters need the particle-file cache");
    file = gParticleFileCache->Acquire(fileName);
    const host::PyroEmitterPrototype* prototype = file ? file->GetEmitter(0) : nullptr;
    const std::string prototypeName = prototype ? prototype->GetName() : std::string();
    try
    {
        file->CreateTextures();
        emitter = file->CreateEmitter(prototypeName);
    }
    catch (const host::PyroException& e)
    {
        const std::string text = "Cannot create the emitter \"" + prototypeName + "\" of the particle file " +
                                 std::string(fileName.CStr()) + ": " + e.what();
        ParticleFatal(text.c_str());
    }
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
    float remaining = target - time;
    while (remaining > 0.0f)
    {
        const float step = std::min(remaining, kMaxStep);
        emitter->Prepare(time, step);
        emitter->Move(time, step, x, y, 0.0f, emitUntil >= time);
        time += step;
        remaining -= step;
    }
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

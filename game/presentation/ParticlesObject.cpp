#include "game/presentation/ParticlesObject.h"

#include "game/objects/CheckedCast.h"

namespace Game
{
ParticlesObject::ParticlesObject(const char* fileName, GameObjectEditor* settings, uint8_t flag)
{
    Init(fileName, settings, flag);
}

ParticlesObject::ParticlesObject(BaseOnly)
{
    repeatTimer = 0.0f;
    lingering = 0;
    lingerTime = 3.0f;
    alphaFactor = 1.0f;
}

void ParticlesObject::Init(const char* fileName, GameObjectEditor* settings, uint8_t flag)
{
    this->fileName = PoolString(fileName);
    placementSource = settings;
    if (settings != nullptr)
    {
        placementCopy = *settings;
        placementRecord = &placementCopy;
    }
    selfManaged = flag;
    repeatTimer = 0.0f;
    lingering = 0;
    lingerTime = 3.0f;
    alphaFactor = 1.0f;
}
} // namespace Game

int32_t CreateParticlesObject(const char* fileName, Game::GameObjectEditor* settings, uint8_t flag)
{
    Handle<Game::ParticlesObject> created = CreateObject<Game::ParticlesObject>(fileName, settings, flag);
    // The slot goes out carrying the reference; the handle drops its own.
    MemoryManager::AddReference(created.Slot());
    return created.Slot();
}

Handle<Game::ParticlesObject> CastToParticlesObject(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::ParticlesObject>(slot, object);
}

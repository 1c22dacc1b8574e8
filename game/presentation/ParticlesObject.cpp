#include "game/presentation/ParticlesObject.h"

int32_t CreateParticlesObject(const char* fileName, Game::GameObjectEditor* editor, uint8_t flag)
{
    Handle<Game::ParticlesObject> created = CreateObject<Game::ParticlesObject>(fileName, editor, flag);
    // The slot goes out carrying the reference; the handle drops its own.
    MemoryManager::AddReference(created.Slot());
    return created.Slot();
}

#include "game/presentation/Animation.h"

int32_t CreateAnimationByName(const char* name)
{
    Handle<Game::Animation> created = CreateObject<Game::Animation>(name);
    // The slot goes out carrying the reference; the handle drops its own.
    MemoryManager::AddReference(created.Slot());
    return created.Slot();
}

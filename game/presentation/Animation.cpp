#include "game/presentation/Animation.h"

namespace Game
{
Animation::Animation(AnimationRef resource, uint8_t mirrorX, uint8_t mirrorY)
{
    InitFromResource(resource, mirrorX, mirrorY);
}

Animation::Animation(const MetadataNative::Animation* descriptor) : descriptor(descriptor)
{
    Refresh();
    mirrorX = 0;
    mirrorY = 0;
    elapsed = 0.0f;
    frameTime = 0.1f;
    frame = 0;
    previousFrame = 0;
    cycleCount = 0;
    repeatCount = -1;
    playMode = 0;
}

void Animation::InitFromResource(AnimationRef, uint8_t, uint8_t) {}

void Animation::Refresh() {}
} // namespace Game

int32_t CreateAnimationByName(const char* name)
{
    Handle<Game::Animation> created = CreateObject<Game::Animation>(name);
    // The slot goes out carrying the reference; the handle drops its own.
    MemoryManager::AddReference(created.Slot());
    return created.Slot();
}

#include "game/presentation/AnimationObject.h"

namespace Game
{
AnimationObject::AnimationObject(const PoolString& name)
{
    Init(name);
}

AnimationObject::AnimationObject(const PoolString& name, ByCopy)
{
    InitCopy(name);
}

void AnimationObject::Init(const PoolString&) {}

void AnimationObject::InitCopy(const PoolString& name)
{
    Init(name);
}
} // namespace Game

Handle<Game::AnimationObject> CreateAnimationObject(const PoolString& imagePath)
{
    return CreateObject<Game::AnimationObject>(imagePath);
}

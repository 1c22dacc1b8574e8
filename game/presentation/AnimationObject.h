#pragma once

#include "core/Color.h"
#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/objects/GameObject.h"

namespace Game
{
// A game object that shows one named animation.
class AnimationObject : public GameObject
{
public:
    explicit AnimationObject(const PoolString& name);
    // Builds the same object by the body's second copy.
    struct ByCopy
    {
    };
    AnimationObject(const PoolString& name, ByCopy);
    ~AnimationObject() override = default;

    // The constructor body, and its identical copy.
    void Init(const PoolString& name);
    void InitCopy(const PoolString& name);

    Handle<> animation;
    Color colour;
};
} // namespace Game

// The image path is "Data\Images\" followed by the kind's asset name.
Handle<Game::AnimationObject> CreateAnimationObject(const PoolString& imagePath);

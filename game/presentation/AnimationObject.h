#pragma once

#include "core/Color.h"
#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/objects/GameObject.h"

namespace Game
{
class Animation;

// A game object that shows one named animation; whoever owns it advances the animation.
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

    // The constructor body, and its identical copy; a name missing from the animation table throws
    // the int 0.
    void Init(const PoolString& name);
    void InitCopy(const PoolString& name);

    // Position from the placement record plus the animation box's left and top; size from the box.
    void Snap();
    void UpdateBounds() override { Snap(); }
    void Draw(RenderQueue& queue) override;

    Animation* GetAnimation() const;

    Handle<> animation;
    Color colour;
};
} // namespace Game

// The image path is "Data\Images\" followed by the kind's asset name.
Handle<Game::AnimationObject> CreateAnimationObject(const PoolString& imagePath);

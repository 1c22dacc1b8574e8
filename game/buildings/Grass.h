#pragma once

#include "core/Handle.h"
#include "core/Matrix.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class Animation;

// One stalk of grass of a garden or a field: it grows in, sways, fades to a cut stub while its
// owner's work passes 60% and grows back after a random delay. Its owner moves and draws it.
class Grass : public GameObject
{
public:
    Grass(int32_t variant, uint8_t soundAllowed);

    // The constructor body.
    void Init(int32_t variant, uint8_t soundAllowed);

    // Draws under the sway transform; nothing with a blend preset set.
    void Draw(RenderQueue& queue) override;
    // The shadow, 14 px further left, under the same transform.
    void DrawShadow(RenderQueue& queue) override;

    // One step of the stalk; progress is the owner's work timer (-1 idle).
    void Grow(float dt, float progress);

    // The sway about the pivot at depth 400, mapped back to the 1024 x 768 screen: pixels to the
    // screen's -1..1 square.
    static Matrix4 SwayTransform(FloatPoint pivot, float shear);
    // The horizontal shear the sway timers give.
    float Shear() const;

    Handle<Animation> stalkImage;
    float swayA = 100.0f;
    float swayB = 0.0f;
    float baseX = 0.0f;
    float baseY = 0.0f;
    // 0..1 of the full size.
    float growth = 0.0f;
    float regrowDelay = 0.0f;
    Handle<Animation> cutImage;
    bool regrowPending = false;
    // 1 the full stalk, 0 the cut stub.
    float visibility = 1.0f;
    bool cut = false;
    Handle<Animation> shadowCutImage;
    Handle<Animation> shadowImage;
    bool soundPending = true;
    bool soundAllowed = false;

private:
    void DrawPair(RenderQueue& queue, const Handle<Animation>& full, const Handle<Animation>& stub, float centreX);
};
} // namespace Game

Handle<Game::Grass> CreateGrass(int32_t variant, uint8_t soundAllowed);

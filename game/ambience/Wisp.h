#pragma once

#include "core/Color.h"
#include "core/Handle.h"
#include "core/Maths.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class Wisps;

// One green light spiralling up around its owner with a trail of ten fading copies; it passes
// behind the owner's mask on the back half of its orbit.
class Wisp : public GameObject
{
public:
    Wisp(Handle<> group, int32_t mode);

    // The constructor body.
    void Init(Handle<> group, int32_t mode);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    // Copies the owner's alpha, place, depth, pivot offset, mask and drift.
    void SetOwner(Handle<> group);
    void SetOwner(const Wisps& group);
    // The point of the path at the angle ahead of the phase (behind for a negative one), with
    // whether it is in sight.
    FloatPoint GetPosition(float offsetAngle, bool& visible) const;

    Handle<Animation> image;
    Handle<Animation> mask;
    // Angle on the path in radians.
    float phase = 0.0f;
    // Radians per second.
    float speed = 0.0f;
    float depth = 0.0f;
    float baseX = 0.0f;
    float baseY = 0.0f;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    float ownerAlpha = 0.0f;
    int32_t driftEnd = 0;
    int32_t driftStart = 0;
    float fade = 0.0f;
    bool visible = false;
    Color colour{{0, 255, 0, 255}};
    int32_t mode = 0;
};
} // namespace Game

Handle<Game::Wisp> CreateWisp(const Handle<>& group, int32_t mode);

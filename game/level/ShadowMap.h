#pragma once

#include "core/Handle.h"
#include "core/Matrix.h"
#include "core/PoolArray.h"
#include "game/level/FogItem.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ImageResource.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
// The level's night or fog layer: a small square target, drawn into before the level draws
// (the lights of the level's objects at night, circling fog puffs in fog), stretched over the
// whole wide screen when the layer's turn comes.
class ShadowMap : public GameObject
{
public:
    // fog 1 makes the fog layer, 0 the night layer; strength is a percentage.
    ShadowMap(int32_t fog, float strength);

    // The constructor body.
    void Init(int32_t fog, float strength);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // Called by the level before its objects are drawn.
    virtual void RenderToTarget(RenderQueue& queue);

    ImageRef target;
    Handle<Animation> fogImage;
    PoolArray<FogItem> puffs;
    int32_t fog = 0;
    float strength = 0.0f;
    float time = 0.0f;

protected:
    // The members alone, with no layer set up: the base of the storm, which makes its own.
    ShadowMap() = default;
    // The queue's transform followed by the squeeze that fits the 4:3 playfield into the square
    // target.
    static Matrix4 TargetTransform(const Matrix4& kept);
};
} // namespace Game

Handle<Game::ShadowMap> CreateShadowMap(int32_t fog, float strength);

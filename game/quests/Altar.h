#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class GameObjectEditor;
class ObjectEditor;
class ParticlesObject;

// A totem altar a druid brings to life by casting at it. Variant 0 wakes the level's skulls with
// its dead wave; variant 1 freezes its druid at the altar while ice grows around the level's first
// druid.
class Altar : public MapObject
{
public:
    Altar(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    // The first druid's cast.
    void OnCastStart(Handle<> task);
    void OnCastProgress(Handle<> task);
    void OnCastDone(Handle<> task);
    // Every skull of the level starts its sequence.
    void SkillUpHeadFalls();
    // The ice shards of the freeze record's extra list, made anew.
    void BuildListItems();

    int32_t variant = -1;
    Handle<Animation> mainImage;
    // Variant 1 only.
    Handle<Animation> baseImage;
    Handle<ParticlesObject> firstEffect;
    Handle<ParticlesObject> secondEffect;
    // 0 until the cast starts, its progress while casting, 1 once activated.
    float activation = 0.0f;
    float swaySpeed = 1.0f;
    float baseSpeedPhase = 0.0f;
    float baseDriftPhase = 0.0f;
    float topSpeedPhase = 0.0f;
    float topDriftPhase = 0.0f;

    // The freeze of variant 1, one entry per ice image.
    PoolArray<Handle<>> iceImages{16};
    PoolArray<float> iceDelays{16};
    PoolArray<float> iceGrowth{16};
    // Degrees.
    PoolArray<float> iceAngles{16};
    PoolArray<float> iceLives{16};
    PoolArray<FloatPoint> icePositions{16};
    bool freezeActive = false;
    FloatPoint freezeCentre{0.0f, 0.0f};
    PoolArray<Handle<>> iceShards{16};

private:
    void SetUpFreeze();
    void UpdateFreeze(float dt);
    void DrawIceImages(RenderQueue& queue);
    void DrawSheared(RenderQueue& queue, Animation* image, FloatPoint at, float a, float b);
};
} // namespace Game

Handle<Game::Altar> CreateAltar(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);

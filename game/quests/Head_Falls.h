#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
class Animation;
class ParticlesObject;

// The rock skull of levels 6 and 7 with its three streams and three waterfalls. Once the altar
// wakes it, the streams stop, the waterfalls switch to their ending, the jaw shakes and slides
// and a patch fades in, all timed by the skull's metadata record. It never takes a click.
class Head_Falls : public MapObject
{
public:
    Head_Falls();

    // The constructor body.
    void Init();

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // In pairs: 2k is waterfall k running, 2k + 1 its ending.
    PoolArray<Handle<>> waterfalls;
    PoolArray<Handle<>> streams;
    Handle<Animation> skullImage;
    Handle<Animation> jawImage;
    Handle<Animation> patchImage;
    // Where the jaw ends, from the placement position.
    FloatPoint jawOffset{0.0f, 0.0f};
    float waterfallDelay = 0.0f;
    float patchDelay = 0.0f;
    float patchFadeTime = 0.0f;
    float jawDelay = 0.0f;
    float jawMoveTime = 0.0f;
    // Set by the altar; nothing clears it.
    bool altarStarted = false;
    float waterfallTimer = 0.0f;
    float patchDelayTimer = 0.0f;
    float patchFadeTimer = 0.0f;
    float jawDelayTimer = 0.0f;
    float jawMoveTimer = 0.0f;
    // Half-range of the jaw's jitter per axis.
    FloatPoint jawShake{0.0f, 0.0f};
    Handle<> shadow;
    GameObjectEditor shadowPlacement;
};

// A particle effect of a scene: the file with the placement of the editor record, drawn by its
// owner rather than by itself.
Handle<ParticlesObject> CreateSceneParticles(const char* fileName, GameObjectEditor* editor);
// A scene's own sub-object joins its screen with it, and leaves with it when the screen holds it.
void AddToOwnersScreen(const Handle<>& screen, const Handle<>& object);
void RemoveFromOwnersScreen(const Handle<>& screen, const Handle<>& object);
} // namespace Game

Handle<Game::Head_Falls> CreateHead_Falls();

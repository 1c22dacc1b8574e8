#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
class Animation;
class AnimationObject;
class ArrowIcon;
class ParticlesObject;
namespace Metadata
{
class FireSettings;
}

// A fire place. A worker's job lights it (it catches at 60% of the job); it burns for the "fire"
// row's "time_update" seconds and goes out again unless it is a big fire. Some burn from the start
// or light themselves after a timer; the troll fire takes a worker's job and then a druid's cast
// that calls down a meteor. Its flames melt the snow on it and light the night's shadow map.
class Fire : public MapObject
{
public:
    // The troll's fire; on level 40 the big fire's prototype makes one too.
    static constexpr int32_t kTrollKind = 102;
    static constexpr int32_t kBigKind = 101;

    Fire(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    // The flickering light spot, into the shadow map's target.
    void DrawShadow(RenderQueue& queue) override;

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkStart(Handle<> task);
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    // Placement records of the snow object and of the snow place.
    GameObjectEditor snowRecord;
    GameObjectEditor snowPlaceRecord;
    Handle<Animation> barePlaceImage;
    Handle<Animation> fireWoodImage;
    Handle<ParticlesObject> fireEffect;
    Handle<Animation> lightImage;
    Handle<AnimationObject> snowObject;
    Handle<AnimationObject> snowPlace;
    Handle<Metadata::FireSettings> settings;
    // Rises 0.5 per second while lit, falls as fast otherwise.
    float flameLevel = 0.0f;
    float flickerClock = 0.0f;
    // Burning left after a lighting job; -1 burns without limit.
    float burnTime = -1.0f;
    float snowLevel = 1.0f;
    // Only the bare place is drawn; cleared once fire wood lies on it.
    bool barePlace = true;
    // Burning: a lit fire takes no order.
    bool lit = false;
    // Clear while the dam water holds the fire out of play: not drawn, not burning down.
    bool inPlay = true;
    float ignitionTimer = 0.0f;
    // The quake fire's lock runs out with it after the quake.
    float quakeHold = 3.0f;
    bool quakePending = true;
    bool warningQuake = false;
    // Created, placed and stopped, but nothing starts it.
    Handle<ParticlesObject> coalEffect;
    int32_t kind = 0;
    Handle<ParticlesObject> meteorEffect;
    float meteorHeight = 0.0f;
    // The troll's fire (kind 102): two jobs, the symbol and then a druid's meteor.
    bool trollFire = false;
    bool meteor = false;
    // The troll fire's first job is done: the next one is a druid's cast.
    bool trollStage = false;
    // The live troll fire: set and cleared by the troll.
    bool trollLink = false;
    Handle<ParticlesObject> afterMeteorEffect;
    Handle<ArrowIcon> hintArrow;
    bool hintAllowed = true;
    bool hintRequest = false;

private:
    // The prototype's variant; 0 without a prototype.
    int32_t Variant() const;
    FloatPoint Centre() const;
    // The lit fire's experience, its goal once, and the finishing sound when it is quiet.
    void CreditLighting();
    // Fires near this one that may still show their arrow are asked to.
    void RequestHints();
    // Levels 22 and 45: the "shake" fire's earthquake and the input lock around it.
    void UpdateQuake(float dt);
};
} // namespace Game

Handle<Game::Fire> CreateFire(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);

// A second counted handle to the slot when the object is a fire place, else none.
Handle<Game::Fire> CastToFire(int32_t slot, __BaseClass__* object);

// The falling meteor of the troll fire; its owner draws it.
Handle<Game::ParticlesObject> MakeMeteorParticles(Game::GameObjectEditor* settings);
// The snow lying on a big fire place and on a plain one; none when the picture is missing.
Handle<Game::AnimationObject> MakeBigFireSnow();
Handle<Game::AnimationObject> MakeFireSnow();

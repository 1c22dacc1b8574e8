#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class ObjectEditor;
class ParticlesObject;

// The great spider on a road: a druid's cast drives it off, and while its nest stands the nest
// brings it back.
class SuperSpider : public MapObject
{
public:
    explicit SuperSpider(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    // Hooks of the druid's cast.
    void OnStepProgress(Handle<> task);
    void OnStepDone(Handle<> task);
    // Back on the road: its cells blocked again, the action played once while it fades in. Nothing
    // while it stands or is already coming back.
    void Appear();

    Handle<Animation> idle;
    Handle<Animation> action;
    Handle<Animation> current;
    Handle<ParticlesObject> dust;
    bool present = true;
    bool appearing = false;
    // The action has played for the current hover.
    bool reacted = false;
    // Raised by the cast (fading out), lowered while coming back (fading in).
    float appearFade = 0.0f;
    // Seconds until the nest may bring the removed spider back.
    float returnTimer = 0.0f;
};

// What the road spiders share: the idle one breathes at its own pace, and when a cycle of the
// current animation ends, the idle one gives way to the action once per hover, the action to the
// idle one. True when the action has just started (its sound is then played).
void PaceSpiderIdle(Animation& idle);
bool StepSpiderAnimations(Handle<Animation>& current, const Handle<Animation>& idle,
                          const Handle<Animation>& action, bool hovered, bool& reacted, float dt);
// The pointer leaves a spider: the action may play again at the next hover.
void LeaveSpider(MapObject& spider, bool& reacted);
// In the highlight pass a spider shows only while one of its blink pulses runs.
bool SpiderPulseRuns(const MapObject& spider);
// A fade factor (0..1 intended) as the spiders' alpha byte: trunc(factor x 255) modulo 256.
uint8_t SpiderAlpha(float factor);
} // namespace Game

Handle<Game::SuperSpider> CreateSuperSpider(Game::ObjectEditor* editorRecord);
Handle<Game::SuperSpider> CastToSuperSpider(int32_t slot, __BaseClass__* object);

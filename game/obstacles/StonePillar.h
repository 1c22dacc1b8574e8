#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class AnimationObject;
class ObjectEditor;
class ParticlesObject;

// Two broken stone pillars mended in one job once their goal is unlocked. The first pillar is drawn
// by two picture objects of its own on the screen, so that the screen sorts it apart; the second
// by the stone pillar. Both cross-fade from broken to repaired with the work.
class StonePillar : public MapObject
{
public:
    explicit StonePillar(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    // The broken pictures of a prototype variant.
    struct Look
    {
        int32_t variant;
        const char* brokenFirst;
        const char* brokenSecond;
    };
    static constexpr int32_t kLookCount = 4;
    static const Look kLooks[kLookCount];
    static const Look* FindLook(int32_t variant);

    Handle<AnimationObject> repairedFirst;
    Handle<AnimationObject> brokenFirst;
    Handle<Animation> repairedSecond;
    Handle<Animation> brokenSecond;
    Handle<ParticlesObject> dust;
    // 0 broken .. 1 repaired.
    float stageProgress = 0.0f;
    // The variant is one the catalogue knows; any other takes no order.
    bool known = false;
};
} // namespace Game

Handle<Game::StonePillar> CreateStonePillar(Game::ObjectEditor* editorRecord);
// The picture object of the repaired first pillar; a missing picture throws the int 0, after the
// block is freed.
Handle<Game::AnimationObject> CreatePillarFirstObject();

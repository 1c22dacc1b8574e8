#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class ObjectEditor;
class ParticlesObject;

// One bank's half of the dam across the river: one job cross-fades it from unbuilt to built under
// build dust, switches it to its second footprint and tells the river.
class Damb : public MapObject
{
public:
    explicit Damb(ObjectEditor* editorRecord);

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
    void OnWorkStart(Handle<> task);
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    // Finished halves of the level: every half's constructor sets it to 0, so the two halves of a
    // level count from 0 together.
    static int32_t finishedDams;

    Handle<ParticlesObject> dust;
    // 0 unbuilt .. 1 built.
    float stageProgress = 0.0f;
    Handle<Animation> unbuiltImage;
    Handle<Animation> builtImage;
};
} // namespace Game

Handle<Game::Damb> CreateDamb(Game::ObjectEditor* editorRecord);

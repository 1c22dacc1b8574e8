#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class ParticlesObject;

// A snowman that workers build in three orders, one stage each: the next stage fades in while a
// worker builds and snow dust rises; the third completes it and counts towards its goal.
class SnowMan : public MapObject
{
public:
    SnowMan();

    // The constructor body.
    void Init();

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    void OnStepStart(Handle<> task);
    void OnStepProgress(Handle<> task);
    void OnStepDone(Handle<> task);
    Animation* StageImage(int32_t index) const;

    // The four stage images; the first and the last in one of three random looks.
    PoolArray<Handle<>> stageImages;
    Handle<ParticlesObject> dust;
    // The running stage's work, 0 when idle.
    float progress = 0.0f;
    // Finished stages, 0 to 3.
    int32_t stage = 0;
};
} // namespace Game

Handle<Game::SnowMan> CreateSnowMan();

#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
class Animation;
class ParticlesObject;

// Base of the structures repaired or cleared in stages. Each stage is one job; its picture fades
// into the next one's while the first unit works, and the end of that unit's work moves the stage
// on, after which the subclass's UpdateStageInfo says what the new stage is.
class PartialStructure : public MapObject
{
public:
    PartialStructure();

    // Dynamic obstacles and the pipes leave their screen the same way.
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    virtual void OnWorkStart(Handle<> task);
    virtual void OnWorkProgress(Handle<> task);
    virtual void OnWorkDone(Handle<> task);
    // Turns the stage counter into the stage's row, info key, flags, footprint and goal.
    virtual void UpdateStageInfo();

    // Forwarders for stored callbacks: each hands the operation a counted copy of the task.
    static int32_t CallOnWorkStart(__BaseClass__* target, Handle<> task);
    static int32_t CallOnWorkProgress(__BaseClass__* target, Handle<> task);
    static int32_t CallOnWorkDone(__BaseClass__* target, Handle<> task);

    // The dust emitter, its settings named after the current info key; not started here.
    void CreateBuildDust();
    // Appends the picture of the next stage; a name without a picture draws nothing.
    void AddStage(const char* image);
    // The stage picture at the index, or none.
    Animation* StageImage(int32_t index) const;
    // The stage picture at the placement, its alpha from the factor (wrapping outside 0..1).
    void DrawStage(RenderQueue& queue, int32_t index, float factor) const;
    // The rectangle from the picture's frame box at the placement; the 10 x 10 box around the
    // placement when the picture has no frame.
    void SetBoundsFrom(const Animation* picture);
    // The build dust as a particle object, or none.
    ParticlesObject* Dust() const;
    // "work_finish" at the structure, unless the ambience is busy with a voice.
    void PlayWorkFinish();

    // The build dust; it draws itself once started.
    Handle<> dust;
    // Element i is the picture of stage i.
    PoolArray<Handle<>> stages{16};
    // The index of the current stage.
    int32_t stage = 0;
    // 0..1 of the stage whose work runs, 0 when none runs.
    float stageProgress = 0.0f;
};
} // namespace Game

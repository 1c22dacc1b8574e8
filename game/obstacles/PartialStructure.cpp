/*
 * Supplies the shared base for objects built or taken apart in picture stages. Subclasses append
 * stage images with AddStage and create the dust emitter. Draw cross-fades the current stage into
 * the next by stageProgress, and the bounds come from the first stage's picture. The static Call
 * forwarders that job rows bind dispatch to the virtual OnWorkStart, OnWorkProgress and
 * OnWorkDone. Progress copies the step's progress into WorkTimer and stageProgress; done credits
 * the worker, advances the stage, resets both values and plays the finish sound. Update keeps the
 * dust placed by the prototype's variant.
 */
#include "game/obstacles/PartialStructure.h"

#include "core/Color.h"
#include "core/PoolString.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/level/ObjectJob.h"
#include "game/level/ObjectSelection.h"
#include "game/level/Task.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/types/Editor.h"
#include "game/units/Human.h"

namespace Game
{
namespace
{
constexpr const char* kDustEffect = "data\\particles\\build_dust.pyro";
constexpr const char* kDustSettings = "Objects\\PartialStructure\\Particles";
} // namespace

PartialStructure::PartialStructure()
{
    hittable = true;
    glowOnHover = true;
    NormalSelectable = true;
    TutorialDoneWhenEmpty = true;
    Selection->big = true;
}

void PartialStructure::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
}

void PartialStructure::Update(float dt)
{
    MapObject::Update(dt);
    ParticlesObject* emitter = Dust();
    if (emitter == nullptr)
        return;
    // The placement's prototype wins over the object's own record, as ParsingShips::Init sets it.
    const ObjectEditor* prototype =
        placementRecord != nullptr && placementRecord->prototype != nullptr ? placementRecord->prototype : editorRecord;
    switch (prototype != nullptr ? prototype->variant : -1)
    {
    case 0:
        // Example: variant 0 with x 100 and width 160 puts the dust at 100 + 150 = 250 across, at
        // half height.
        emitter->offsetX = x + 0.9375f * width;
        emitter->offsetY = y + 0.5f * height;
        break;
    case 1:
    case 2:
    case 41:
        emitter->offsetX = x + 0.75f * width;
        emitter->offsetY = y + 0.75f * height;
        break;
    case 3:
    case 4:
    case 5:
        emitter->offsetX = x + 0.9375f * width;
        emitter->offsetY = y + 0.75f * height;
        break;
    default:
        // Where its own settings put it.
        break;
    }
    emitter->SetDrawOrderOffset(Handle<GameObject>::FromIndex(ownHandle), 1.0f);
}

void PartialStructure::UpdateBounds()
{
    // The first stage's picture frames every stage.
    SetBoundsFrom(StageImage(0));
}

void PartialStructure::Draw(RenderQueue& queue)
{
    const int32_t n = stages.Count();
    // With three stages, stage 1 and stageProgress 0.4, stage 1 is drawn at full alpha and stage 2
    // over it at 0.4; a stage out of range, negative or past the end, shows the last picture
    // alone.
    if (stage >= 0 && stage < n)
    {
        DrawStage(queue, stage, 1.0f);
        if (stage + 1 < n)
            DrawStage(queue, stage + 1, stageProgress);
    }
    else if (n >= 1)
        DrawStage(queue, n - 1, 1.0f);
}

void PartialStructure::OnWorkStart(Handle<>)
{
    glowOnHover = false;
    NormalSelectable = false;
    if (ParticlesObject* emitter = Dust())
        emitter->Stop(false);
}

void PartialStructure::OnWorkProgress(Handle<> task)
{
    const auto* step = dynamic_cast<const Task*>(task.Get());
    if (step == nullptr)
        return;
    // WorkTimer doubles as the progress mark: WithdrawObstacleJob reads a non-negative value as a
    // job in hand.
    const float p = StepProgress(*step);
    WorkTimer = p;
    stageProgress = p;
}

void PartialStructure::OnWorkDone(Handle<> task)
{
    // A druid, or no unit at all, finishes the stage without pay.
    if (auto* worker = dynamic_cast<Human*>(WorkerOfStep(task).Get()); worker != nullptr && Info != nullptr)
        worker->ShowResourceGain(*Info, Handle<>::FromIndex(ownHandle), true);
    ++stage;
    // -1 is the idle mark WithdrawObstacleJob checks, and a zero stageProgress keeps Draw from
    // half-fading in the stage after the new one.
    WorkTimer = -1.0f;
    stageProgress = 0.0f;
    glowOnHover = true;
    NormalSelectable = true;
    PlayWorkFinish();
    if (ParticlesObject* emitter = Dust())
        emitter->Stop(false);
}

void PartialStructure::UpdateStageInfo() {}

// Always returns 0; the target must be a PartialStructure, since the static_cast does not check.
int32_t PartialStructure::CallOnWorkStart(__BaseClass__* target, Handle<> task)
{
    static_cast<PartialStructure*>(target)->OnWorkStart(task);
    return 0;
}

int32_t PartialStructure::CallOnWorkProgress(__BaseClass__* target, Handle<> task)
{
    static_cast<PartialStructure*>(target)->OnWorkProgress(task);
    return 0;
}

int32_t PartialStructure::CallOnWorkDone(__BaseClass__* target, Handle<> task)
{
    static_cast<PartialStructure*>(target)->OnWorkDone(task);
    return 0;
}

void PartialStructure::CreateBuildDust()
{
    // The settings are found under the dust prefix joined with InfoKey, so this must run after
    // InfoKey is set, as ParsingShips::Init does after UpdateStageInfo.
    GameObjectEditor* settings = GetGameObjectEditor(PoolString::Concat(PoolString(kDustSettings), InfoKey));
    dust = MakeParticlesObject(kDustEffect, settings, 1);
}

void PartialStructure::AddStage(const char* image)
{
    stages.Append(ImageOrBlank(image));
}

Animation* PartialStructure::StageImage(int32_t index) const
{
    if (index < 0 || index >= stages.Count())
        return nullptr;
    return dynamic_cast<Animation*>(stages.ItemAt(index).Get());
}

void PartialStructure::DrawStage(RenderQueue& queue, int32_t index, float factor) const
{
    Animation* picture = StageImage(index);
    // Nothing is drawn without a placement, because pictures are placed at its coordinates.
    if (picture == nullptr || placementRecord == nullptr)
        return;
    picture->Draw(queue, {float(placementRecord->x), float(placementRecord->y)}, Color::WithAlpha(kWhite, factor));
}

void PartialStructure::SetBoundsFrom(const Animation* picture)
{
    if (placementRecord == nullptr)
        return;
    const AnimationResource* resource = picture != nullptr ? picture->resource.Get() : nullptr;
    if (resource != nullptr && resource->FrameCount() > 0)
    {
        SetBoundsFromImage(*this, picture);
        return;
    }
    // The fallback is a 10 by 10 box centred on the placement point, used when the picture is
    // missing or has no frames.
    x = float(placementRecord->x) - 5.0f;
    y = float(placementRecord->y) - 5.0f;
    width = 10.0f;
    height = 10.0f;
}

ParticlesObject* PartialStructure::Dust() const
{
    return dynamic_cast<ParticlesObject*>(dust.Get());
}

void PartialStructure::PlayWorkFinish()
{
    auto* ambience = gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
    // The finish sound plays only when the ambient manager exists and reports quiet.
    if (ambience == nullptr || !ambience->IsQuiet())
        return;
    if (SoundResource* sound = GetSound(PoolString("work_finish")).Get())
        sound->PlayAt(x, false);
}
} // namespace Game

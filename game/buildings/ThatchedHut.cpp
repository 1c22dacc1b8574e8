/*
 * A ruined hut that a build job repairs once; after that it stays as a plain, unselectable,
 * non-blocking hut. StartAction queues the job with three callbacks bound to this object's handle.
 * Arrival hides the selection and starts the dust. Progress stores the work fraction. Completion
 * marks the hut repaired, credits and drops the goal link, may play a chime, and stops the dust.
 * Update makes the hut selectable while its goal is active, and Draw shows the ruin with the new
 * hut rising out of it as repairProgress grows.
 */
#include "game/buildings/ThatchedHut.h"

#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/GlobalTask.h"
#include "game/level/ObjectJob.h"
#include "game/level/ObjectSelection.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/Editor.h"

#include <algorithm>
#include <string>

namespace Game
{
ThatchedHut::ThatchedHut(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void ThatchedHut::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    editorRecord = editor;
    placementRecord = placement;
    // The placement record's prototype is pointed back at this editor record.
    if (placement != nullptr)
        placement->prototype = editor;
    hutImage = ImageOrBlank("data\\images\\objects\\buildings\\ThatchedHut\\thatched_hut");
    brokenImage = ImageOrBlank("data\\images\\objects\\buildings\\ThatchedHut\\thatched_hut_broken");
    repairDust = MakeParticlesObject("data\\particles\\build_dust.pyro",
                                     GetGameObjectEditor(PoolString("Objects\\BuildDust\\Particles")), 1);
    if (repairDust.Get() != nullptr)
        repairDust->layer = 1;
    isRepaired = false;
    repairProgress = 0.0f;
    // Info is null when there is no game or no such row, and QueueBuildJob receives it as it is.
    Info = gGame != nullptr ? gGame->objects.FindRow("thatched hut") : nullptr;
    InfoKey = PoolString("thatched hut");
    goalLink = LevelGoalItem(79);
    NormalSelectable = false;
    // The hut blocks the map until OnRepairDone clears this.
    blocking = true;
}

void ThatchedHut::Update(float dt)
{
    MapObject::Update(dt);
    auto* goal = dynamic_cast<GoalItem*>(goalLink.Get());
    // Falls back to looking up the goal after OnRepairDone has cleared goalLink, or when no link
    // was set.
    if (goal == nullptr)
        goal = dynamic_cast<GoalItem*>(LevelGoalItem(79).Get());
    if (goal != nullptr && goal->IsActive())
        NormalSelectable = true;
    // The order matters: an active goal turns selection on, but a completed goal with the hut
    // still unrepaired turns it off again, and a repaired hut is always turned off below.
    if (!isRepaired && goal != nullptr && goal->IsComplete())
        NormalSelectable = false;
    if (isRepaired)
    {
        if (Selection.Get() != nullptr)
            Selection->hidden = true;
        glowOnHover = NormalSelectable = false;
    }
}

void ThatchedHut::UpdateBounds()
{
    SetBoundsFromImage(*this, hutImage.Get());
}

void ThatchedHut::StartAction()
{
    // Each callback is bound to this object's handle, rebuilt from ownHandle.
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    QueueBuildJob(*this, Info,
                  {MakeCallback<ThatchedHut, &ThatchedHut::OnRepairArrive>(self),
                   MakeCallback<ThatchedHut, &ThatchedHut::OnRepairProgress>(self),
                   MakeCallback<ThatchedHut, &ThatchedHut::OnRepairDone>(self)});
}

void ThatchedHut::OnRepairArrive(Handle<>)
{
    if (Selection.Get() != nullptr)
        Selection->hidden = true;
    glowOnHover = NormalSelectable = false;
    if (repairDust.Get() != nullptr)
    {
        // The dust is centred on the hut and then moved 30 right and 20 down: a hut at x 100 with
        // width 80 gives an offsetX of 170.
        repairDust->offsetX = x + width * 0.5f + 30.0f;
        repairDust->offsetY = y + height * 0.5f + 20.0f;
        repairDust->SetDrawOrderRelative(Handle<GameObject>::FromIndex(ownHandle), 1.0f);
        repairDust->Start(0.0f);
    }
}

void ThatchedHut::OnRepairProgress(Handle<> task)
{
    // Anything that is not a Task is ignored; otherwise the same fraction goes to the work timer
    // and to the rise in Draw.
    if (auto* step = dynamic_cast<Task*>(task.Get()))
        WorkTimer = repairProgress = StepProgress(*step);
}

void ThatchedHut::OnRepairDone(Handle<>)
{
    isRepaired = true;
    // A WorkTimer of -1 marks that no work is in progress; Tree's OnWorkDone sets the same value.
    WorkTimer = -1.0f;
    blocking = false;
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
    {
        goal->AddProgressFrom(1, Handle<>::FromIndex(ownHandle));
        // Clearing the link credits the goal only once. After this, Update finds the goal through
        // LevelGoalItem instead.
        goalLink = Handle<>();
    }
    auto* ambience = gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
    const bool ownRow = gGame != nullptr && Info == gGame->objects.FindRow("thatched hut");
    // The chime plays only for an object whose Info is the thatched hut row, and only while the
    // ambience is quiet. Its channel is added to the ambience's voices.
    if (ownRow && ambience != nullptr && ambience->IsQuiet())
        if (SoundResource* chime = GetSound(PoolString("house_finish")).Get())
        {
            ChannelRef played = chime->PlayAt(x, false);
            if (played.Get() != nullptr)
                ambience->voices.Append(played);
        }
    // The dust is stopped only if it was started, so a hut that is completed without ever arriving
    // never calls Stop.
    if (repairDust.Get() != nullptr && repairDust->started)
        repairDust->Stop(true);
}

void ThatchedHut::Draw(RenderQueue& queue)
{
    // The placement record's position takes precedence over the object's own x and y.
    const FloatPoint at = placementRecord != nullptr ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                                                     : FloatPoint(x, y);
    const Color white{{255, 255, 255, 255}};
    if (isRepaired)
    {
        if (hutImage.Get() != nullptr)
        {
            hutImage->UpdateFrame();
            hutImage->Draw(queue, at, white);
        }
        return;
    }
    if (brokenImage.Get() != nullptr)
    {
        brokenImage->UpdateFrame();
        // The ruin is drawn 11 right and 4 down from the placement position.
        brokenImage->Draw(queue, FloatPoint{at.x + 11.0f, at.y + 4.0f}, white);
    }
    AnimationResource* frame = hutImage.Get() != nullptr ? hutImage->resource.Get() : nullptr;
    // Nothing rises at zero progress, or when the hut image has no frames.
    if (repairProgress == 0.0f || frame == nullptr || frame->FrameCount() == 0)
        return;
    // The repaired hut rises from the bottom: the lower part of its picture, as far as the work has come.
    const float p = std::clamp(repairProgress, 0.0f, 1.0f);
    const float w = frame->box.width;
    const float h = frame->box.height;
    FloatRect texture;
    ImageTableRef image = frame->GetFrameTexture(texture);
    if (image.Get() == nullptr)
        return;
    // The bottom edge is cut down to a whole pixel. With y 50, h 100 and progress 0.25, the
    // destination runs from 125 for 25 pixels, the texture is taken from its lower quarter, and
    // the alpha is 63.
    const float bottom = float(int32_t(y + h));
    const FloatRect dest{float(int32_t(x)), bottom - p * h, w, p * h};
    const FloatRect part{texture.x, texture.y + texture.height * (1.0f - p), texture.width, texture.height * p};
    queue.DrawImageBatched(image.Get(), dest, part, Color{{255, 255, 255, uint8_t(p * 255.0f)}});
}
} // namespace Game

Handle<Game::ThatchedHut> CreateThatchedHut(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::ThatchedHut>(editorRecord, placement);
}

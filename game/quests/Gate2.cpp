/*
 * Drives the level-36 stone gate through a stage counter. Stage 0 is a druid cast under the
 * stone_gate row; finishing it credits the study goal, switches Info to the stone-inserting row,
 * and moves to stage 1. In stage 1 the gate becomes pressable again once the stone goal is
 * complete, and each worker runs to its own enter point to insert stones while insertProgress
 * fades the stones in. Finishing that work credits the insert goal and sets stage 2, in which
 * Update plays the gate animation to its end, frees the footprint and sets stage 3.
 */
#include "game/quests/Gate2.h"

#include "game/app/Game.h"
#include "game/gui/ControlDraw.h"
#include "game/hud/GoalItem.h"
#include "game/level/GlobalTask.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/ObjectSelection.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/presentation/Animation.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"

namespace Game
{
namespace
{
constexpr int32_t kStudyGoal = 113;
// Update checks this goal in stage 1; once it is complete, the gate takes orders again.
constexpr int32_t kStoneGoal = 114;
constexpr int32_t kInsertGoal = 115;

// With no game the row is null, and so is Info.
ObjectInfo* Row(const char* key)
{
    return gGame != nullptr ? gGame->objects.FindRow(key) : nullptr;
}

void RefreshGateMap()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

// A missing goal counts as not complete.
bool GoalComplete(int32_t type)
{
    Handle<> held = LevelGoalItem(type);
    auto* goal = dynamic_cast<GoalItem*>(held.Get());
    return goal != nullptr && goal->IsComplete();
}

// No picture, or no frames, has nothing left to play.
bool AtLastFrame(const Animation* animation)
{
    const AnimationResource* sheet = animation != nullptr ? animation->resource.Get() : nullptr;
    return sheet == nullptr || animation->frame >= sheet->FrameCount() - 1;
}
} // namespace

Gate2::Gate2(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Gate2::Init(ObjectEditor* editorRecord)
{
    if (Selection.Get() != nullptr)
        Selection->big = true;
    stage = 0;
    footprintState = 0;
    RefreshGateMap();
    blocking = true;
    druidJob = true;
    TutorialDoneWhenEmpty = true;
    // Only variant 0 loads images and a row; any other variant draws nothing and has a null Info.
    if (editorRecord != nullptr && editorRecord->variant == 0)
    {
        gateAnimation = ImageOrBlank("data\\images\\gates_36\\gate_animation");
        closedImage = ImageOrBlank("data\\images\\levels\\level_36\\Gates3_sw_0000");
        Info = Row("stone_gate");
        InfoKey = PoolString("gate info");
    }
    // The study goal is linked first; the first OnStepDone credits it and drops the link.
    goalLink = LevelGoalItem(kStudyGoal);
    AuxObject = goalLink;
    if (gateAnimation.Get() != nullptr)
        gateAnimation->frame = 0;
    NormalSelectable = true;
}

void Gate2::StartAction()
{
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    cycle.hooks.onStart = MakeHook(self, &ClearInteractiveFlag);
    cycle.hooks.onProgress = MakeCallback<Gate2, &Gate2::OnStepProgress>(self);
    cycle.hooks.onEnd = MakeCallback<Gate2, &Gate2::OnStepDone>(self);
    // The study is queued directly, with no per-worker routing.
    if (stage == 0)
    {
        cycle.shape = WorkShape::DruidCast;
        QueueWorkCycle(*this, Info, cycle);
        return;
    }
    cycle.shape = WorkShape::SingleStep;
    cycle.approach = &MakeRunTask;
    Handle<GlobalTask> job = BuildWorkCycle(*this, Info, cycle);
    if (job.Get() == nullptr)
        return;
    // Each worker runs to a stone slot of its own, from the second enter point on; a prototype
    // with fewer points lets the route planner choose.
    const int32_t points = editorRecord != nullptr ? editorRecord->enterPoints.Count() : 0;
    // With 4 enter points and 3 approach tasks, the tasks get points 1, 2 and 3; with 2 points,
    // only task 0 gets point 1.
    for (int32_t i = 0; i < job->approachTasks.Count(); ++i)
        if (auto* approach = dynamic_cast<Task*>(job->approachTasks.ItemAt(i).Get());
            approach != nullptr && i + 1 < points)
            approach->workPoint = i + 1;
    QueueObjectJob(job);
}

void Gate2::OnStepProgress(Handle<> task)
{
    StandardStepProgress(this, task);
    // Only the stone work moves insertProgress. Nothing resets it afterward, so the stones keep
    // their last alpha.
    if (stage == 1)
        insertProgress = WorkTimer;
}

void Gate2::OnStepDone(Handle<>)
{
    const Handle<> self = SelfHandle(*this);
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
    {
        goal->AddProgressFrom(1, self);
        goalLink = Handle<>();
        AuxObject = Handle<>();
    }
    if (stage == 0)
    {
        // The next StartAction builds its job from the stone-inserting row.
        Info = Row("stone_gate_insert_stones");
        druidJob = false;
    }
    // Each finished work adds one stage: the study takes 0 to 1, and the stones take 1 to 2.
    stage += 1;
    WorkTimer = -1.0f;
    if (stage == 2)
    {
        // The study link was cleared at stage 0, so the insert goal is credited directly.
        CreditLevelGoal(kInsertGoal, 1, self);
        NormalSelectable = false;
        if (SoundResource* sound = GetSound(PoolString("gate_open_36lvl")).Get())
            sound->PlayAt(x, false);
    }
}

void Gate2::Update(float dt)
{
    MapObject::Update(dt);
    if (stage == 2)
    {
        // AtLastFrame is true for a missing animation, so such a gate goes straight to stage 3.
        if (!AtLastFrame(gateAnimation.Get()))
        {
            gateAnimation->Advance(dt);
        }
        else
        {
            // The road is free only once the gate stands fully open.
            footprintState = 1;
            RefreshGateMap();
            stage = 3;
        }
        // Returning here skips the stage-1 check while the gate opens or stands open.
        return;
    }
    if (stage == 1 && GoalComplete(kStoneGoal))
        NormalSelectable = true;
}

void Gate2::UpdateBounds()
{
    SetBoundsFromImage(*this, gateAnimation.Get());
}

void Gate2::Draw(RenderQueue& queue)
{
    const FloatPoint at = placementRecord != nullptr
                              ? FloatPoint{float(placementRecord->x), float(placementRecord->y)}
                              : FloatPoint{x, y};
    // The stones show as far as the workers got.
    if (gateAnimation.Get() != nullptr)
        gateAnimation->Draw(queue, at, Color::WithAlpha(kWhite, insertProgress));
    // The closed image covers the stones until the opening starts.
    if (stage < 2 && closedImage.Get() != nullptr)
        closedImage->Draw(queue, at, kWhite);
}
} // namespace Game

Handle<Game::Gate2> CreateGate2(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Gate2>(editorRecord);
}

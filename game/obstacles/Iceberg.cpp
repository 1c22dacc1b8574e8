/*
 * The level 36 iceberg is a three-stage partial structure that positions, updates and draws its
 * own fire emitter. During the first job, work progress fades toward the second picture at twice
 * the work rate and lights the fire once the fade is full. Once the fire has started, Update waits
 * meltDelay seconds, fades on, then puts the fire out and opens the footprint. A job finished at
 * stage 1 credits the worker, relights the fire and ends interaction.
 */
#include "game/obstacles/Iceberg.h"

#include "core/PoolString.h"
#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/ParticlesObject.h"
#include "game/units/Human.h"

namespace Game
{
namespace
{
constexpr int32_t kGoalType = 135;

void RefreshIcebergGrid()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}
} // namespace

Iceberg::Iceberg()
{
    Init();
}

void Iceberg::Init()
{
    for (const char* image :
         {"data\\images\\levels\\level_36\\iceberg_0", "data\\images\\levels\\level_36\\iceberg_1",
          "data\\images\\levels\\level_36\\iceberg_2"})
        AddStage(image);
    fire = CreateParticlesObjectFor(
        "data\\particles\\tree_fire.pyro",
        GetGameObjectEditor(PoolString::Concat(PoolString("Objects\\Fire\\Particles"), InfoKey)));
    UpdateStageInfo();
    CreateBuildDust();
    meltDelay = 5.0f;
    blocking = true;
}

void Iceberg::Update(float dt)
{
    PartialStructure::Update(dt);
    auto* flames = dynamic_cast<ParticlesObject*>(fire.Get());
    if (flames == nullptr)
        return;
    // Kept centred on the iceberg and 50 pixels below its middle, then stepped by the iceberg
    // itself.
    flames->offsetX = x + 0.5f * width;
    flames->offsetY = y + 0.5f * height + 50.0f;
    flames->Update(dt);
    if (!flames->started)
        return;
    // Nothing melts until the fire has burnt for meltDelay seconds.
    if (meltDelay > 0.0f)
    {
        meltDelay -= dt;
        return;
    }
    if (stageProgress < 1.0f)
    {
        // Ten seconds of melting.
        stageProgress += 0.1f * dt;
        return;
    }
    // Fully melted: clamped, fire stopped, footprint opened and walk map rebuilt. This repeats
    // each frame that the fire still reports started.
    stageProgress = 1.0f;
    flames->Stop(false);
    footprintState = 1;
    RefreshIcebergGrid();
}

void Iceberg::Draw(RenderQueue& queue)
{
    const int32_t n = stages.Count();
    if (stage >= 0 && stage < n)
    {
        // The current picture fades out as the next fades in.
        DrawStage(queue, stage, 1.0f - stageProgress);
        if (stage + 1 < n)
            DrawStage(queue, stage + 1, stageProgress);
    }
    else if (n >= 1)
        DrawStage(queue, n - 1, 1.0f);
    if (auto* flames = dynamic_cast<ParticlesObject*>(fire.Get()))
        flames->DrawParticles(queue);
}

void Iceberg::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void Iceberg::OnWorkStart(Handle<> task)
{
    if (stage != 1)
        PartialStructure::OnWorkStart(task);
}

void Iceberg::OnWorkProgress(Handle<> task)
{
    if (stage == 1)
        return;
    const auto* step = dynamic_cast<const Task*>(task.Get());
    if (step == nullptr)
        return;
    // Example: at p = 0.25 the fade stands at 0.5; at p = 0.5 it reaches 1, and every later call
    // holds it there and starts the fire again.
    const float p = StepProgress(*step);
    if (step->duration <= 0.0f && !warnedNoDuration)
    {
        warnedNoDuration = true;
        appLog("iceberg: its job has no duration, the fire is never lit and it never melts");
    }
    WorkTimer = p;
    if (stageProgress < 1.0f)
        stageProgress = 2.0f * p;
    else
    {
        // The fire is lit at half the work.
        stageProgress = 1.0f;
        if (auto* flames = dynamic_cast<ParticlesObject*>(fire.Get()))
            flames->Start(0.0f);
    }
}

void Iceberg::OnWorkDone(Handle<> task)
{
    // Outside stage 1 the base handler runs first and the stage state is refreshed afterwards.
    if (stage != 1)
    {
        PartialStructure::OnWorkDone(task);
        UpdateStageInfo();
        return;
    }
    if (auto* worker = dynamic_cast<Human*>(WorkerOfStep(task).Get()); worker != nullptr && Info != nullptr)
        worker->ShowResourceGain(*Info, Handle<>::FromIndex(ownHandle), true);
    PlayWorkFinish();
    WorkTimer = -1.0f;
    if (auto* flames = dynamic_cast<ParticlesObject*>(fire.Get()))
        flames->Start(0.0f);
    // The iceberg takes no further orders; from here only Update's melting runs.
    hittable = glowOnHover = NormalSelectable = false;
}

void Iceberg::UpdateStageInfo()
{
    switch (stage)
    {
    case 0:
        // Only stage 0 takes orders and keeps the footprint closed; stages 1 and 2 are shut to
        // hover and clicks.
        hittable = glowOnHover = NormalSelectable = true;
        InfoKey = PoolString("iceberg info");
        Info = gGame != nullptr ? gGame->objects.FindRow("iceberg") : nullptr;
        // Held for the level's panel; the iceberg itself never counts it.
        goalLink = LevelGoalItem(kGoalType);
        footprintState = 0;
        RefreshIcebergGrid();
        break;
    case 1:
    case 2:
        hittable = glowOnHover = NormalSelectable = false;
        break;
    default:
        break;
    }
}
} // namespace Game

Handle<Game::Iceberg> CreateIceberg()
{
    return CreateObject<Game::Iceberg>();
}

/*
 * Runs a staged obstacle that stays unclickable and open at stage 0 until a quake frame arrives
 * with the level's quakeFlag clear. Update then raises the stage by one, once, and marks it
 * appeared. UpdateStageInfo turns clicks, blocking and the footprint on at stage 1 and off at
 * stages 0 and 4, and picks the info row for stages 1 to 3. During a quake Update starts the build
 * dust and two extra emitters, and it keeps those two 20 units either side of the centre. Attach
 * and Detach put the two on and off the screen's object list.
 */
#include "game/obstacles/Avalanche.h"

#include "core/Color.h"
#include "core/PoolString.h"
#include "game/app/Game.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/units/ActiveObject.h"

namespace Game
{
namespace
{
// Particle file shared by emitter0 and emitter1.
constexpr const char* kDustEffect = "data\\particles\\build_dust.pyro";

struct StageRow
{
    const char* row;
    const char* infoKey;
};
// Indexed by stage - 1 in UpdateStageInfo, so stage 2 reads "obstacle_2" and "obstacle 2 info".
constexpr StageRow kStages[] = {
    {"obstacle_1", "obstacle 1 info"}, {"obstacle_2", "obstacle 2 info"}, {"obstacle_3", "obstacle 3 info"}};

// Null for an empty handle or one holding something other than a ParticlesObject, so callers only
// test the pointer.
ParticlesObject* Emitter(const Handle<>& handle)
{
    return dynamic_cast<ParticlesObject*>(handle.Get());
}

// Rebuilds the level map after a footprint or blocking change; does nothing when no level map is
// loaded.
void RefreshGrid()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}
} // namespace

Avalanche::Avalanche()
{
    Init();
}

void Avalanche::Init()
{
    // Five stage images in stage order, one for each stage 0 to 4 that UpdateStageInfo handles;
    // the first path is listed twice.
    for (const char* image : {"data\\images\\objects\\RoadObstacles\\lvl_22\\ob1_1",
                              "data\\images\\objects\\RoadObstacles\\lvl_22\\ob1_1",
                              "data\\images\\objects\\RoadObstacles\\lvl_22\\ob1_2",
                              "data\\images\\objects\\RoadObstacles\\lvl_22\\ob1_3",
                              "data\\images\\objects\\RoadObstacles\\lvl_22\\ob1_4"})
        AddStage(image);
    patch3 = ImageOrBlank("data\\images\\levels\\level_22\\patches_22l_03");
    patch4 = ImageOrBlank("data\\images\\levels\\level_22\\patches_22l_04");
    // Each emitter reads its settings from its own editor record; Attach, Update and Draw all skip
    // an emitter that came back empty.
    emitter0 = CreateParticlesObjectFor(kDustEffect, GetGameObjectEditor(PoolString("Objects\\Avalanche_0")));
    emitter1 = CreateParticlesObjectFor(kDustEffect, GetGameObjectEditor(PoolString("Objects\\Avalanche_1")));
    // Both flags gate Update: waiting holds the slide back until a qualifying quake frame, and
    // appeared keeps the one-time stage step from repeating.
    waiting = true;
    appeared = false;
    UpdateStageInfo();
    CreateBuildDust();
}

void Avalanche::Attach(Handle<> screen)
{
    // The base attach runs first; then each non-empty emitter is added to a GameScreen's object
    // list, and any other screen type gets nothing.
    MapObject::Attach(screen);
    if (auto* owner = dynamic_cast<GameScreen*>(screen.Get()))
        for (const Handle<>* emitter : {&emitter0, &emitter1})
            if (emitter->Get() != nullptr)
                owner->AddObject(Handle<GameObject>(emitter->Slot(), true));
}

void Avalanche::Detach(Handle<> screen)
{
    // Each emitter is removed by its current index; an empty handle, or one not on the list, gives
    // -1 and is skipped.
    MapObject::Detach(screen);
    auto* owner = dynamic_cast<GameScreen*>(screen.Get());
    if (owner == nullptr)
        return;
    for (const Handle<>* emitter : {&emitter0, &emitter1})
    {
        const int32_t at = emitter->Get() != nullptr ? owner->objects.IndexOf(*emitter) : -1;
        if (at >= 0)
            owner->RemoveObjectAt(at);
    }
}

void Avalanche::Update(float dt)
{
    PartialStructure::Update(dt);
    Level* level = CurrentLevel();
    // Without a level this is false, which also keeps the level pointer from being read below.
    const bool shaking = level != nullptr && level->quakeActive;
    if (!appeared)
    {
        if (shaking)
        {
            // A quake frame with quakeFlag set raises dust but leaves waiting set; only a frame
            // with the flag clear releases the slide.
            if (!level->quakeFlag)
                waiting = false;
            for (ParticlesObject* emitter : {Dust(), Emitter(emitter0), Emitter(emitter1)})
                if (emitter != nullptr)
                    emitter->Start(0.0f);
        }
        // The stage step sets appeared, so later frames skip this block; the new stage's flags and
        // info apply at once.
        if (!waiting)
        {
            stage += 1;
            appeared = true;
            UpdateStageInfo();
        }
    }
    // Outside a quake all three emitters get Stop(false) every frame, whether or not the slide has
    // appeared.
    if (!shaking)
        for (ParticlesObject* emitter : {Emitter(emitter0), Emitter(emitter1), Dust()})
            if (emitter != nullptr)
                emitter->Stop(false);
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    // Example: x 100 and width 60 give cx 130, so emitter0 sits at 150 and emitter1 at 110 on that
    // axis.
    const float cx = x + width / 2.0f;
    const float cy = y + height / 2.0f;
    if (ParticlesObject* emitter = Emitter(emitter0))
    {
        emitter->offsetX = cx + 20.0f;
        emitter->offsetY = cy + 20.0f;
        emitter->SetDrawOrderOffset(self, 1.0f);
    }
    if (ParticlesObject* emitter = Emitter(emitter1))
    {
        emitter->offsetX = cx - 20.0f;
        emitter->offsetY = cy - 20.0f;
        emitter->SetDrawOrderOffset(self, 1.0f);
    }
}

void Avalanche::Draw(RenderQueue& queue)
{
    // Nothing is drawn before the slide appears, not even its stage image.
    if (!appeared)
        return;
    PartialStructure::Draw(queue);
    // The patches stay out of the highlight pass.
    if (queue.SelectedPreset() == nullptr && queue.tint == kWhite)
        for (const Handle<>* patch : {&patch3, &patch4})
            if (auto* picture = dynamic_cast<Animation*>(patch->Get()))
                picture->Draw(queue, {-170.0f, 0.0f}, kWhite);
    // The two extra emitters are drawn by the avalanche itself, after its image and patches.
    for (const Handle<>* emitter : {&emitter0, &emitter1})
        if (ParticlesObject* particles = Emitter(*emitter))
            particles->DrawParticles(queue);
}

void Avalanche::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void Avalanche::OnWorkStart(Handle<> task)
{
    // The two-argument call resolves to the static helper below, not back to this override.
    OnWorkStart(*this, task);
}

void Avalanche::OnWorkProgress(Handle<> task)
{
    OnWorkProgress(*this, task);
}

void Avalanche::OnWorkDone(Handle<> task)
{
    OnWorkDone(*this, task);
}

void Avalanche::UpdateStageInfo()
{
    // Stages 0 and 4 turn every interaction off, set footprint 0 and leave the info as it was.
    if (stage == 0 || stage == 4)
    {
        hittable = glowOnHover = NormalSelectable = blocking = false;
        footprintState = 0;
        RefreshGrid();
        return;
    }
    if (stage < 1 || stage > 3)
        return;
    // Only stage 1 switches the flags on; stages 2 and 3 keep what stage 1 set and only change the
    // info.
    if (stage == 1)
    {
        hittable = glowOnHover = NormalSelectable = blocking = true;
        footprintState = 1;
        RefreshGrid();
    }
    // Without a game object the info is null.
    Info = gGame != nullptr ? gGame->objects.FindRow(kStages[stage - 1].row) : nullptr;
    InfoKey = PoolString(kStages[stage - 1].infoKey);
}

// Stop then Start restarts the build dust even if it was already running when a stage's work
// begins.
void Avalanche::OnWorkStart(PartialStructure& structure, Handle<>)
{
    structure.glowOnHover = false;
    structure.NormalSelectable = false;
    if (ParticlesObject* emitter = structure.Dust())
    {
        emitter->Stop(false);
        emitter->Start(0.0f);
    }
}

void Avalanche::OnWorkProgress(PartialStructure& structure, Handle<> task)
{
    // Qualified call: a virtual call would land in Avalanche::OnWorkProgress, which calls this
    // helper again without end.
    structure.PartialStructure::OnWorkProgress(task);
}

void Avalanche::OnWorkDone(PartialStructure& structure, Handle<> task)
{
    // The base finishes the stage first, so the virtual UpdateStageInfo reads the stage the base
    // leaves.
    structure.PartialStructure::OnWorkDone(task);
    structure.UpdateStageInfo();
}
} // namespace Game

Handle<Game::Avalanche> CreateAvalanche()
{
    return CreateObject<Game::Avalanche>();
}

/*
 * A statue rebuilt in stages 0 to 4 on top of a partial structure, with three side objects: the
 * sunshine and fire emitters and a black statue overlay. Attach and Detach add and remove those
 * side objects on the screen. Update keeps the emitters at the statue's centre and fades the
 * overlay in from stage 4, while the work callbacks hand progress and completion to the
 * avalanche's handlers. UpdateStageInfo sets the info for each stage and, at stage 4, ends all
 * interaction and credits the repair goal once.
 */
#include "game/obstacles/StatueWhole.h"

#include "core/PoolString.h"
#include "engine/app/Log.h"
#include "game/ambience/AdditionObves.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/Avalanche.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/types/EditorRegistry.h"
#include "game/units/ActiveObject.h"

#include <algorithm>

namespace Game
{
namespace
{
// Goal types: collecting the fragments gates the first stage, and the repair goal is credited when
// stage 4 is reached.
constexpr int32_t kFragmentsGoal = 83;
constexpr int32_t kRepairGoal = 84;
constexpr const char* kBlackStatuePlace = "level_10//masgic_place";

struct StatueStage
{
    const char* infoKey;
    const char* row;
};
// Indexed by stage 0 to 3; stage 4 has no entry and keeps the last info.
constexpr StatueStage kStatueStages[] = {{"Statue_1 info", "Statue_1"},
                                         {"Statue_2 info", "Statue_2"},
                                         {"Statue_3 info", "Statue_3"},
                                         {"Statue_4 info", "Statue_4"}};

// Null when the handle is empty or holds something other than a particles object, so callers skip
// absent emitters.
ParticlesObject* Emitter(const Handle<>& handle)
{
    return dynamic_cast<ParticlesObject*>(handle.Get());
}
} // namespace

// True only when the fragments goal item exists and is complete, so it is false on a level without
// that goal.
bool StatueFragmentsCollected()
{
    const Handle<> item = LevelGoalItem(kFragmentsGoal);
    auto* goal = dynamic_cast<GoalItem*>(item.Get());
    return goal != nullptr && goal->IsComplete();
}

StatueWhole::StatueWhole()
{
    Init();
}

void StatueWhole::Init()
{
    // One image per stage, in stage order.
    for (const char* image : {"data\\images\\objects\\questitems\\statue\\whole_0",
                              "data\\images\\objects\\questitems\\statue\\whole_1",
                              "data\\images\\objects\\questitems\\statue\\whole_2",
                              "data\\images\\objects\\questitems\\statue\\whole_3"})
        AddStage(image);
    // The black statue stands where its record puts it; a record made up for a missing name would
    // put it in the screen's corner, so without one there is no black statue.
    Editor* place = nullptr;
    // The record must exist and be a game-object record; otherwise the overlay stays empty and
    // only a log line is written.
    if (g_EditorRegistry != nullptr &&
        g_EditorRegistry->editors.TryGet(PoolString(kBlackStatuePlace), place) &&
        dynamic_cast<GameObjectEditor*>(place) != nullptr)
        overlay = CreateAdditionObves("data\\images\\objects\\questitems\\statue\\black",
                                      "level_10\\masgic_place", static_cast<GameObjectEditor*>(place));
    else
        appLog("statue: no placement record \"%s\", the black statue is not drawn", kBlackStatuePlace);
    // Both emitters take their placement from their records here, but Update moves them to the
    // statue's centre every frame.
    sunshine = CreateParticlesObjectFor("data\\particles\\sunshine_7lvl.pyro",
                                        GetGameObjectEditor(PoolString("Objects\\AncientStatue\\SunShine")));
    fire = CreateParticlesObjectFor("data\\particles\\fire.pyro",
                                    GetGameObjectEditor(PoolString("Objects\\AncientStatue\\fire")));
    // Sets the info, goal link and druid flag for the starting stage.
    UpdateStageInfo();
    CreateBuildDust();
}

void StatueWhole::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    // Only a game screen receives the side objects, and empty ones are left out.
    if (auto* owner = dynamic_cast<GameScreen*>(screen.Get()))
        for (const Handle<>* part : {&sunshine, &fire, &overlay})
            if (part->Get() != nullptr)
                owner->AddObject(Handle<GameObject>(part->Slot(), true));
}

void StatueWhole::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    auto* owner = dynamic_cast<GameScreen*>(screen.Get());
    if (owner == nullptr)
        return;
    for (const Handle<>* part : {&sunshine, &fire, &overlay})
    {
        // A side object that is absent or not on the screen gives -1 and is skipped.
        const int32_t at = part->Get() != nullptr ? owner->objects.IndexOf(*part) : -1;
        if (at >= 0)
            owner->RemoveObjectAt(at);
    }
}

void StatueWhole::Update(float dt)
{
    PartialStructure::Update(dt);
    // Not before the fragments are collected.
    if (stage == 0)
        glowOnHover = NormalSelectable = StatueFragmentsCollected();
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    const float cx = x + width / 2.0f;
    const float cy = y + height / 2.0f;
    if (ParticlesObject* emitter = Emitter(sunshine))
    {
        emitter->SetDrawOrderRelative(self, 1.0f);
        emitter->offsetX = cx;
        emitter->offsetY = cy;
        // The sunshine is started only at the last stage, and only while WorkTimer is negative.
        if (stage == 4 && WorkTimer < 0.0f)
            emitter->Start(0.0f);
    }
    if (ParticlesObject* emitter = Emitter(fire))
    {
        emitter->SetDrawOrderRelative(self, 1.0f);
        emitter->offsetX = cx;
        emitter->offsetY = cy;
    }
    // The overlay takes 3 s to go fully in or out: at 60 updates a second each step moves it by
    // about 0.0056, clamped to 0..1, and it fades back out if the stage is below 4.
    overlayFade += stage >= 4 ? dt / 3.0f : -dt / 3.0f;
    overlayFade = std::clamp(overlayFade, 0.0f, 1.0f);
    if (auto* black = dynamic_cast<AdditionObves*>(overlay.Get()))
        black->alpha = overlayFade;
}

void StatueWhole::Draw(RenderQueue& queue)
{
    PartialStructure::Draw(queue);
    for (const Handle<>* handle : {&sunshine, &fire})
        if (ParticlesObject* emitter = Emitter(*handle))
            emitter->DrawParticles(queue);
}

void StatueWhole::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void StatueWhole::OnWorkStart(Handle<>)
{
    // Once work starts, the statue can no longer be highlighted or selected.
    glowOnHover = false;
    NormalSelectable = false;
    ParticlesObject* buildDust = Dust();
    if (buildDust != nullptr)
    {
        // Dust is restarted only for the building stages 0 to 2, so the druid's stage-3 cast
        // raises none.
        buildDust->Stop(false);
        if (stage <= 2)
            buildDust->Start(0.0f);
    }
    ParticlesObject* flames = Emitter(fire);
    // Lit once, by the druid's cast, and never put out.
    if (flames != nullptr && !flames->started && stage == 3)
    {
        flames->Start(0.0f);
        if (SoundResource* sound = GetSound(PoolString("fire_for_10")).Get())
            sound->PlayAt(x, false);
    }
}

void StatueWhole::OnWorkProgress(Handle<> task)
{
    Avalanche::OnWorkProgress(*this, task);
}

void StatueWhole::OnWorkDone(Handle<> task)
{
    Avalanche::OnWorkDone(*this, task);
}

void StatueWhole::UpdateStageInfo()
{
    // Stages outside 0 to 4 change nothing.
    if (stage < 0 || stage > 4)
        return;
    if (stage < 4)
    {
        // Example: stage 2 takes the key "Statue_3 info" and the row "Statue_3".
        InfoKey = PoolString(kStatueStages[stage].infoKey);
        Info = gGame != nullptr ? gGame->objects.FindRow(kStatueStages[stage].row) : nullptr;
    }
    if (stage == 0)
        goalLink = LevelGoalItem(kRepairGoal);
    // Stage 3 is the druid's job, and stage 4 clears the flag again.
    if (stage == 3)
        druidJob = true;
    if (stage != 4)
        return;
    druidJob = false;
    hittable = glowOnHover = NormalSelectable = false;
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
    {
        Level* level = CurrentLevel();
        // The level's main building is given as the source of the progress, or an empty handle
        // when there is no level.
        goal->AddProgressFrom(1, level != nullptr ? level->mainBuilding : Handle<>());
    }
    // Clearing the link means that reaching stage 4 again credits nothing.
    goalLink = Handle<>();
}
} // namespace Game

Handle<Game::StatueWhole> CreateStatueWhole()
{
    return CreateObject<Game::StatueWhole>();
}

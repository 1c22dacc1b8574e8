/*
 * Builds the elder's hut as a three-stage partial structure that is repaired through an obstacle
 * job. At stage 0 it stays unselectable until the talk goal is complete, and the work callbacks go
 * to Avalanche's shared handlers. Each stage change swaps the info row. Reaching stage 2 makes the
 * hut inert and credits the repair goal once.
 */
#include "game/obstacles/ElderHut.h"

#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/ObjectJob.h"
#include "game/obstacles/Avalanche.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/units/ActiveObject.h"

namespace Game
{
namespace
{
constexpr int32_t kTalkGoal = 77;
constexpr int32_t kRepairGoal = 90;
} // namespace

ElderHut::ElderHut()
{
    Init();
}

void ElderHut::Init()
{
    // The three images become stages 0, 1 and 2 in this order, which matches the cases of
    // UpdateStageInfo; calling it right after gives stage 0 its info and goal link.
    for (const char* image : {"data\\images\\BuildingDruid\\building_1", "data\\images\\BuildingDruid\\building_2",
                              "data\\images\\BuildingDruid\\building_3"})
        AddStage(image);
    UpdateStageInfo();
    CreateBuildDust();
}

void ElderHut::Update(float dt)
{
    PartialStructure::Update(dt);
    // No repair before the talk with the elder.
    if (stage != 0)
        return;
    const Handle<> talk = LevelGoalItem(kTalkGoal);
    auto* goal = dynamic_cast<GoalItem*>(talk.Get());
    // This is evaluated every frame, so the hut becomes selectable on the frame the talk goal
    // completes; a missing goal item keeps it unselectable.
    glowOnHover = NormalSelectable = goal != nullptr && goal->IsComplete();
}

void ElderHut::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void ElderHut::OnWorkStart(Handle<> task)
{
    // All three work callbacks hand the hut by reference to Avalanche's static handlers, so the
    // repair runs the same way there.
    Avalanche::OnWorkStart(*this, task);
}

void ElderHut::OnWorkProgress(Handle<> task)
{
    Avalanche::OnWorkProgress(*this, task);
}

void ElderHut::OnWorkDone(Handle<> task)
{
    Avalanche::OnWorkDone(*this, task);
}

void ElderHut::UpdateStageInfo()
{
    // Without a game the info rows stay null, but the keys and the goal link are still set.
    ObjectsInfo* rows = gGame != nullptr ? &gGame->objects : nullptr;
    switch (stage)
    {
    case 0:
        InfoKey = PoolString("Building Elder_1 info");
        Info = rows != nullptr ? rows->FindRow("building elder 1") : nullptr;
        // The repair goal is taken at stage 0 and used once stage 2 is reached.
        goalLink = LevelGoalItem(kRepairGoal);
        break;
    case 1:
        InfoKey = PoolString("Building Elder_2 info");
        Info = rows != nullptr ? rows->FindRow("building elder 2") : nullptr;
        break;
    case 2:
        hittable = glowOnHover = NormalSelectable = false;
        // Clearing the link afterwards means the goal is credited at most once; a later pass
        // through this case finds an empty handle, and the cast fails. Progress is credited from
        // the level's main building, or from an empty handle when there is no level.
        if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
        {
            Level* level = CurrentLevel();
            goal->AddProgressFrom(1, level != nullptr ? level->mainBuilding : Handle<>());
        }
        goalLink = Handle<>();
        break;
    default:
        break;
    }
}
} // namespace Game

Handle<Game::ElderHut> CreateElderHut()
{
    return CreateObject<Game::ElderHut>();
}

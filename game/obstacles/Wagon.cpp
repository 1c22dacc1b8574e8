/*
 * Runs a wagon that is repaired in four stages, on top of PartialStructure. Init registers one
 * image per stage and fills in stage 0's info. The work callbacks reuse Avalanche's shared ones.
 * UpdateStageInfo sets the info key and the row for the current stage and links the repair goal at
 * stage 0. At the last stage, it makes the wagon unselectable and counts it once toward that goal.
 */
#include "game/obstacles/Wagon.h"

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
constexpr int32_t kTalkGoal = 78;
constexpr int32_t kRepairGoal = 92;

struct StageRow
{
    const char* infoKey;
    const char* row;
};
// Indexed by stage, from 0 to 3.
constexpr StageRow kStages[] = {
    {"Wagon_1 info", "wagon 1"}, {"Wagon_2 info", "wagon 2"}, {"Wagon_3 info", "wagon 3"}, {"Wagon_4 info", "wagon 4"}};
} // namespace

Wagon::Wagon()
{
    Init();
}

void Wagon::Init()
{
    for (const char* image : {"data\\images\\Wagon\\stage_1", "data\\images\\Wagon\\stage_2",
                              "data\\images\\Wagon\\stage_3", "data\\images\\Wagon\\stage_4"})
        AddStage(image);
    UpdateStageInfo();
    CreateBuildDust();
}

void Wagon::Update(float dt)
{
    PartialStructure::Update(dt);
    // No repair before the talk with the trader.
    if (stage != 0)
        return;
    const Handle<> talk = LevelGoalItem(kTalkGoal);
    auto* goal = dynamic_cast<GoalItem*>(talk.Get());
    // Only at stage 0 does Update set these flags; later stages keep whatever UpdateStageInfo
    // left.
    glowOnHover = NormalSelectable = goal != nullptr && goal->IsComplete();
}

void Wagon::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void Wagon::OnWorkStart(Handle<> task)
{
    Avalanche::OnWorkStart(*this, task);
}

void Wagon::OnWorkProgress(Handle<> task)
{
    Avalanche::OnWorkProgress(*this, task);
}

void Wagon::OnWorkDone(Handle<> task)
{
    Avalanche::OnWorkDone(*this, task);
}

void Wagon::UpdateStageInfo()
{
    // A stage outside 0 to 3 changes nothing.
    if (stage < 0 || stage > 3)
        return;
    InfoKey = PoolString(kStages[stage].infoKey);
    Info = gGame != nullptr ? gGame->objects.FindRow(kStages[stage].row) : nullptr;
    if (stage == 0)
        goalLink = LevelGoalItem(kRepairGoal);
    if (stage != 3)
        return;
    hittable = glowOnHover = NormalSelectable = false;
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
    {
        Level* level = CurrentLevel();
        // The progress is credited to the level's main building, or to an empty handle when there
        // is no level. Emptying the link afterwards means a repeated call adds nothing.
        goal->AddProgressFrom(1, level != nullptr ? level->mainBuilding : Handle<>());
    }
    goalLink = Handle<>();
}
} // namespace Game

Handle<Game::Wagon> CreateWagon()
{
    return CreateObject<Game::Wagon>();
}

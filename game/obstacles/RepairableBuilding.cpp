/*
 * Repairs the broken houses and the statue, and clears the big snowdrift, in stages taken from the
 * prototype's variant (0 and 1 the houses, 2 the statue, 3 the snowdrift). Init queues the stage
 * pictures, and UpdateStageInfo maps the variant and stage to the info row, the goal and, for the
 * snowdrift, the footprint. Drawing and the work callbacks go through the shared helpers of Mine
 * and Avalanche, and the latter move the stage on. Finish counts the goal at once when it is
 * active, or else sets goalPending, which Update resolves once the goal opens.
 */
#include "game/obstacles/RepairableBuilding.h"

#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/obstacles/Avalanche.h"
#include "game/obstacles/Mine.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/units/ActiveObject.h"
#include "game/types/Editor.h"

namespace Game
{
namespace
{
// Pictures in stage order: two for each house, three for the statue and four for the snowdrift.
constexpr const char* kHouse1[] = {"data\\images\\ChineHaus\\building_broken1", "data\\images\\ChineHaus\\building1"};
constexpr const char* kHouse2[] = {"data\\images\\ChineHaus\\building_broken2", "data\\images\\ChineHaus\\building2"};
constexpr const char* kStatue[] = {"data\\images\\levels\\level_32\\statue_1", "data\\images\\levels\\level_32\\statue_2",
                                   "data\\images\\levels\\level_32\\statue_3"};
constexpr const char* kSnowdrift[] = {
    "data\\images\\levels\\level_35\\snowdrift_0", "data\\images\\levels\\level_35\\snowdrift_1",
    "data\\images\\levels\\level_35\\snowdrift_2", "data\\images\\levels\\level_31\\ice_floe_empty"};

// Null when there is no game or the sheet lacks the row.
ObjectInfo* InfoRow(const char* key)
{
    return gGame != nullptr ? gGame->objects.FindRow(key) : nullptr;
}

void RefreshRepairMap()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}
} // namespace

RepairableBuilding::RepairableBuilding(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void RepairableBuilding::Init(ObjectEditor* editorRecord)
{
    // Without an editor the variant is -1; then no stage is added and UpdateStageInfo returns at
    // once.
    variant = editorRecord != nullptr ? editorRecord->variant : -1;
    goalPending = false;
    // Generic so that it takes the arrays of different lengths.
    const auto add = [this](const auto& images)
    {
        for (const char* image : images)
            AddStage(image);
    };
    switch (variant)
    {
    case 0:
        add(kHouse1);
        break;
    case 1:
        add(kHouse2);
        break;
    case 2:
        add(kStatue);
        break;
    case 3:
        add(kSnowdrift);
        break;
    default:
        break;
    }
    // The info key must be set before CreateBuildDust, which names its settings after that key.
    UpdateStageInfo();
    CreateBuildDust();
}

void RepairableBuilding::Update(float dt)
{
    PartialStructure::Update(dt);
    // The houses finish at stage 1, while the statue and the snowdrift are checked at any stage.
    if (!goalPending || !(stage == 1 || variant == 2 || variant == 3))
        return;
    auto* goal = dynamic_cast<GoalItem*>(goalLink.Get());
    if (goal == nullptr || !goal->IsActive())
        return;
    goalPending = false;
    Level* level = CurrentLevel();
    // The goal is credited with the level's main building as the source rather than with this
    // structure.
    goal->AddProgressFrom(1, level != nullptr ? level->mainBuilding : Handle<>());
    goalLink = Handle<>();
}

void RepairableBuilding::Draw(RenderQueue& queue)
{
    Mine::Draw(*this, queue);
}

void RepairableBuilding::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void RepairableBuilding::OnWorkStart(Handle<> task)
{
    Avalanche::OnWorkStart(*this, task);
}

void RepairableBuilding::OnWorkProgress(Handle<> task)
{
    Avalanche::OnWorkProgress(*this, task);
}

void RepairableBuilding::OnWorkDone(Handle<> task)
{
    Avalanche::OnWorkDone(*this, task);
}

void RepairableBuilding::Finish()
{
    // A finished structure takes no more clicks whether or not the goal counts yet.
    hittable = glowOnHover = NormalSelectable = false;
    auto* goal = dynamic_cast<GoalItem*>(goalLink.Get());
    if (goal != nullptr && goal->IsActive())
    {
        goal->AddProgress(1);
        goalLink = Handle<>();
    }
    else
        goalPending = true;
}

void RepairableBuilding::UpdateStageInfo()
{
    const auto open = [this](const char* infoKey, const char* row, int32_t goalType)
    {
        InfoKey = PoolString(infoKey);
        Info = InfoRow(row);
        hittable = glowOnHover = NormalSelectable = true;
        goalLink = LevelGoalItem(goalType);
    };
    // The range check keeps every variant*16+stage key distinct; the statue at stage 2, for
    // example, is 34.
    if (variant < 0 || variant > 3 || stage < 0 || stage > 3)
        return;
    switch (variant * 16 + stage)
    {
    case 0 * 16 + 0:
        open("ChineHaus1 info", "chine_haus_1", 135);
        break;
    case 1 * 16 + 0:
        open("ChineHaus2 info", "chine_haus_2", 135);
        break;
    case 0 * 16 + 1:
    case 1 * 16 + 1:
    case 2 * 16 + 2:
        Finish();
        break;
    case 2 * 16 + 0:
        open("repair statue2", "repair_statue2_0", 138);
        break;
    // Changes only the info row; the flags and goal set at stage 0 remain.
    case 2 * 16 + 1:
        Info = InfoRow("repair_statue2_1");
        break;
    case 3 * 16 + 0:
        // Stage 0 resets the snowdrift's footprint and refreshes the map; stage 3 switches it to 1
        // and refreshes again before finishing.
        footprintState = 0;
        RefreshRepairMap();
        open("big snowdrift info", "big_snowdrift_0", 118);
        break;
    case 3 * 16 + 1:
        Info = InfoRow("big_snowdrift_1");
        break;
    case 3 * 16 + 2:
        Info = InfoRow("big_snowdrift_2");
        break;
    case 3 * 16 + 3:
        footprintState = 1;
        RefreshRepairMap();
        Finish();
        break;
    default:
        break;
    }
}
} // namespace Game

Handle<Game::RepairableBuilding> CreateRepairableBuilding(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::RepairableBuilding>(editorRecord);
}

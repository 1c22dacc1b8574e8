/*
 * Sets up and advances a wrecked ship that is taken apart in three stages on top of
 * PartialStructure. Init links the placement to the prototype, loads three stage images for
 * variants 1 to 5, fills in the stage info and creates the dust effect. The work callbacks are
 * forwarded to Avalanche's shared handlers, and StartAction queues the ship's row from the
 * obstacle jobs. UpdateStageInfo re-keys the info row for the current stage and, at stage 0 and at
 * the finished stage, switches blocking, selection and the goal link and refreshes the map.
 */
#include "game/obstacles/ParsingShips.h"

#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/obstacles/Avalanche.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/units/ActiveObject.h"
#include "game/types/Editor.h"

#include <string>

namespace Game
{
namespace
{
int32_t ShipVariantOf(const ObjectEditor* prototype)
{
    return prototype != nullptr ? prototype->variant : -1;
}

void RefreshMap()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}
} // namespace

ParsingShips::ParsingShips(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void ParsingShips::Init(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    placementRecord = placement;
    // Set first, so PartialStructure::Update takes the dust position from this prototype's
    // variant.
    if (placement != nullptr)
        placement->prototype = editorRecord;
    this->editorRecord = editorRecord;
    const int32_t v = ShipVariantOf(editorRecord);
    // Variant 2 loads stage_21, stage_22 and stage_23; other variants get no stages, so nothing is
    // drawn and the bounds fall back to a 10 by 10 box.
    if (v >= 1 && v <= 5)
        for (char k : {'1', '2', '3'})
            AddStage(("data\\images\\ParsingShip\\stage_" + std::to_string(v) + k).c_str());
    UpdateStageInfo();
    CreateBuildDust();
}

void ParsingShips::Draw(RenderQueue& queue)
{
    // At kFinished nothing is drawn, in place of the base class's fallback to the last picture.
    if (stage != kFinished)
        PartialStructure::Draw(queue);
}

void ParsingShips::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void ParsingShips::OnWorkStart(Handle<> task)
{
    Avalanche::OnWorkStart(*this, task);
}

void ParsingShips::OnWorkProgress(Handle<> task)
{
    Avalanche::OnWorkProgress(*this, task);
}

void ParsingShips::OnWorkDone(Handle<> task)
{
    Avalanche::OnWorkDone(*this, task);
}

void ParsingShips::UpdateStageInfo()
{
    Level* level = CurrentLevel();
    if (level != nullptr)
        level->PlaceMapFragment();
    const int32_t v = ShipVariantOf(editorRecord);
    if (v >= 1 && v <= 5 && stage >= 0 && stage <= 2)
    {
        // Stage 0 of variant 2 gives "2_1", so the key "ParsingShip_2_1 info" and the row "parsing
        // ship_2_1"; at kFinished the previous key and row stay.
        const std::string name = std::to_string(v) + "_" + std::to_string(stage + 1);
        InfoKey = PoolString(("ParsingShip_" + name + " info").c_str());
        Info = gGame != nullptr ? gGame->objects.FindRow(("parsing ship_" + name).c_str()) : nullptr;
    }
    if (stage == 0)
    {
        goalLink = LevelGoalItem(kGoalType);
        footprintState = 0;
        blocking = true;
        RefreshMap();
        hittable = glowOnHover = NormalSelectable = true;
    }
    else if (stage == kFinished)
    {
        hittable = glowOnHover = NormalSelectable = false;
        if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
            goal->AddProgressFrom(1, level != nullptr ? level->mainBuilding : Handle<>());
        goalLink = Handle<>();
        footprintState = 1;
        blocking = false;
        RefreshMap();
    }
}
} // namespace Game

Handle<Game::ParsingShips> CreateParsingShips(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::ParsingShips>(editorRecord, placement);
}

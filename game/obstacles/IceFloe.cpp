/*
 * Ice floes and the ship-repair spot run as staged partial structures. Init picks the pictures by
 * the prototype's variant, builds the dust emitter and calls UpdateStageInfo for the current
 * stage. The work callbacks go to Avalanche's handlers. UpdateStageInfo then sets each stage's
 * clickability, info row, footprint and goal link. The last stage opens the footprint, rebuilds
 * the walk map and credits the goal from the main building. For ordinary floes it also cancels
 * ordered jobs that the new map leaves unreachable.
 */
#include "game/obstacles/IceFloe.h"

#include "core/PoolString.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/Avalanche.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

#include <vector>

namespace Game
{
namespace
{
// Goal types looked up through LevelGoalItem: the first for ordinary floes at stage 0, the second
// for the repair spot.
constexpr int32_t kFloeGoal = 137;
constexpr int32_t kShipRepairGoal = 136;
// Third picture of every listed variant, shown once the floe is gone.
constexpr const char* kOpenWater = "data\\images\\levels\\level_31\\ice_floe_empty";

struct FloeLook
{
    int32_t variant;
    const char* whole;
    const char* cracked;
};
// Looked up by variant in Init. A variant not listed, such as the repair spot's 5, gets no stage
// pictures; the repair spot's Draw never uses them.
constexpr FloeLook kLooks[] = {
    {2, "data\\images\\levels\\level_31\\ice_floe_1_1", "data\\images\\levels\\level_31\\ice_floe_1_2"},
    {3, "data\\images\\levels\\level_31\\ice_floe_2_1", "data\\images\\levels\\level_31\\ice_floe_2_2"},
    {4, "data\\images\\levels\\level_31\\ice_floe_3_1", "data\\images\\levels\\level_31\\ice_floe_3_2"},
    {6, "data\\images\\levels\\level_33\\ice_floe_0", "data\\images\\levels\\level_33\\ice_floe_1"},
    {7, "data\\images\\levels\\level_36\\ice_floe_1_1", "data\\images\\levels\\level_36\\ice_floe_1_2"},
    {8, "data\\images\\levels\\level_37\\iceFloe_1_1", "data\\images\\levels\\level_37\\iceFloe_1_2"},
    {9, "data\\images\\levels\\level_37\\iceFloe_2_1", "data\\images\\levels\\level_37\\iceFloe_2_2"},
    {10, "data\\images\\levels\\level_38\\ice_Floe_1_1", "data\\images\\levels\\level_38\\ice_Floe_1_2"},
    {11, "data\\images\\levels\\level_38\\ice_Floe_2_1", "data\\images\\levels\\level_38\\ice_Floe_2_2"},
    {12, "data\\images\\levels\\level_38\\ice_Floe_3_1", "data\\images\\levels\\level_38\\ice_Floe_3_2"},
    {13, "data\\images\\levels\\level_38\\ice_Floe_4_1", "data\\images\\levels\\level_38\\ice_Floe_4_2"},
};

// Rebuilds the walk map after a footprint change; does nothing when no level map is current.
void RefreshGrid()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

// Adds one to the linked goal, counted from the main building (an empty handle when there is no
// level), then clears the link whatever it held.
void CreditFromMainBuilding(Handle<>& goalLink)
{
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
    {
        Level* level = CurrentLevel();
        goal->AddProgressFrom(1, level != nullptr ? level->mainBuilding : Handle<>());
    }
    goalLink = Handle<>();
}
} // namespace

IceFloe::IceFloe(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void IceFloe::Init(ObjectEditor* record)
{
    variant = record != nullptr ? record->variant : 0;
    cleared = false;
    workStarted = false;
    // Variants are unique in the table, so a listed variant adds exactly three stages, in the
    // order whole, cracked, open water.
    for (const FloeLook& look : kLooks)
        if (look.variant == variant)
        {
            AddStage(look.whole);
            AddStage(look.cracked);
            AddStage(kOpenWater);
        }
    // Only variants 6 to 13 block units; 2 to 4 and the repair spot keep the base's blocking
    // value.
    if (variant >= 6 && variant <= 13)
        blocking = true;
    // Must run before the settings key below is built, because at stage 0 it sets InfoKey, which
    // becomes part of that key.
    UpdateStageInfo();
    const PoolString settings =
        PoolString::Concat(PoolString::Concat(PoolString("Objects\\PartialStructure\\Particles"), InfoKey),
                           PoolString::FromInt(variant, 2));
    dust = MakeParticlesObject("data\\particles\\build_dust.pyro", GetGameObjectEditor(settings), 1);
}

void IceFloe::Update(float dt)
{
    PartialStructure::Update(dt);
    // The dust rises in front of almost everything.
    if (ParticlesObject* emitter = Dust())
        emitter->SetDrawOrderRelative(Handle<GameObject>::FromIndex(ownHandle), 100009.0f);
}

void IceFloe::Draw(RenderQueue& queue)
{
    // The tint is restored at the end so the halved alpha does not carry over to later draws; with
    // alpha 255 the highlight pass draws at 127.
    const Color kept = queue.tint;
    // The highlight pass shows the floe at half strength.
    if (queue.SelectedPreset() == &BlendAdditive)
        queue.tint.bytes[3] = uint8_t(float(kept.bytes[3]) * 0.5f);
    if (variant == kShipRepairSpot)
    {
        // The repair spot's dust is resized to 1.5 on every draw.
        if (ParticlesObject* emitter = Dust(); emitter != nullptr && emitter->placementRecord != nullptr)
            emitter->placementRecord->size = 1.5f;
        // Only the level editor sees where the spot lies.
        if (Game::inputMode == 2)
        {
            const Color blue{{0, 0, 255, 255}};
            const FloatRect bounds{x, y, width, height};
            queue.DrawRectFrame(bounds, blue, 4.0f);
            queue.DrawEllipse(nullptr, bounds, blue);
        }
    }
    else
    {
        const int32_t n = stages.Count();
        // Cross-fade: at stage 0 with progress 0.3 the whole picture draws at 0.7 and the cracked
        // one at 0.3. A stage past the end shows the last picture at full strength.
        if (stage >= 0 && stage < n)
        {
            DrawStage(queue, stage, 1.0f - stageProgress);
            if (stage + 1 < n)
                DrawStage(queue, stage + 1, stageProgress);
        }
        else if (n >= 1)
            DrawStage(queue, n - 1, 1.0f);
    }
    queue.tint = kept;
}

void IceFloe::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void IceFloe::FinishAction()
{
    MapObject::FinishAction();
    // After the base cancel the work point counter restarts at 1, so the next order begins at the
    // first point.
    workPointCounter = 1;
}

void IceFloe::OnWorkStart(Handle<>)
{
    // Hover and selection go off while work runs. The dust is stopped and then started from time
    // 0, so it begins again with the work.
    glowOnHover = false;
    NormalSelectable = false;
    ParticlesObject* emitter = Dust();
    if (emitter != nullptr)
        emitter->Stop(false);
    workStarted = true;
    if (emitter != nullptr)
        emitter->Start(0.0f);
}

void IceFloe::OnWorkProgress(Handle<> task)
{
    // Progress and completion go through Avalanche's shared handlers, with this floe as the
    // object.
    Avalanche::OnWorkProgress(*this, task);
}

void IceFloe::OnWorkDone(Handle<> task)
{
    Avalanche::OnWorkDone(*this, task);
}

void IceFloe::UpdateStageInfo()
{
    // Every call resets the work point counter to 1.
    workPointCounter = 1;
    // Repair spot: stage 0 keeps it closed and out of hover and clicks, and marks its goal to take
    // no slot. Stage 1 opens the footprint, credits the goal and marks it cleared, without the
    // unreachable-order sweep.
    if (variant == kShipRepairSpot)
    {
        if (stage == 0)
        {
            footprintState = 0;
            RefreshGrid();
            hittable = glowOnHover = NormalSelectable = false;
            InfoKey = PoolString("repair_ship_info");
            Info = gGame != nullptr ? gGame->objects.FindRow("ship_restore") : nullptr;
            // Out of the goals strip until the ship needs repair.
            goalLink = LevelGoalItem(kShipRepairGoal);
            if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
                goal->noSlot = true;
        }
        else if (stage == 1)
        {
            footprintState = 1;
            RefreshGrid();
            CreditFromMainBuilding(goalLink);
            cleared = true;
        }
        return;
    }
    switch (stage)
    {
    case 0:
        footprintState = 0;
        RefreshGrid();
        InfoKey = PoolString("ice_floe_info");
        hittable = glowOnHover = NormalSelectable = true;
        Info = gGame != nullptr ? gGame->objects.FindRow("ice_floe_1") : nullptr;
        goalLink = LevelGoalItem(kFloeGoal);
        break;
    case 1:
        // The second job reads the second row's data.
        Info = gGame != nullptr ? gGame->objects.FindRow("ice_floe_2") : nullptr;
        break;
    case 2:
        // Floe gone: the water opens, the floe stops taking clicks, the goal is credited and the
        // floe counts as cleared.
        footprintState = 1;
        RefreshGrid();
        hittable = glowOnHover = NormalSelectable = false;
        CreditFromMainBuilding(goalLink);
        cleared = true;
        // Runs after the refresh above, so the reachable flags it reads reflect the opened water.
        CancelUnreachableOrders();
        break;
    default:
        break;
    }
}

void IceFloe::CancelUnreachableOrders()
{
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    // Collected first: a cancel recalls units, which may change the lists.
    std::vector<Handle<>> ordered;
    // A MapObject whose WorkTimer is exactly 0 counts as ordered but not yet started.
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        const Handle<> object = level->objects.ItemAt(i);
        if (auto* mapObject = dynamic_cast<MapObject*>(object.Get());
            mapObject != nullptr && mapObject->WorkTimer == 0.0f)
            ordered.push_back(object);
    }
    for (const Handle<>& object : ordered)
    {
        auto* mapObject = dynamic_cast<MapObject*>(object.Get());
        // Each through its own cancel: its icon, its own queue (the druids' included), the refund.
        if (mapObject != nullptr && !mapObject->reachable)
            mapObject->FinishAction();
    }
}
} // namespace Game

Handle<Game::IceFloe> CreateIceFloe(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::IceFloe>(editorRecord);
}

/*
 * Runs a search spot: Init loads its picture by number, marks its footprint and links it to goal
 * 116. Update decides each frame from the goals panel whether players may click it. StartAction
 * queues workers who go to the spot, search, then run to the main building. The first worker's
 * search writes its progress into WorkTimer and asks the level to drop the runner's quest item
 * past the halfway point; at the end it idles the spot and drops the goal link.
 */
#include "game/units/RandomGenerationNPC.h"

#include "core/Callback.h"
#include "engine/app/MissingFile.h"
#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/app/GameFailure.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalType.h"
#include "game/hud/GoalsPanel.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

#include <string>

namespace Game
{
namespace
{
GoalItem* GoalOfType(int32_t type)
{
    GoalsPanel* panel = CurrentGoalsPanel();
    // No panel gives null, which Active reads as not active.
    return panel != nullptr ? panel->GetGoalItem(type).Get() : nullptr;
}

bool Active(int32_t type)
{
    GoalItem* goal = GoalOfType(type);
    return goal != nullptr && goal->IsActive();
}

void SetClickable(MapObject& o, bool on)
{
    // SetClickable sets the three flags as one.
    o.hittable = o.glowOnHover = o.NormalSelectable = on;
}
} // namespace

RandomGenerationNPC::RandomGenerationNPC(int32_t number)
{
    Init(number);
}

void RandomGenerationNPC::Init(int32_t n)
{
    number = n;
    // The name is made from the number alone, so it stays a key under the level's folder.
    const std::string name = "data\\images\\levels\\level_17\\" + std::to_string(n) + "_random";
    // A missing picture throws an int; it is logged, the tolerated failure forgotten, and the spot
    // goes on with no image, which Draw and UpdateBounds both handle.
    try
    {
        image = CreateNamedAnimation(PoolString(name.c_str()));
    }
    catch (int)
    {
        ForgetToleratedFailure();
        appLogMissingFile("Search spot picture", name.c_str());
    }
    active = true;
    delay = 10.0f;
    if (gGame != nullptr)
        Info = gGame->objects.FindRow("random generation point");
    InfoKey = PoolString("random generation point info");
    layer = 10;
    // Footprint state 0 with blocking set, and the level map refreshed right after.
    footprintState = 0;
    blocking = true;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    SetClickable(*this, true);
    if (GoalsPanel* panel = CurrentGoalsPanel())
        goalLink = panel->GetGoalItem(116);
}

void RandomGenerationNPC::UpdateBounds()
{
    const FloatPoint at = placementRecord != nullptr
                              ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                              : FloatPoint(x, y);
    FloatRect box{0.0f, 0.0f, 0.0f, 0.0f};
    // Without an image the box collapses to a point at the placement.
    if (image.Get() != nullptr && image->resource.Get() != nullptr)
        box = image->resource->box;
    x = at.x + box.x;
    y = at.y + box.y;
    width = box.width;
    height = box.height;
}

void RandomGenerationNPC::Draw(RenderQueue& queue)
{
    if (image.Get() == nullptr)
        return;
    const FloatPoint at = placementRecord != nullptr
                              ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                              : FloatPoint(x, y);
    image->Draw(queue, at, Color{{255, 255, 255, 255}});
}

void RandomGenerationNPC::Update(float dt)
{
    MapObject::Update(dt);
    // The tests run in order and the first that holds decides: an inactive spot, goal 124 active
    // but incomplete, or goal 116 not active each turn clicks off.
    if (!active)
    {
        SetClickable(*this, false);
        return;
    }
    if (GoalItem* talk = GoalOfType(124); talk != nullptr && talk->IsActive() && !talk->IsComplete())
    {
        SetClickable(*this, false);
        return;
    }
    if (!Active(116))
    {
        SetClickable(*this, false);
        return;
    }
    // While goal 119 is active the spot waits out delay first, leaving its clickable flags as they
    // were; e.g. delay 10 at 60 frames a second takes about 600 frames. The countdown runs only on
    // frames that pass the tests above.
    if (Active(119) && delay > 0.0f)
    {
        delay -= dt;
        return;
    }
    SetClickable(*this, true);
}

void RandomGenerationNPC::StartAction()
{
    Level* level = CurrentLevel();
    if (level == nullptr || Info == nullptr)
        return;
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    Handle<GlobalTask> job = BeginObjectJob(*this, Info);
    // Each of peopleCost workers gets a step toward the spot, the action search for timeCost, and
    // a run to the level's main building.
    for (int32_t i = 0; i < Info->peopleCost; ++i)
    {
        Handle<Task> search = MakeNamedTask(Handle<>(), PoolString("action"), Info->timeCost);
        search->target = self;
        // Only the first worker's search calls back, so progress and the end reach the spot once
        // per job.
        if (i == 0)
        {
            search->onProgress = MakeCallback<RandomGenerationNPC, &RandomGenerationNPC::OnSearchProgress>(self);
            search->onEnd = MakeCallback<RandomGenerationNPC, &RandomGenerationNPC::OnSearchDone>(self);
        }
        AddUnitSteps(*job.Get(), MakeTask2(Handle<>(), self), {search, MakeRunTask(Handle<>(), level->mainBuilding)});
    }
    QueueObjectJob(job);
}

void RandomGenerationNPC::OnSearchProgress(Handle<> task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    if (step == nullptr)
        return;
    const float p = StepProgress(*step);
    WorkTimer = p;
    // Past one half, each further progress call asks the level to drop the runner quest item; e.g.
    // progress 0.6 and 0.8 both call it.
    if (p > 0.5f)
        if (Level* level = CurrentLevel())
            level->DropRunnerQuestItem(Handle<>::FromIndex(ownHandle));
}

void RandomGenerationNPC::OnSearchDone(Handle<>)
{
    // -1 marks the spot idle; dropping goalLink unhooks it from goal 116.
    WorkTimer = -1.0f;
    goalLink = Handle<>();
}
} // namespace Game

Handle<Game::RandomGenerationNPC> CreateRandomGenerationNPC(int32_t number)
{
    return CreateObject<Game::RandomGenerationNPC>(number);
}

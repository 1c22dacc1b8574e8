/*
 * Keeps bringing removed super spiders back until workers destroy the nest. Update first gathers
 * the level's SuperSpiders that share the nest's placement order into list. Then, while the nest
 * stands and no work runs on it, it tries each removed spider whose returnTimer has run out.
 * TrySpawn blocks that spider's cells on trial, checks reachability and the busy units' ways home,
 * then either calls Appear or frees the cells again for a later try. StartAction queues the
 * destroying work, and OnStepDone makes the nest vanish, credits its goal and refreshes the map.
 */
#include "game/quests/SuperSpiderNest.h"

#include "game/app/Game.h"
#include "game/gui/Dialog.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/ObjectSelection.h"
#include "game/presentation/Animation.h"
#include "game/quests/Goaf.h"
#include "game/quests/QuestItem.h"
#include "game/quests/SuperSpider.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"
#include "game/units/Druid.h"
#include "game/units/Worker.h"

namespace Game
{
namespace
{
// The level goal the nest is linked to; it is credited once, when the nest is destroyed.
constexpr int32_t kRemoveNestGoal = 72;

// The first enter point of the building, in pixels; false when it has none (the unit is then taken
// to have no way home).
bool HomeDoor(const GameObject* home, IntPoint& door)
{
    // A null home, a home with no editor record or one with no enter points all count as no way
    // home.
    if (home == nullptr || home->editorRecord == nullptr || home->editorRecord->enterPoints.Count() == 0)
        return false;
    const WorkPoint& point = home->editorRecord->enterPoints.ItemAt(0);
    // The building's position, truncated, plus the first enter point's offset: a building at
    // (100.7, 50) with a point at (12, -4) gives (112, 46).
    door = IntPoint{int32_t(home->x) + point.x, int32_t(home->y) + point.y};
    return true;
}

bool HasWayHome(LevelMap& map, const Handle<>& unit, const GameObject* home)
{
    IntPoint door;
    if (!HomeDoor(home, door))
        return false;
    // Only whether a path exists matters; the route itself is discarded.
    Route route;
    return map.FindPath(unit, door, route, false);
}

// The level's shop dialog lets the spiders back while it is absent or open.
bool ShopAllowsReturn(Level& level)
{
    // A panel that is not a GUI, or a shop that is not a Dialog, counts as an absent shop.
    auto* gui = dynamic_cast<GUI*>(level.panel.Get());
    auto* shop = gui != nullptr ? dynamic_cast<Dialog*>(gui->shopDialog.Get()) : nullptr;
    return shop == nullptr || shop->isOpen;
}
} // namespace

SuperSpiderNest::SuperSpiderNest()
{
    Init();
}

void SuperSpiderNest::Init()
{
    Info = gGame != nullptr ? gGame->objects.FindRow("super spider nest") : nullptr;
    InfoKey = PoolString("super spider nest info");
    mainImage = ImageOrBlank("data\\images\\spiders\\superspider\\nest");
    // 1 means standing; Update tries spawns only at exactly 1.
    presence = 1.0f;
    goalLink = LevelGoalItem(kRemoveNestGoal);
    if (Selection.Get() != nullptr)
        Selection->big = true;
}

void SuperSpiderNest::UpdateBounds()
{
    SetBoundsFromImage(*this, mainImage.Get());
}

void SuperSpiderNest::Draw(RenderQueue& queue)
{
    Goaf::DrawFaded(queue, *this, mainImage.Get(), presence);
}

void SuperSpiderNest::Update(float dt)
{
    Level* level = CurrentLevel();
    // A nest without a placement record uses order -1; only spiders that have a placement record
    // can match.
    const int32_t order = placementRecord != nullptr ? placementRecord->order : -1;
    // The list is built on the first frame that finds it empty; while no spider matches, the level
    // is searched again every frame.
    if (list.Count() == 0 && level != nullptr)
        for (int32_t i = 0; i < level->objects.Count(); ++i)
        {
            auto* spider = dynamic_cast<SuperSpider*>(level->ObjectAt(i));
            if (spider != nullptr && spider->placementRecord != nullptr &&
                spider->placementRecord->order == order)
                list.Append(level->objects.ItemAt(i));
        }
    MapObject::Update(dt);
    // Nothing is tried while presence is not exactly 1, while work on the nest runs (WorkTimer 0
    // or more), or when the nest has no spiders.
    if (presence != 1.0f || WorkTimer >= 0.0f || list.Count() == 0)
        return;
    for (int32_t i = 0; i < list.Count(); ++i)
        // Only a removed spider is tried: one still standing keeps its cells whatever its timer.
        if (auto* spider = dynamic_cast<SuperSpider*>(list.ItemAt(i).Get());
            spider != nullptr && spider->returnTimer < 0.0f && !spider->present && !spider->appearing)
            TrySpawn(*spider);
}

void SuperSpiderNest::TrySpawn(SuperSpider& spider)
{
    Level* level = CurrentLevel();
    LevelMap* map = CurrentLevelMap();
    if (level == nullptr || map == nullptr)
        return;
    PoolArray<Handle<>> workers;
    PoolArray<Handle<>> druids;
    PoolArray<Handle<>> ordered;
    // Busy or outside workers and druids are checked for a way home; every other map object whose
    // WorkTimer is exactly 0 is checked for reachability.
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        GameObject* object = level->ObjectAt(i);
        if (auto* worker = dynamic_cast<Worker*>(object))
        {
            if (worker->busy || worker->outside)
                workers.Append(level->objects.ItemAt(i));
        }
        else if (auto* druid = dynamic_cast<Druid*>(object))
        {
            if (druid->busy || druid->outside)
                druids.Append(level->objects.ItemAt(i));
        }
        else if (auto* mapObject = dynamic_cast<MapObject*>(object);
                 mapObject != nullptr && mapObject->WorkTimer == 0.0f)
            ordered.Append(level->objects.ItemAt(i));
    }

    // The cells are blocked and the map refreshed before any check, so reachability and paths are
    // computed as they would be with the spider back.
    spider.footprintState = 0;
    map->Refresh(true, true);
    bool ok = true;
    // Each loop tests ok, so checking stops at the first failure.
    for (int32_t i = 0; i < ordered.Count() && ok; ++i)
        if (auto* object = dynamic_cast<GameObject*>(ordered.ItemAt(i).Get());
            object != nullptr && !object->reachable)
            ok = false;
    for (int32_t i = 0; i < druids.Count() && ok; ++i)
    {
        auto* druid = dynamic_cast<Druid*>(druids.ItemAt(i).Get());
        // A druid whose hut is not a GameObject has no door and so fails the check.
        ok = druid != nullptr &&
             HasWayHome(*map, druids.ItemAt(i), dynamic_cast<GameObject*>(druid->hut.Get()));
    }
    // All workers are checked against the level's main building.
    const auto* home = dynamic_cast<GameObject*>(level->mainBuilding.Get());
    for (int32_t i = 0; i < workers.Count() && ok; ++i)
        ok = HasWayHome(*map, workers.ItemAt(i), home);

    // Even when every path holds, a shop dialog that exists but is closed keeps the spider away.
    if (ok && ShopAllowsReturn(*level))
    {
        spider.Appear();
        return;
    }
    // On failure the next attempt waits 3 seconds, and the cells are freed again with the same
    // full refresh.
    spider.returnTimer = 3.0f;
    spider.footprintState = 1;
    map->Refresh(true, true);
}

void SuperSpiderNest::StartAction()
{
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    // A single "action" step with speed bonus flag 1; start and progress go to the shared
    // QuestItem and Goaf hooks.
    cycle.shape = WorkShape::SingleStep;
    cycle.stepName = "action";
    cycle.speedBonusFlag = 1;
    cycle.hooks.onStart = MakeHook(self, &QuestItem::CallOnWorkStart);
    cycle.hooks.onProgress = MakeHook(self, &Goaf::OnStepProgress);
    cycle.hooks.onEnd = MakeCallback<SuperSpiderNest, &SuperSpiderNest::OnStepDone>(self);
    QueueWorkCycle(*this, Info, cycle);
}

void SuperSpiderNest::OnStepDone(Handle<>)
{
    WorkTimer = -1.0f;
    presence = 0.0f;
    // The goal is credited once, and the link is then cleared, so a later call credits nothing.
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
        goal->AddProgressFrom(1, SelfHandle(*this));
    goalLink = Handle<>();
    // Freeing the nest's cells is followed by a map refresh and a fresh check of build place
    // overlaps on the level.
    footprintState = 1;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    if (Level* level = CurrentLevel())
        level->CheckBuildPlaceOverlaps();
}
} // namespace Game

Handle<Game::SuperSpiderNest> CreateSuperSpiderNest()
{
    return CreateObject<Game::SuperSpiderNest>();
}

/*
 * Drives the random arrival of dynamic obstacles on a level from the stone-fall settings in the
 * metadata. Update runs a countdown of the settings' Time seconds; near its end it restarts the
 * warnings on waiting obstacles, and at its end it rolls against Chance and either calls Spawn for
 * Value obstacles or stops all warnings. Spawn gathers candidates of the configured mode and tries
 * them in random order. Each candidate's footprint is put in place and kept only if every busy
 * object stays reachable and every druid and worker can still route home; the kept ones are then
 * activated with random delays. Any shortfall stays in pending and is retried after kRetryTime.
 */
#include "game/obstacles/DynamicObstaclesManager.h"

#include "core/Random.h"
#include "engine/app/Log.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalItem.h"
#include "game/hud/ShopDialog.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/LevelViews.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/DynamicObstacle.h"
#include "game/obstacles/StoneFall.h"
#include "game/obstacles/SuperRoadSnow.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"
#include "game/units/Druid.h"
#include "game/units/Worker.h"

#include <cstdlib>

namespace Game
{
namespace
{
bool ShopOpen(const Level& level)
{
    // The shop counts as open only when the level's panel is a GUI whose shop dialog exists and
    // reports open.
    auto* gui = dynamic_cast<GUI*>(level.panel.Get());
    auto* shop = gui != nullptr ? dynamic_cast<ShopDialog*>(gui->shopDialog.Get()) : nullptr;
    return shop != nullptr && shop->isOpen;
}
} // namespace

DynamicObstaclesManager::DynamicObstaclesManager()
{
    Init();
}

void DynamicObstaclesManager::Init()
{
    settings = CreateMetadataStoneFallSettings(&MetadataNative::gMetadata.Level.StoneFallSettings);
    // Both clocks start at the full interval, so the first roll comes after Time seconds; without
    // settings they start at 0.
    countdown = retryTimer = Time();
    warned = false;
    pending = 0;
    enabled = true;
}

float DynamicObstaclesManager::Time() const
{
    return settings.Get() != nullptr ? settings->native->Time : 0.0f;
}

int32_t DynamicObstaclesManager::SpawnMode() const
{
    const int32_t mode = settings.Get() != nullptr ? settings->native->SpawnMode : 0;
    // A text that names no mode reads as the first.
    return mode >= StoneFallOnly && mode <= All ? mode : StoneFallOnly;
}

bool DynamicObstaclesManager::Admits(int32_t mode, const DynamicObstacle& obstacle)
{
    if (obstacle.inert)
        return false;
    // Stone falls follow the three modes that include them, while a snow drift marked stone is
    // admitted in every mode; any other obstacle kind is never admitted.
    if (dynamic_cast<const StoneFall*>(&obstacle) != nullptr)
        return mode == StoneFallOnly || mode == StoneFallAndEarthquake || mode == All;
    if (auto* drift = dynamic_cast<const SuperRoadSnow*>(&obstacle))
        return drift->stone || mode == SnowOnly || mode == All;
    return false;
}

void DynamicObstaclesManager::Update(float dt)
{
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    if (level->levelNumber == 17 || level->levelNumber == 45)
    {
        auto* goal = dynamic_cast<GoalItem*>(LevelGoalItem(DynamicObstacle::kGateGoalType).Get());
        // enabled is only checked on the two gated levels; elsewhere the manager runs regardless
        // of it.
        if (goal == nullptr || !goal->IsComplete() || !enabled)
            return;
    }
    // A placement that overshot (a "Value" of 0 ends at -1) has nothing left to place.
    if (pending > 0)
    {
        // While placements are owed, a retry waits out retryTimer and then asks Spawn for the
        // remainder.
        if (retryTimer > 0.0f)
            retryTimer -= dt;
        else
            Spawn(pending);
    }
    if (countdown > 0.0f)
    {
        if (countdown < kWarningTime && !warned)
        {
            // Warnings go only to obstacles not yet active and never removed, and only once per
            // countdown.
            for (int32_t i = 0; i < level->objects.Count(); ++i)
                if (auto* obstacle = dynamic_cast<DynamicObstacle*>(level->ObjectAt(i));
                    obstacle != nullptr && !obstacle->active && obstacle->removalCount < 1)
                    obstacle->RestartWarning();
            warned = true;
        }
        countdown -= dt;
        return;
    }
    countdown = Time();
    warned = false;
    // E.g. with Chance 30, a roll of 29 spawns Value obstacles and a roll of 30 stops every
    // warning.
    const int32_t roll = RandomInt(0, 100);
    if (roll < (settings.Get() != nullptr ? settings->native->Chance : 0))
        Spawn(settings->native->Value);
    else
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* obstacle = dynamic_cast<DynamicObstacle*>(level->ObjectAt(i)))
                obstacle->StopWarning();
}

void DynamicObstaclesManager::Spawn(int32_t n)
{
    Level* level = CurrentLevel();
    LevelMap* map = CurrentLevelMap();
    if (level == nullptr || map == nullptr)
        return;
    // A time-out or an open shop postpones by restarting the countdown; pending is left as it was.
    if (level->timeOut || ShopOpen(*level))
    {
        countdown = Time();
        return;
    }
    retryTimer = kRetryTime;
    // The absolute value is used, so a negative Value asks for as many obstacles as its magnitude.
    pending = std::abs(n);
    const int32_t mode = SpawnMode();

    PoolArray<Handle<>> candidates;
    PoolArray<Handle<>> busy;
    PoolArray<Handle<>> workers;
    PoolArray<Handle<>> druids;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        GameObject* object = level->ObjectAt(i);
        const Handle<>& handle = level->objects.ItemAt(i);
        if (auto* obstacle = dynamic_cast<DynamicObstacle*>(object))
        {
            obstacle->StopWarning();
            if (Admits(mode, *obstacle))
            {
                // A candidate has not landed, has no cooldown left, was never removed and has a
                // negative order in its placement; other admitted obstacles join the busy list
                // only when their WorkTimer is exactly 0.
                const bool unordered =
                    obstacle->placementRecord != nullptr && obstacle->placementRecord->order < 0;
                if (!obstacle->landed && obstacle->cooldown <= 0.0f && unordered &&
                    obstacle->removalCount < 1)
                    candidates.Append(handle);
                else if (obstacle->WorkTimer == 0.0f)
                    busy.Append(handle);
            }
        }
        if (dynamic_cast<Worker*>(object) != nullptr)
            workers.Append(handle);
        if (dynamic_cast<Druid*>(object) != nullptr)
            druids.Append(handle);
        // Every map object being worked (WorkTimer other than -1) is busy, so the reachability
        // test below covers it.
        if (auto* mapObject = dynamic_cast<MapObject*>(object);
            mapObject != nullptr && mapObject->WorkTimer != -1.0f)
            busy.Append(handle);
    }

    PoolArray<Handle<>> shuffled;
    PoolArray<Handle<>> copy = candidates;
    // Drawing a random remaining item each time gives a random order of the candidates, e.g. three
    // candidates come out in one of six orders.
    while (copy.Count() > 0)
    {
        const int32_t k = RandomInt(0, copy.Count() - 1);
        shuffled.Append(copy.ItemAt(k));
        copy.RemoveAt(k);
    }

    // The target of a unit's route test: the home's position plus its first work point.
    auto homeTarget = [this](const GameObject* home, IntPoint& target)
    {
        const ObjectEditor* kind = home != nullptr ? home->editorRecord : nullptr;
        if (kind == nullptr || kind->workerPoints.Count() == 0)
        {
            // The missing point is logged once per manager; the unit is then left untested rather
            // than rejecting the obstacle.
            if (!reportedMissingPoint)
                appLog("dynamic obstacles: %s without a work point, its units' routes are not tested",
                       kind != nullptr ? kind->name.CStr() : "a home");
            reportedMissingPoint = true;
            return false;
        }
        target = {int32_t(home->x) + kind->workerPoints.ItemAt(0).x,
                  int32_t(home->y) + kind->workerPoints.ItemAt(0).y};
        return true;
    };
    auto* mainBuilding = dynamic_cast<GameObject*>(level->mainBuilding.Get());

    PoolArray<Handle<>> chosen;
    for (int32_t c = 0; c < shuffled.Count(); ++c)
    {
        auto* obstacle = dynamic_cast<DynamicObstacle*>(shuffled.ItemAt(c).Get());
        if (obstacle == nullptr)
            continue;
        // Each candidate is tried in place: its present footprint goes on the map before the
        // reachability and route tests run.
        obstacle->footprintState = obstacle->presentFootprint;
        map->Refresh(true, true);
        bool accepted = true;
        // Any busy object made unreachable rejects the candidate.
        for (int32_t i = 0; accepted && i < busy.Count(); ++i)
            if (auto* object = dynamic_cast<GameObject*>(busy.ItemAt(i).Get());
                object != nullptr && !object->reachable)
                accepted = false;
        Route route;
        for (int32_t i = 0; accepted && i < druids.Count(); ++i)
        {
            auto* druid = dynamic_cast<Druid*>(druids.ItemAt(i).Get());
            IntPoint target;
            // A druid must still reach its hut's first work point and each worker the main
            // building's; a failed path rejects the candidate.
            if (druid != nullptr && homeTarget(dynamic_cast<GameObject*>(druid->hut.Get()), target) &&
                !map->FindPath(druids.ItemAt(i), target, route, false))
                accepted = false;
        }
        for (int32_t i = 0; accepted && i < workers.Count(); ++i)
        {
            IntPoint target;
            if (homeTarget(mainBuilding, target) && !map->FindPath(workers.ItemAt(i), target, route, false))
                accepted = false;
        }
        if (accepted)
        {
            chosen.Append(shuffled.ItemAt(c));
            --pending;
        }
        else
        {
            // A rejected obstacle goes back to its absent footprint, so later candidates are
            // tested only against the accepted ones.
            obstacle->footprintState = obstacle->absentFootprint;
            map->Refresh(true, true);
        }
        // Meeting the quota restarts the countdown; e.g. asked for 3 with 2 accepted, pending
        // stays 1 and Update retries after kRetryTime.
        if (pending <= 0)
        {
            countdown = Time();
            break;
        }
    }

    for (int32_t i = 0; i < chosen.Count(); ++i)
    {
        auto* obstacle = dynamic_cast<DynamicObstacle*>(chosen.ItemAt(i).Get());
        if (obstacle == nullptr)
            continue;
        // Activation comes only after all tests, each obstacle with its own random delay up to
        // kMaxDelay; in the earthquake mode every activated obstacle also starts an earthquake
        // with a random value from 3 to 5.
        obstacle->Activate(RandomFloat(0.0f, kMaxDelay));
        if (mode == StoneFallAndEarthquake)
            level->StartEarthquake(RandomFloat(3.0f, 5.0f));
    }
}
} // namespace Game

Handle<Game::DynamicObstaclesManager> CreateDynamicObstaclesManager()
{
    return CreateObject<Game::DynamicObstaclesManager>();
}

/*
 * Runs a queue of ordered jobs for one kind of unit. QueueGlobalTask appends a job to the level's
 * worker or druid queue. Update works only on the first queued job: it gathers the nearest free
 * units round after round until enough are found, then gives each unit its work step and moves the
 * job to inProgress. RemoveFinished drops a job once each of its units reports jobDone, and
 * FinishTasksOf cancels a job by its target, recalling its units and paying back its refund with
 * floating labels. FindNearestUnits ranks units by route length, using lower bounds from the walk
 * map to skip path searches.
 */
#include "game/level/GlobalTaskManager.h"

#include "core/Color.h"
#include "core/Maths.h"
#include "core/PoolWString.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/buildings/BuildingObject.h"
#include "game/buildings/DruidHut.h"
#include "game/buildings/MainBuilding.h"
#include "game/buildings/ShuttleStation.h"
#include "game/hud/LevelCompletedManager.h"
#include "game/hud/LevelCompletedWorkerZone.h"
#include "game/level/GlobalTask.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/MapObject.h"
#include "game/level/Task.h"
#include "game/obstacles/Bridge.h"
#include "game/obstacles/Pontoon.h"
#include "game/obstacles/RopeBridge.h"
#include "game/presentation/FloatText.h"
#include "game/presentation/ResourceTables.h"
#include "game/screens/Player.h"
#include "game/units/Druid.h"
#include "game/units/Human.h"
#include "game/units/Worker.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace Game
{
namespace
{
Level* QueueLevel()
{
    return gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
}

// Only Human units are recalled; other entries are left as they are.
void RecallUnits(GlobalTask& job)
{
    for (int32_t i = 0; i < job.units.Count(); ++i)
        if (auto* unit = dynamic_cast<Human*>(job.units.ItemAt(i).Get()))
            unit->Recall();
}

// Removes the first job of the list whose target is the object, recalling and refunding it.
bool CancelIn(PoolArray<Handle<>>& list, Handle<>& current, const Handle<>& object)
{
    for (int32_t i = 0; i < list.Count(); ++i)
    {
        auto* job = dynamic_cast<GlobalTask*>(list.ItemAt(i).Get());
        if (job == nullptr || job->target.Slot() != object.Slot())
            continue;
        const Handle<> held = list.ItemAt(i);
        RecallUnits(*job);
        // Clearing the current job lets the next Update take the new first job instead of working
        // on the cancelled one.
        if (current.Slot() == held.Slot())
            current = Handle<>();
        PayJobRefund(held);
        list.RemoveAt(i);
        return true;
    }
    return false;
}

bool IsFree(const Handle<>& unit)
{
    auto* human = dynamic_cast<Human*>(unit.Get());
    return human != nullptr && !human->busy;
}

constexpr Color kRefundColour{0, 255, 0, 255};
} // namespace

GlobalTaskManager::GlobalTaskManager(bool nonHardcore)
{
    this->nonHardcore = nonHardcore;
}

void GlobalTaskManager::Update(float)
{
    // DispatchUnits removes index 0, so the current job must stay the first job in the list until
    // it is dispatched.
    if (jobs.Count() > 0)
    {
        if (currentJob.Slot() <= 0)
            currentJob = jobs.ItemAt(0);
        const Handle<> held = currentJob;
        if (auto* job = dynamic_cast<GlobalTask*>(held.Get()))
        {
            if (job->needsUnits)
                AssignUnits(*job);
            else
                DispatchUnits(*job);
        }
    }
    // This runs on every update, even when nothing is queued.
    RemoveFinished();
}

void GlobalTaskManager::AssignUnits(GlobalTask& job)
{
    // A job for no one (a row asking for no workers) has nobody to find and no walk to hand out.
    if (job.unitsNeeded < 1)
    {
        job.needsUnits = false;
        return;
    }
    auto* first = dynamic_cast<Task*>(job.approachTasks.At(0).Get());
    const Handle<> target = first != nullptr ? first->target : Handle<>();
    PoolArray<Handle<>> found;
    if (Level* level = QueueLevel())
    {
        if (job.druidJob)
            level->FindNearestDruids(job.unitsNeeded, found, target);
        else
            level->FindNearestWorkers(job.unitsNeeded, found, target);
    }
    // Work points are marked free only on the first round of a job. Later rounds must not free
    // points that units already on their way have taken.
    if (job.unitsAssigned == 0)
        if (auto* object = dynamic_cast<MapObject*>(job.target.Get()))
            for (int32_t i = 0; i < object->WorkPointBusy.Count(); ++i)
                object->WorkPointBusy.ItemAt(i) = 0;
    // Each found unit takes the approach step at the front of the list. It is given 0, 0.5, 1.0
    // and so on, by its place in this round.
    for (int32_t i = 0; i < found.Count(); ++i)
    {
        auto* unit = dynamic_cast<ActiveObject*>(found.ItemAt(i).Get());
        if (unit == nullptr)
            continue;
        unit->ClearTasks();
        job.units.Append(found.ItemAt(i));
        const Handle<> walk = job.approachTasks.At(0);
        unit->AssignGlobalTask(walk, float(i) * 0.5f);
        job.approachTasks.RemoveAt(0);
    }
    // Example: 3 wanted and 2 found leaves 1 wanted and 2 assigned. needsUnits stays true, and the
    // next Update searches for the last unit.
    job.unitsNeeded -= found.Count();
    job.unitsAssigned += found.Count();
    if (job.unitsNeeded <= 0)
        job.needsUnits = false;
}

void GlobalTaskManager::DispatchUnits(GlobalTask& job)
{
    const Handle<> held = jobs.ItemAt(0);
    jobs.RemoveAt(0);
    // Unit n gets work step n, so workTasks must follow the order in which units were appended.
    for (int32_t n = 0; n < job.units.Count(); ++n)
        if (auto* unit = dynamic_cast<ActiveObject*>(job.units.ItemAt(n).Get()))
            unit->QueueTasks(job.workTasks.At(n));
    SayReply(job);
    inProgress.Append(held);
    currentJob = Handle<>();
}

void GlobalTaskManager::SayReply(GlobalTask& job)
{
    // Priority runs fix, then build, then the druid or worker "on my way" line.
    bool willFix = false;
    bool willBuild = false;
    GameObject* target = dynamic_cast<GameObject*>(job.target.Get());
    if (auto* building = dynamic_cast<BuildingObject*>(target); building != nullptr && !building->demolishing)
    {
        if (building->IsBroken())
            willFix = true;
        else if (building->buildProgress == 0.0f)
            willBuild = true;
    }
    auto* player = gGame != nullptr ? dynamic_cast<Player*>(gGame->currentPlayer.Get()) : nullptr;
    // No reply is spoken when the player has turned voices off, when the target is a
    // level-completed worker zone, or when the ambience is not quiet.
    if (player != nullptr && player->DisableVoices)
        return;
    if (dynamic_cast<LevelCompletedWorkerZone*>(target) != nullptr)
        return;
    auto* ambience = gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
    if (ambience != nullptr && !ambience->IsQuiet())
        return;
    // A bridge with no repair progress, a rope bridge or pontoon at stage 3 or more, and a station
    // with repaired at 0 all count as repairs.
    if (auto* bridge = dynamic_cast<Bridge*>(target); bridge != nullptr && bridge->repairProgress == 0.0f)
        willFix = true;
    if (auto* rope = dynamic_cast<RopeBridge*>(target); rope != nullptr && rope->stage >= 3)
        willFix = true;
    if (auto* pontoon = dynamic_cast<Pontoon*>(target); pontoon != nullptr && pontoon->stage >= 3)
        willFix = true;
    if (auto* station = dynamic_cast<ShuttleStation*>(target); station != nullptr && station->repaired == 0.0f)
        willFix = true;
    const char* name = willFix ? "worker_will_fix" : willBuild ? "worker_will_build" : job.druidJob ? "druid_onmyway" : "worker_onmyway";
    auto* first = job.units.Count() > 0 ? dynamic_cast<GameObject*>(job.units.ItemAt(0).Get()) : nullptr;
    // The sound plays at the first unit's x, or at 512 when the job has no units.
    if (ResourceTableRef<SoundResource> sound = GetSound(PoolString(name)))
        sound->PlayAt(first != nullptr ? first->x : 512.0f, false);
}

void GlobalTaskManager::RemoveFinished()
{
    // i advances only when a job is kept; after RemoveAt, the same index already holds the next
    // job.
    for (int32_t i = 0; i < inProgress.Count();)
    {
        auto* job = dynamic_cast<GlobalTask*>(inProgress.ItemAt(i).Get());
        // A null entry, or a job with no units, counts as finished and is removed.
        bool finished = true;
        if (job != nullptr)
            for (int32_t u = 0; u < job->units.Count(); ++u)
                if (auto* unit = dynamic_cast<ActiveObject*>(job->units.ItemAt(u).Get()); unit != nullptr && !unit->jobDone)
                    finished = false;
        if (!finished)
        {
            ++i;
            continue;
        }
        const Handle<> held = inProgress.ItemAt(i);
        if (job != nullptr)
            job->ReleaseUnits();
        inProgress.RemoveAt(i);
    }
}

bool GlobalTaskManager::FinishTasksOf(Handle<> object)
{
    // Queued jobs are searched first. inProgress is searched only when no queued job matches, and
    // at most one job is cancelled per call.
    return CancelIn(jobs, currentJob, object) || CancelIn(inProgress, currentJob, object);
}

void PayJobRefund(Handle<> held)
{
    auto* job = dynamic_cast<GlobalTask*>(held.Get());
    Level* level = QueueLevel();
    if (job == nullptr || level == nullptr)
        return;
    // The refund is paid even when there is no main building; only the labels need one.
    level->AddProfit(&job->refund);
    auto* main = dynamic_cast<GameObject*>(level->mainBuilding.Get());
    if (main == nullptr)
        return;
    // Example: with a line height of 20, labels appear at the main building's y, then y+25, then
    // y+50, centred on its width. Amounts of 0 or below get no label and take no space.
    const float lineStep =
        float((gGame != nullptr && gGame->defaultFont.Get() != nullptr) ? gGame->defaultFont->lineHeight : 0) + 5.0f;
    struct Line
    {
        int32_t amount;
        const char* icon;
    };
    const ObjectInfo& r = job->refund;
    const Line lines[5] = {{r.foodProfit, "data\\images\\gui\\resource_icons\\food_big"},
                           {r.woodProfit, "data\\images\\gui\\resource_icons\\wood_big"},
                           {r.stoneProfit, "data\\images\\gui\\resource_icons\\stone_big"},
                           {r.silverProfit, nullptr},
                           {r.waterProfit, "data\\images\\gui\\resource_icons\\water_big"}};
    float offset = 0.0f;
    for (const Line& line : lines)
    {
        if (line.amount <= 0)
            continue;
        PoolWString text(u"+");
        text.Append(PoolWString::FromInt(line.amount));
        Handle<FloatText> label = line.icon != nullptr
                                      ? CreateResourceFloatText(text, PoolString(line.icon), kRefundColour)
                                      : CreateSilverFloatText(text, kRefundColour);
        label->ShowAt(FloatPoint{RoundHalfDown(main->x + main->width * 0.5f), RoundHalfDown(main->y + offset)});
        offset += lineStep;
    }
}

void FinishOrderedActions()
{
    Level* level = QueueLevel();
    if (level == nullptr)
        return;
    // Collected first: a cancel changes no list of the screen, but the objects are held meanwhile.
    PoolArray<Handle<>> ordered;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
        if (auto* object = dynamic_cast<MapObject*>(level->ObjectAt(i)); object != nullptr && object->WorkTimer == 0.0f)
            ordered.Append(level->objects.ItemAt(i));
    for (int32_t i = 0; i < ordered.Count(); ++i)
        if (auto* object = dynamic_cast<MapObject*>(ordered.ItemAt(i).Get()))
            object->FinishAction();
}

void QueueGlobalTask(Handle<> held)
{
    auto* job = dynamic_cast<GlobalTask*>(held.Get());
    Level* level = QueueLevel();
    if (job == nullptr || level == nullptr)
        return;
    // druidJob picks the queue, and a job already in that queue is not appended again.
    auto* queue = dynamic_cast<GlobalTaskManager*>((job->druidJob ? level->druidQueue : level->workerQueue).Get());
    if (queue != nullptr && queue->jobs.IndexOf(held) < 0)
        queue->jobs.Append(held);
}

int32_t FindNearestUnits(PoolArray<Handle<>>& candidates, int32_t count, PoolArray<Handle<>>& out,
                         const Handle<>& target, bool everyCandidate)
{
    auto* object = dynamic_cast<GameObject*>(target.Get());
    LevelMap* map = CurrentLevelMap();
    // Nothing is added and 0 is returned when the target is not a GameObject with an editor
    // record, or when there is no map. Goals are the enter points offset by the object's position,
    // truncated to ints.
    if (object == nullptr || object->editorRecord == nullptr || map == nullptr)
        return 0;
    const PoolArray<WorkPoint>& points = object->editorRecord->enterPoints;
    std::vector<IntPoint> goals;
    for (int32_t p = 0; p < points.Count(); ++p)
        goals.push_back(
            {int32_t(object->x + float(points.ItemAt(p).x)), int32_t(object->y + float(points.ItemAt(p).y))});
    const int32_t n = candidates.Count();
    const int32_t pointCount = int32_t(goals.size());
    // Winners are removed from candidates, so the index c always refers to the original order
    // through held.
    std::vector<Handle<>> held(static_cast<size_t>(n));
    for (int32_t c = 0; c < n; ++c)
        held[size_t(c)] = candidates.ItemAt(c);
    // Each candidate and enter point is measured in the order of its floor: once a floor passes
    // the best length found, no later pair can win (nor tie, which would need an equal length).
    const size_t pairCount = size_t(n) * size_t(pointCount);
    // Pair index is c × pointCount + p. A floor of -infinity never stops the scan, so with
    // everyCandidate set, every pair is measured in candidate-then-point order.
    std::vector<float> floors(pairCount, -std::numeric_limits<float>::infinity());
    if (!everyCandidate)
    {
        // A field per enter point spares more searches; for a few pairs one field of all the
        // points costs less than what it would spare.
        const bool perPoint = pairCount > 64;
        std::vector<float> pointFloors;
        for (int32_t p = 0; p < (perPoint ? pointCount : 1); ++p)
        {
            map->RouteLengthFloors(candidates, perPoint ? std::vector<IntPoint>{goals[size_t(p)]} : goals,
                                   pointFloors);
            for (int32_t c = 0; c < n; ++c)
                for (int32_t q = perPoint ? p : 0; q < (perPoint ? p + 1 : pointCount); ++q)
                    floors[size_t(c) * size_t(pointCount) + size_t(q)] = pointFloors[size_t(c)];
        }
    }
    std::vector<int32_t> order(pairCount);
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps candidate-then-point order among equal floors, which lets the tie rule
    // favour earlier candidates.
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return floors[size_t(a)] < floors[size_t(b)]; });
    // Nothing moves between rounds: a pair is measured once and read again in the later rounds
    // (negative: no route).
    std::vector<float> lengths(pairCount, -1.0f);
    std::vector<uint8_t> measured(pairCount, 0);
    std::vector<uint8_t> taken(size_t(n), 0);
    int32_t asked = 0;
    for (int32_t round = 0; round < count; ++round)
    {
        // Only lengths below 999999 can win a round.
        float best = 999999.0f;
        int32_t winner = -1;
        for (const int32_t pair : order)
        {
            const int32_t c = pair / pointCount;
            if (taken[size_t(c)])
                continue;
            // The order is ascending, so every later pair has a floor at least as large and cannot
            // beat best.
            if (floors[size_t(pair)] > best)
                break;
            auto* unit = dynamic_cast<ActiveObject*>(held[size_t(c)].Get());
            if (unit == nullptr)
                continue;
            if (!measured[size_t(pair)])
            {
                Route route;
                ++asked;
                lengths[size_t(pair)] =
                    map->FindPath(held[size_t(c)], goals[size_t(pair % pointCount)], route, false)
                        ? unit->PathLength(route)
                        : -1.0f;
                measured[size_t(pair)] = 1;
            }
            const float length = lengths[size_t(pair)];
            if (length < 0.0f)
                continue;
            // Ties keep the earlier candidate.
            if (length < best || (length == best && winner >= 0 && c < winner))
            {
                best = length;
                winner = c;
            }
        }
        // A round with no reachable candidate picks nobody. Later rounds reuse the cached lengths
        // and run no new searches for pairs already measured.
        if (winner < 0)
            continue;
        // at is the winner's position in candidates, which has already lost the taken units.
        // Example: with 0 and 2 taken, winner 3 sits at position 1.
        int32_t at = 0;
        for (int32_t c = 0; c < winner; ++c)
            at += taken[size_t(c)] ? 0 : 1;
        taken[size_t(winner)] = 1;
        out.Append(held[size_t(winner)]);
        candidates.RemoveAt(at);
    }
    // The count of path searches run, not of units found.
    return asked;
}

void Level::FindNearestWorkers(int32_t count, PoolArray<Handle<>>& out, Handle<> target)
{
    auto* main = dynamic_cast<MainBuilding*>(mainBuilding.Get());
    // Without a main building no workers are offered at all.
    if (main == nullptr)
        return;
    PoolArray<Handle<>> candidates;
    auto* completion = dynamic_cast<LevelCompletedManager*>(completedManager.Get());
    // Once the level's completion has started, every free Worker on the level is a candidate, not
    // only the main building's workers.
    if (completion != nullptr && completion->started)
    {
        for (int32_t i = 0; i < objects.Count(); ++i)
            if (dynamic_cast<Worker*>(ObjectAt(i)) != nullptr && IsFree(objects.ItemAt(i)))
                candidates.Append(objects.ItemAt(i));
    }
    else
    {
        for (int32_t i = 0; i < main->workers.Count(); ++i)
            if (IsFree(main->workers.ItemAt(i)))
                candidates.Append(main->workers.ItemAt(i));
    }
    FindNearestUnits(candidates, count, out, target);
}

void Level::FindNearestDruids(int32_t count, PoolArray<Handle<>>& out, Handle<> target)
{
    PoolArray<Handle<>> candidates;
    // Each hut offers its one druid, and only while that druid is not busy.
    for (int32_t i = 0; i < druidHuts.Count(); ++i)
        if (auto* hut = dynamic_cast<DruidHut*>(druidHuts.At(i).Get()); hut != nullptr && IsFree(hut->druid))
            candidates.Append(hut->druid);
    FindNearestUnits(candidates, count, out, target);
}
} // namespace Game

Handle<Game::GlobalTaskManager> CreateGlobalTaskManager(bool nonHardcore)
{
    return CreateObject<Game::GlobalTaskManager>(nonHardcore);
}

/*
 * Places the troll figure on the map and drives it: the map object owns a Yeti figure, keeps its
 * rectangle in step with the figure's, and adds the figure and its troll druids to the screen
 * along with itself. On level 40, each Update waits until the troll fire at the current stop is
 * lit and the troll has arrived. It then frightens the troll, makes it breathe once, counts down a
 * move wait and moves it to the unvisited waypoint with the lowest order, placing the druids
 * around it. The stop of order 100 makes the troll selectable. Selecting it starts a druid cast
 * job whose callbacks petrify the troll, reveal the crystal and credit a level goal.
 */
#include "game/units/YetiMapObject.h"

#include "game/app/Game.h"
#include "game/buildings/BuildingCasts.h"
#include "game/buildings/Factory.h"
#include "game/buildings/WaterFactory.h"
#include "game/buildings/WaterFactory2.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/obstacles/Fire.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/Almaz.h"
#include "game/quests/WorkCycle.h"
#include "game/quests/YetiCave.h"
#include "game/types/Editor.h"
#include "game/units/TrolDruid.h"
#include "game/units/Yeti.h"
#include "game/units/YetiWaypoint.h"

namespace Game
{
namespace
{
// The waypoint order that ends the siege: reaching it pauses the scheduler and makes the troll
// selectable.
constexpr int32_t kFinalOrder = 100;
// Seconds counted down before the troll moves on, counted only while it neither breathes nor is
// afraid.
constexpr float kMoveWait = 3.0f;

void RefreshGrid()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

GameScreen* ScreenOf(const Handle<>& screen)
{
    return dynamic_cast<GameScreen*>(screen.Get());
}

// Removes the object only when the screen lists it; an absent object is ignored.
void RemoveFrom(GameScreen& screen, const Handle<>& object)
{
    const int32_t at = screen.objects.IndexOf(object);
    if (at >= 0)
        screen.RemoveObjectAt(at);
}

// The stop's work point, or null when the stop's kind has no such point.
const WorkPoint* PointOf(const YetiWaypoint& stop, int32_t index)
{
    const ObjectEditor* kind = stop.editorRecord;
    if (kind == nullptr || index < 0 || index >= kind->workerPoints.Count())
        return nullptr;
    return &kind->workerPoints.At(index);
}
} // namespace

// Plays the named sound at the given x; a sound that cannot be found is skipped.
void PlayTrollSound(const char* name, float x)
{
    if (SoundResource* sound = GetSound(PoolString(name)).Get())
        sound->PlayAt(x, false);
}

// For each unit the job needs, adds a walk to the object followed by a "cast" task. The cast lasts
// the row's time cost, or zero without a row, and every cast shares the same three callbacks.
Handle<GlobalTask> BuildTrollCastJob(MapObject& object, const ObjectInfo* row, const Callback& onStart,
                                     const Callback& onProgress, const Callback& onEnd)
{
    object.OnMouseLeave();
    Handle<GlobalTask> job = BeginObjectJob(object, row);
    job->druidJob = true;
    const Handle<> self = SelfHandle(object);
    const float duration = row != nullptr ? row->timeCost : 0.0f;
    for (int32_t i = 0; i < job->unitsNeeded; ++i)
    {
        // The walk brings the druid to the object; the cast has no route of its own.
        Handle<Task> cast = MakeNamedTask(Handle<>(), PoolString("cast"), duration);
        cast->target = self;
        cast->onStart = onStart;
        cast->onProgress = onProgress;
        cast->onEnd = onEnd;
        AddUnitSteps(*job.Get(), MakeCarryTask(Handle<>(), self), {cast});
    }
    return job;
}

YetiMapObject::YetiMapObject(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

// The rectangle is the placement point plus the stone image's box offset, and the size is the box
// size; without an image everything is zero. Example: placement (100, 50) with box x -30, y -80
// gives x 70, y -30.
void YetiMapObject::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    editorRecord = editor;
    placementRecord = placement;
    if (placement != nullptr)
        placement->prototype = editor;
    Info = gGame != nullptr ? gGame->objects.FindRow("kill_trol") : nullptr;
    InfoKey = PoolString("trol info");
    druidJob = true;
    Handle<Yeti> figure = CreateYeti();
    troll = figure;
    figure->editorRecord = editor;
    figure->placementRecord = placement;
    const Animation* stone = figure->stoneImage.Get();
    const FloatRect box = stone != nullptr && stone->resource ? stone->resource->box : FloatRect{};
    x = (placement != nullptr ? float(placement->x) : 0.0f) + box.x;
    y = (placement != nullptr ? float(placement->y) : 0.0f) + box.y;
    width = box.width;
    height = box.height;
    arrived = true;
    goalLink = LevelGoalItem(107);
    // Not selectable until the siege reaches its final stop.
    hittable = glowOnHover = NormalSelectable = false;
    frightenedHere = finalReached = false;
    breathPending = true;
    readyToMove = false;
    moveTimer = kMoveWait;
}

Yeti* YetiMapObject::Troll() const
{
    return dynamic_cast<Yeti*>(troll.Get());
}

void YetiMapObject::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    GameScreen* owner = ScreenOf(screen);
    Yeti* figure = Troll();
    if (owner == nullptr || figure == nullptr)
        return;
    // The troll and each listed druid join the screen with the map object, and Detach removes the
    // same set.
    owner->AddObject(Handle<GameObject>::FromIndex(troll.Slot()));
    for (int32_t i = 0; i < figure->druids.Count(); ++i)
        owner->AddObject(Handle<GameObject>::FromIndex(figure->druids.At(i).Slot()));
}

void YetiMapObject::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    GameScreen* owner = ScreenOf(screen);
    if (owner == nullptr)
        return;
    RemoveFrom(*owner, troll);
    if (Yeti* figure = Troll())
    {
        // Held meanwhile: a removal may drop the screen's reference.
        const PoolArray<Handle<>> listed = figure->druids;
        for (int32_t i = 0; i < listed.Count(); ++i)
            RemoveFrom(*owner, listed.At(i));
    }
}

void YetiMapObject::SetUpFacing()
{
    Yeti* figure = Troll();
    if (figure == nullptr)
        return;
    // Facings other than the four listed keep the current wind settings; facing 0 changes only the
    // angle.
    switch (figure->facing)
    {
    case 0:
        figure->windAngle = 0.0f;
        break;
    case 3:
        figure->windAngle = 2.3561945f;
        figure->windMirrored = false;
        break;
    case 5:
        figure->windAngle = 3.9269910f;
        figure->windMirrored = true;
        break;
    case 6:
        figure->windAngle = 4.7123890f;
        figure->windOffset = FloatPoint(-20.0f, 0.0f);
        figure->windMirrored = true;
        break;
    default:
        break;
    }
}

void YetiMapObject::PlaceDruids(YetiWaypoint& stop, int32_t first, float dx, float dy)
{
    Yeti* figure = Troll();
    if (figure == nullptr)
        return;
    for (int32_t i = 0; i < figure->druids.Count(); ++i)
    {
        TrolDruid* druid = figure->DruidAt(i);
        const WorkPoint* point = PointOf(stop, first + i);
        if (druid == nullptr || point == nullptr)
            continue;
        // An orientation outside 0..7 falls back to 0.
        druid->direction = point->orientation >= 0 && point->orientation <= 7 ? point->orientation : 0;
        // Druid i takes work point first + i of the stop's kind, plus the offset; a druid without
        // such a point keeps its place.
        druid->x = stop.x + float(point->x) + dx;
        druid->y = stop.y + float(point->y) + dy;
    }
}

void YetiMapObject::OnLevelLoaded()
{
    Level* level = CurrentLevel();
    Yeti* figure = Troll();
    if (level == nullptr || figure == nullptr)
        return;
    // Off level 40 the troll stays at its stone, linked and facing as placed. On level 40 it
    // starts at the lowest-ordered waypoint, with druids from point 1 and no offset.
    if (level->levelNumber != 40)
    {
        figure->LinkLevelObjects();
        SetUpFacing();
        return;
    }
    currentStop = FindNextWaypoint();
    if (auto* stop = dynamic_cast<YetiWaypoint*>(currentStop.Get()))
        PlaceDruids(*stop, 1, 0.0f, 0.0f);
}

Handle<> YetiMapObject::FindNextWaypoint()
{
    Level* level = CurrentLevel();
    if (level == nullptr)
        return Handle<>();
    // Only orders below 9999 can be taken. The strict comparison means the first stop in level
    // order wins among equal orders; for example, unvisited orders 5, 3, 3 pick the first 3.
    int32_t best = 9999;
    Handle<> found;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        auto* stop = dynamic_cast<YetiWaypoint*>(level->ObjectAt(i));
        if (stop == nullptr || stop->visited || stop->Order() >= best)
            continue;
        best = stop->Order();
        found = level->objects.ItemAt(i);
    }
    // The figure learns the stop's order and relinks only when a stop was found, so its fire and
    // druids follow the new stop.
    if (found.Slot() > 0)
        if (Yeti* figure = Troll())
        {
            figure->waypointOrder = best;
            figure->LinkLevelObjects();
        }
    return found;
}

void YetiMapObject::Update(float dt)
{
    Yeti* figure = Troll();
    if (figure != nullptr)
    {
        // With no task the figure follows the map object; while a task runs, the map object
        // follows the figure, so the map rectangle tracks the walk.
        if (figure->currentTask.Slot() <= 0)
        {
            figure->x = x;
            figure->y = y;
            figure->width = width;
            figure->height = height;
        }
        else
        {
            x = figure->x;
            y = figure->y;
            width = figure->width;
            height = figure->height;
        }
    }
    Level* level = CurrentLevel();
    if (figure == nullptr || level == nullptr || level->levelNumber != 40)
    {
        MapObject::Update(dt);
        return;
    }
    bool waitsHere = false;
    // Fright happens once per stop, because MoveOn clears frightenedHere.
    if (!frightenedHere)
    {
        const Fire* fire = figure->TrollFire();
        if (fire == nullptr || !fire->lit || !arrived)
            waitsHere = true;
        else
        {
            frightenedHere = true;
            figure->Frighten();
            if (ParticlesObject* wind = figure->windParticles.Get())
                wind->Stop(false);
            for (int32_t i = 0; i < level->objects.Count(); ++i)
            {
                GameObject* object = level->ObjectAt(i);
                const int32_t slot = level->objects.ItemAt(i).Slot();
                // Both kinds of water factory are skipped; every other factory loses its ice
                // target.
                if (CastToWaterFactory(slot, object).Slot() > 0 ||
                    CastToWaterFactory2(slot, object).Slot() > 0)
                    continue;
                if (Handle<Factory> factory = CastToFactory(slot, object); factory.Slot() > 0)
                    factory->iceTarget = false;
            }
        }
    }
    if (!waitsHere)
    {
        // breathPending allows one breath per stop, and MoveOn re-arms it. The scheduler stays
        // paused until the move.
        if (!figure->afraid && breathPending)
        {
            breathPending = false;
            figure->Breathe();
            figure->schedulerPaused = true;
        }
        if (!figure->breathing && !figure->afraid)
        {
            // For example, a 3-second wait at dt 0.5 takes six frames. The negated comparison also
            // treats NaN as expired.
            moveTimer -= dt;
            if (!(moveTimer > 0.0f))
                readyToMove = true;
        }
        // Moving also needs a current stop and a final stop not yet reached.
        if (currentStop.Slot() > 0 && !figure->breathing && !finalReached && readyToMove)
            MoveOn();
    }
    MapObject::Update(dt);
}

void YetiMapObject::MoveOn()
{
    // Called only from Update after the figure was checked, so it is not null here.
    Yeti* figure = Troll();
    readyToMove = false;
    figure->schedulerPaused = false;
    moveTimer = kMoveWait;
    breathPending = true;
    if (auto* left = dynamic_cast<YetiWaypoint*>(currentStop.Get()))
        left->visited = true;
    currentStop = FindNextWaypoint();
    lastStop = currentStop;
    FinishOrderedActions();
    auto* stop = dynamic_cast<YetiWaypoint*>(currentStop.Get());
    // A siege whose stops run out before the last one stays where it is.
    if (stop == nullptr)
        return;
    const WorkPoint* anchor = PointOf(*stop, 0);
    const float ax = editorRecord != nullptr ? editorRecord->hotSpotX : 0.0f;
    const float ay = editorRecord != nullptr ? editorRecord->hotSpotY : 0.0f;
    // The troll's corner is the stop plus anchor point 0, minus the hot spot fraction of its size.
    // Example: stop x 400, anchor 20, hotSpotX 0.5 and width 120 give 400 + 20 - 60 = 360.
    x = stop->x + float(anchor != nullptr ? anchor->x : 0) - ax * figure->width;
    y = stop->y + float(anchor != nullptr ? anchor->y : 0) - ay * figure->height;
    figure->x = x;
    figure->y = y;
    // A negative Facing from the stop keeps the troll's previous facing.
    if (const int32_t facing = stop->Facing(); facing >= 0)
        figure->facing = facing;
    SetUpFacing();
    const bool west = figure->facing == 5 || figure->facing == 6;
    // Stops facing 5 or 6 use work points from 4, others from 1; both shift the druids by (-40,
    // -20).
    PlaceDruids(*stop, west ? 4 : 1, -40.0f, -20.0f);
    arrived = false;
    frightenedHere = false;
    // The final stop pauses the scheduler and refreshes the level map grid.
    if (stop->Order() == kFinalOrder)
    {
        finalReached = true;
        figure->schedulerPaused = true;
        RefreshGrid();
    }
    arrived = true;
    if (finalReached)
        hittable = glowOnHover = NormalSelectable = true;
}

void YetiMapObject::Draw(RenderQueue& queue)
{
    Yeti* figure = Troll();
    if (figure == nullptr)
        return;
    // The screen's highlight pass draws the object again under a tint.
    const Color& tint = queue.tint;
    // The pass counts as secondary whenever the tint is anything but opaque white.
    const bool secondary =
        !(tint.bytes[0] == 255 && tint.bytes[1] == 255 && tint.bytes[2] == 255 && tint.bytes[3] == 255);
    if (secondary)
    {
        const float a = BlinkA;
        const float b = BlinkB;
        // In that pass the troll is drawn only when BlinkA and BlinkB are not both strictly on the
        // same side of zero. For example, 0.3 and -0.1 draw, while 0.3 and 0.2 skip.
        if (!((a >= 0.0f && b <= 0.0f) || (b >= 0.0f && a <= 0.0f)))
            return;
    }
    figure->DrawTroll(queue);
}

void YetiMapObject::StartAction()
{
    const Handle<> self = SelfHandle(*this);
    // The three callbacks are bound to this object's own handle and run per cast task.
    Handle<GlobalTask> job =
        BuildTrollCastJob(*this, Info, MakeCallback<YetiMapObject, &YetiMapObject::OnPetrifyStart>(self),
                          MakeCallback<YetiMapObject, &YetiMapObject::OnPetrifyProgress>(self),
                          MakeCallback<YetiMapObject, &YetiMapObject::OnPetrifyDone>(self));
    // A druid job in the worker queue: the queue picks druids by the job's flag.
    Level* level = CurrentLevel();
    auto* queue = level != nullptr ? dynamic_cast<GlobalTaskManager*>(level->workerQueue.Get()) : nullptr;
    // Added only when the job is not already in the queue and the level has a worker queue.
    if (queue != nullptr && queue->jobs.IndexOf(job) < 0)
        queue->jobs.Append(job);
}

void YetiMapObject::FinishAction()
{
    // The base FinishAction runs with druidJob false; restoring the flag afterwards keeps later
    // actions as druid jobs.
    druidJob = false;
    MapObject::FinishAction();
    druidJob = true;
}

void YetiMapObject::OnPetrifyStart(Handle<>)
{
    if (Yeti* figure = Troll())
        if (ParticlesObject* dust = figure->dustParticles.Get())
            dust->Start(0.0f);
    PlayTrollSound("troll_petrification", x);
}

void YetiMapObject::OnPetrifyProgress(Handle<> task)
{
    // WorkTimer mirrors the step's progress until OnPetrifyDone sets it to -1.
    const float p = StepProgressOf(task);
    WorkTimer = p;
    Yeti* figure = Troll();
    if (figure == nullptr)
        return;
    figure->petrification = p;
    // Past 20 % progress, a linked crystal that is an Almaz is shown and becomes selectable.
    if (p > 0.2f)
        if (auto* crystal = dynamic_cast<Almaz*>(figure->crystal.Get()))
        {
            crystal->shown = true;
            crystal->hittable = crystal->glowOnHover = crystal->NormalSelectable = true;
        }
}

void YetiMapObject::OnPetrifyDone(Handle<>)
{
    WorkTimer = -1.0f;
    Yeti* figure = Troll();
    if (figure != nullptr)
        if (ParticlesObject* dust = figure->dustParticles.Get())
            dust->Stop(false);
    Level* level = CurrentLevel();
    // Credits the goal with the level's own handle, or an empty handle when there is no level.
    CreditLevelGoal(107, 1, level != nullptr ? Handle<>::FromIndex(level->ownHandle) : Handle<>());
    if (figure != nullptr)
    {
        figure->facing = 3;
        figure->petrification = 1.0f;
    }
    // Once petrified, the troll is no longer selectable.
    hittable = glowOnHover = NormalSelectable = false;
}

void YetiMapObject::GoToCave()
{
    // The goal link is dropped, and the last stop gets footprint state 1 and stops blocking, with
    // the grid refreshed so paths can cross it.
    goalLink = Handle<>();
    if (auto* stop = dynamic_cast<YetiWaypoint*>(lastStop.Get()))
    {
        stop->footprintState = 1;
        stop->blocking = false;
        RefreshGrid();
    }
    Level* level = CurrentLevel();
    Yeti* figure = Troll();
    if (level == nullptr || figure == nullptr)
        return;
    Handle<> cave;
    // Takes the first YetiCave in level order; with no cave the figure stays put.
    for (int32_t i = 0; i < level->objects.Count() && cave.Slot() <= 0; ++i)
        if (dynamic_cast<YetiCave*>(level->ObjectAt(i)) != nullptr)
            cave = level->objects.ItemAt(i);
    if (cave.Slot() <= 0)
        return;
    // The task is built between BeginTask and CommitTask, with the cave as its single target.
    figure->BeginTask();
    figure->AddTaskTo(cave);
    figure->CommitTask();
}
} // namespace Game

Handle<Game::YetiMapObject> CreateYetiMapObject(Game::ObjectEditor* editorRecord,
                                                Game::GameObjectEditor* placement)
{
    return CreateObject<Game::YetiMapObject>(editorRecord, placement);
}

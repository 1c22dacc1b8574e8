/*
 * Drives a moving unit from a queue of Task trees. Builders and job hooks fill `tasks`, and each
 * Update runs the leftmost leaf step. That step first walks its route, point by point or along map
 * splines, then works for its duration while firing the Task's callbacks, and is then removed from
 * the tree and the map. Callbacks stored on the first and last steps call back into this unit
 * through the static forwarders. The `engaged` and `jobDone` flags record how far an assigned job
 * has got.
 */
#include "game/units/ActiveObject.h"

#include "game/app/Game.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/MapObject.h"
#include "game/level/Task.h"
#include "game/level/TerrainType.h"
#include "game/obstacles/Ship.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/Spline.h"

#include <cmath>
#include <numbers>

namespace Game
{
namespace
{
Task* AsTask(const Handle<>& handle)
{
    return dynamic_cast<Task*>(handle.Get());
}

// Casting to unsigned also sends negative codes to the default: -1 becomes a huge value, fails the
// range test and gives 1.0.
float TerrainSpeed(int32_t terrain)
{
    if (static_cast<uint32_t>(terrain) >= static_cast<uint32_t>(gTerrainTypeCount))
        return 1.0f;
    return gTerrainTypes[terrain].speedFactor;
}

// Removes the step from whichever list holds it, found by identity: a callback may have changed
// the lists since the step was chosen.
bool RemoveFromTree(PoolArray<Handle<>>& list, const Handle<>& step)
{
    // Searches this level before descending and stops at the first removal, so a step listed twice
    // loses one entry.
    const int32_t at = list.IndexOf(step);
    if (at >= 0)
    {
        list.RemoveAt(at);
        return true;
    }
    for (int32_t i = 0; i < list.Count(); ++i)
        if (Task* parent = AsTask(list.At(i)))
            if (RemoveFromTree(parent->subTasks, step))
                return true;
    return false;
}
} // namespace

ActiveObject::ActiveObject()
{
    Init();
}

ActiveObject::~ActiveObject() = default;

// Matches the member initializers except that splineTerrain, the lists and the handles are left as
// they are.
void ActiveObject::Init()
{
    splineCode = -1;
    facing = 4;
    speed = 175.0f;
    splineDistance = 0.0f;
    workSpeed = 1.0f;
    jobDone = true;
    engaged = false;
    held = false;
    layer = -1;
}

// Position plus hot spot, the point routes and path lengths are measured from.
FloatPoint ActiveObject::AnchorPoint() const
{
    const FloatPoint offset = GetHotSpot();
    return {x + offset.x, y + offset.y};
}

void ActiveObject::Detach(Handle<> screen)
{
    GameObject::Detach(screen);
    // Qualified so this class's release runs here even when a subclass overrides ReleaseLinks.
    ActiveObject::ReleaseLinks();
}

void ActiveObject::ReleaseLinks()
{
    currentTask = Handle<>();
    tasks.Clear();
    pendingTasks.Clear();
}

void ActiveObject::UpdateBounds() {}

void ActiveObject::OnTaskAdded(Handle<>) {}

void ActiveObject::ResetWorkRecord() {}

void ActiveObject::OnFirstTaskReached(Handle<>) {}

void ActiveObject::OnArrive(Handle<>) {}

void ActiveObject::OnLastTaskReached(Handle<>) {}

void ActiveObject::OnWorkDone(Handle<> task)
{
    if (auto* anim = static_cast<OrientedAnimation*>(activeAnim.Get()))
        anim->Reset();
    // An engaged unit keeps its work point marked busy. Otherwise the target's slot is cleared,
    // guarded against an index past the target's list.
    if (engaged)
        return;
    Task* step = AsTask(task);
    if (step == nullptr || step->workPoint == -1)
        return;
    if (auto* target = dynamic_cast<MapObject*>(step->workTarget.Get()))
        if (step->workPoint < target->WorkPointBusy.Count())
            target->WorkPointBusy.At(step->workPoint) = 0;
}

void ActiveObject::AssignGlobalTask(Handle<> task, float)
{
    // Replaces whatever was queued. The job runs alone, and jobDone stays false until its last
    // step ends.
    tasks.Clear();
    jobDone = false;
    Task& job = *AsTask(task);
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    job.unit = self;
    for (int32_t i = 0; i < job.subTasks.Count(); ++i)
        AsTask(job.subTasks.At(i))->unit = self;
    // With no sub-steps the job itself is the last step and carries both flag hooks.
    Task& last = job.subTasks.Count() > 0 ? *AsTask(job.subTasks.At(job.subTasks.Count() - 1)) : job;
    last.unitOnStart.target = self;
    last.unitOnStart.function = &ActiveObject::SetEngaged;
    last.unitOnEnd.target = self;
    last.unitOnEnd.function = &ActiveObject::SetJobDone;
    tasks.Append(task);
}

void ActiveObject::QueueTasks(Handle<> task)
{
    Task& job = *AsTask(task);
    const PoolArray<Handle<>> steps = job.subTasks;
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    for (int32_t i = 0; i < steps.Count(); ++i)
        AsTask(steps.At(i))->unit = self;
    // Needs at least one sub-step. With exactly one, that step gets both the first and the last
    // hook. Unlike AssignGlobalTask, this appends to the queue.
    Task& first = *AsTask(steps.At(0));
    first.unitOnStart.target = self;
    first.unitOnStart.function = &ActiveObject::CallOnFirstTaskReached;
    Task& last = *AsTask(steps.At(steps.Count() - 1));
    last.unitOnEnd.target = self;
    last.unitOnEnd.function = &ActiveObject::CallOnLastTaskReached;
    tasks.Append(task);
}

void ActiveObject::ClearTasks()
{
    if (LevelMap* map = CurrentLevelMap())
        for (int32_t i = 0; i < tasks.Count(); ++i)
            map->RemoveTask(tasks.At(i));
    tasks.Clear();
    engaged = false;
}

float ActiveObject::PathLength(const Route& route) const
{
    if (route.Count() == 0)
        return 0.0f;
    const FloatPoint anchor = AnchorPoint();
    // Example: anchor (0,0), route (3,4),(3,10) gives 5 + 6 = 11.
    float length = std::hypot(float(route.At(0).x) - anchor.x, float(route.At(0).y) - anchor.y);
    for (int32_t i = 1; i < route.Count(); ++i)
        length += std::hypot(float(route.At(i).x - route.At(i - 1).x), float(route.At(i).y - route.At(i - 1).y));
    return length;
}

void ActiveObject::FindShip()
{
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        Handle<> object = level->objects.At(i);
        // Only a slot above 0 counts as found, and later matches overwrite earlier ones.
        if (Handle<Ship> found = CastToShip(object.Slot(), object.Get()); found.Slot() > 0)
            ship = found;
    }
}

Handle<Task> ActiveObject::BeginTask()
{
    Handle<Task> task = MakeTask1(Handle<>::FromIndex(ownHandle));
    // OnTaskAdded fires here and again in CommitTask for the same Task.
    pendingTasks.Append(task);
    OnTaskAdded(task);
    return task;
}

namespace
{
Handle<Task> AppendToPending(PoolArray<Handle<>>& pending, Handle<Task> task)
{
    // Steps go under the most recently begun pending Task, so nested BeginTask calls fill the
    // innermost one first.
    Task& parent = *static_cast<Task*>(pending.At(pending.Count() - 1).Get());
    parent.subTasks.Append(task);
    return task;
}
} // namespace

Handle<Task> ActiveObject::AddTask()
{
    pendingTasks.At(pendingTasks.Count() - 1);
    Handle<Task> task = AppendToPending(pendingTasks, MakeTask1(Handle<>::FromIndex(ownHandle)));
    OnTaskAdded(task);
    return task;
}

Handle<Task> ActiveObject::AddTaskTo(Handle<> target)
{
    pendingTasks.At(pendingTasks.Count() - 1);
    Handle<Task> task = AppendToPending(pendingTasks, MakeTask2(Handle<>::FromIndex(ownHandle), target));
    OnTaskAdded(task);
    return task;
}

Handle<Task> ActiveObject::AddNamedTaskTo(Handle<> target, const PoolString& name)
{
    pendingTasks.At(pendingTasks.Count() - 1);
    Handle<Task> task = AppendToPending(pendingTasks, MakeTask3(Handle<>::FromIndex(ownHandle), target, name));
    OnTaskAdded(task);
    return task;
}

Handle<Task> ActiveObject::AddTimedTask(const PoolString& name, float duration, uint8_t workFlag)
{
    pendingTasks.At(pendingTasks.Count() - 1);
    Handle<Task> task =
        AppendToPending(pendingTasks, MakeTask4(Handle<>::FromIndex(ownHandle), name, duration, workFlag));
    OnTaskAdded(task);
    return task;
}

void ActiveObject::CommitTask()
{
    const int32_t last = pendingTasks.Count() - 1;
    Handle<> task = pendingTasks.At(last);
    // Pops the innermost pending Task into the top-level queue, not into its parent.
    pendingTasks.RemoveAt(last);
    tasks.Append(task);
    OnTaskAdded(task);
}

OrientedAnimation* ActiveObject::FindAnimation(const PoolString& name) const
{
    Handle<> found;
    if (!animations.TryGet(name, found))
        return nullptr;
    return static_cast<OrientedAnimation*>(found.Get());
}

bool ActiveObject::SelectAnimation(const PoolString& name)
{
    Handle<> found;
    if (!animations.TryGet(name, found))
        return false;
    activeAnim = found;
    return true;
}

int32_t ActiveObject::FacingOf(FloatPoint v)
{
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    // Screen y grows downward, so atan2(x, -y) measures clockwise from north. (1,0) gives pi/2,
    // two eighths, facing 2, and (0,1) gives facing 4.
    double angle = std::atan2(double(v.x), double(-v.y));
    if (angle < 0.0)
        angle += kTwoPi;
    return FacingFromEighths(angle * 8.0 / kTwoPi);
}

int32_t ActiveObject::FacingFromEighths(double eighths)
{
    // 2.5 eighths gives ceil(2.0) = 2. 7.6 gives ceil(7.1) = 8, which wraps to 0.
    const int32_t d = int32_t(std::ceil(eighths - 0.5));
    return d >= 8 ? 0 : d;
}

void ActiveObject::Walk(Task& step, float dt, LevelMap* map)
{
    // Distance for this frame, set by the first point's terrain. With speed 175, dt 0.1 and factor
    // 1 it is 17.5 units. Leftover distance carries on to later points.
    float length = speed * dt * TerrainSpeed(step.route.At(0).terrain);
    if (length > 0.0f)
        while (length > 0.0f)
        {
            const RoutePoint point = step.route.At(0);
            Spline* spline = nullptr;
            bool backward = false;
            if (point.code != -1 && map != nullptr)
            {
                // Codes of 10000 and above mean the same spline traversed from its far end, number
                // = code - 10000.
                backward = point.code >= 10000;
                const int32_t number = backward ? point.code - 10000 : point.code;
                if (number < map->SplineCount())
                {
                    Handle<Spline> found = map->SplineAt(number);
                    currentSpline = found;
                    spline = found.Get();
                }
            }
            FloatPoint move;
            float remaining;
            if (spline != nullptr)
            {
                splineCode = point.code;
                splineTerrain = point.terrain;
                // Distance left on the spline is taken before advancing. The move then places the
                // hot spot on the spline position.
                remaining = std::max(0.0f, spline->length - splineDistance);
                splineDistance += length;
                const FloatPoint at =
                    spline->GetPosition(backward ? spline->length - splineDistance : splineDistance);
                const FloatPoint offset = GetHotSpot();
                move = {at.x - offset.x - x, at.y - offset.y - y};
            }
            else
            {
                move = {float(point.x) - x, float(point.y) - y};
                remaining = std::hypot(move.x, move.y);
            }
            // Reaching the point snaps to it and clears spline state, so the next point starts its
            // own spline from 0.
            if (length >= remaining)
            {
                x = float(point.x);
                y = float(point.y);
                length -= remaining;
                step.route.RemoveAt(0);
                splineDistance = 0.0f;
                currentSpline = Handle<>();
                splineCode = -1;
                if (step.route.Count() == 0)
                {
                    SelectAnimation(idleName);
                    step.needsRoute = 0;
                    break;
                }
                continue;
            }
            if (spline == nullptr && remaining > 0.0f)
                move = {move.x * length / remaining, move.y * length / remaining};
            facing = FacingOf(move);
            x += move.x;
            y += move.y;
            if (!SelectAnimation(step.name))
                SelectAnimation(moveName);
            break;
        }
    auto* spline = static_cast<Spline*>(currentSpline.Get());
    // Draw layer follows the spline's source while on one, else 0.
    layer = spline != nullptr && spline->Source() != nullptr ? spline->Source()->Layer : 0;
}

void ActiveObject::RunStep(Handle<> handle, float dt)
{
    Task& step = *AsTask(handle);
    LevelMap* map = CurrentLevelMap();
    if (!step.started)
    {
        // Routed steps fire the start callbacks and OnArrive at departure as well as again on
        // arrival.
        if (step.needsRoute)
        {
            step.PlanRoute();
            if (map != nullptr)
                map->tasks.Append(handle);
            step.onStart.Invoke(handle);
            step.unitOnStart.Invoke(handle);
            OnArrive(handle);
        }
        step.started = 1;
    }
    if (step.needsRoute && step.route.Count() > 0)
        Walk(step, dt, map);
    // Work waits until Walk clears needsRoute on the last route point.
    if (step.needsRoute)
        return;
    if (!step.arrived)
    {
        step.arrived = 1;
        if (step.arrivalFacing >= 0)
            facing = step.arrivalFacing;
        if (step.name.Length() > 0)
        {
            // The step's own animation is shown while it works. The previous one is restored when
            // the step finishes.
            step.savedAnim = activeAnim;
            if (SelectAnimation(step.name))
                static_cast<OrientedAnimation*>(activeAnim.Get())->direction = facing;
        }
        step.onStart.Invoke(handle);
        step.unitOnStart.Invoke(handle);
        OnArrive(handle);
    }
    // workSpeed scales work time: at 2.0, a dt of 0.5 adds 1.0.
    step.elapsed += workSpeed * dt;
    if (step.elapsed < step.duration)
    {
        step.onProgress.Invoke(handle);
        return;
    }
    // Exactly the duration, so that progress reads 1.
    step.elapsed = step.duration;
    step.onProgress.Invoke(handle);
    step.onEnd.Invoke(handle);
    step.unitOnEnd.Invoke(handle);
    OnWorkDone(handle);
    if (step.name.Length() > 0)
        activeAnim = step.savedAnim;
    // While engaged, the finished step stays first in the queue and currentTask keeps pointing at
    // it. Only ClearTasks resets the flag.
    if (engaged)
        return;
    currentTask = Handle<>();
    RemoveFromTree(tasks, handle);
    if (map != nullptr)
        map->RemoveTask(handle);
}

void ActiveObject::Update(float dt)
{
    if (tasks.Count() > 0)
    {
        Handle<> step = tasks.At(0);
        // Descends through first sub-steps to the leftmost leaf, the only step that runs this
        // frame.
        while (AsTask(step)->subTasks.Count() > 0)
            step = AsTask(step)->subTasks.At(0);
        currentTask = step;
        RunStep(step, dt);
    }
    if (auto* anim = static_cast<OrientedAnimation*>(activeAnim.Get()))
    {
        // Fast workers animate faster still: workSpeed 2 and dt 0.1 advance the animation by 0.3.
        anim->Update(workSpeed > 1.0f ? workSpeed * dt * 1.5f : dt, facing);
        Level* level = CurrentLevel();
        // On levels 20 and 45 the ship is looked up only until one is held.
        if (level != nullptr && (level->levelNumber == 20 || level->levelNumber == 45) && ship.Slot() <= 0)
            FindShip();
    }
}

void ActiveObject::Draw(RenderQueue& queue)
{
    auto* anim = static_cast<OrientedAnimation*>(activeAnim.Get());
    if (anim == nullptr)
        return;
    // On the ship's level the crew moves with the ship: along once it sails, and rocking while it
    // stands on board.
    FloatPoint offset{0.0f, 0.0f};
    Level* level = CurrentLevel();
    if (auto* boat = static_cast<Ship*>(ship.Get()); boat != nullptr && level != nullptr && level->levelNumber == 20)
    {
        if (boat->sailing)
        {
            offset.x += boat->crewOffset.x;
            offset.y += boat->crewOffset.y;
        }
        const FloatRect overlap =
            IntersectRects({boat->x, boat->y, boat->width, boat->height}, {x, y, width, height});
        if (overlap.width > 0.0f && overlap.height > 0.0f)
        {
            offset.x += boat->crewBob.x;
            offset.y += boat->crewBob.y;
        }
    }
    anim->Draw(queue, {x + offset.x, y + offset.y});
}

// Each forwarder casts the stored target back to this class and returns 0.
int32_t ActiveObject::CallOnFirstTaskReached(__BaseClass__* target, Handle<> task)
{
    static_cast<ActiveObject*>(target)->OnFirstTaskReached(task);
    return 0;
}

int32_t ActiveObject::CallOnArrive(__BaseClass__* target, Handle<> task)
{
    static_cast<ActiveObject*>(target)->OnArrive(task);
    return 0;
}

int32_t ActiveObject::CallOnWorkDone(__BaseClass__* target, Handle<> task)
{
    static_cast<ActiveObject*>(target)->OnWorkDone(task);
    return 0;
}

int32_t ActiveObject::CallOnLastTaskReached(__BaseClass__* target, Handle<> task)
{
    static_cast<ActiveObject*>(target)->OnLastTaskReached(task);
    return 0;
}

int32_t ActiveObject::SetEngaged(__BaseClass__* target, Handle<>)
{
    // Hooked on the last step's start by AssignGlobalTask.
    static_cast<ActiveObject*>(target)->engaged = true;
    return 0;
}

int32_t ActiveObject::SetJobDone(__BaseClass__* target, Handle<>)
{
    // Hooked on the last step's end by AssignGlobalTask.
    static_cast<ActiveObject*>(target)->jobDone = true;
    return 0;
}
} // namespace Game

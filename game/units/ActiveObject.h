#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolMap.h"
#include "core/PoolString.h"
#include "game/app/Game.h"
#include "game/level/PassGrid.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class Task;
class OrientedAnimation;
class Level;
class LevelMap;

// Base of the moving units: a queue of Tasks, route and spline following, eight facings and
// named animations, and the engaged and job-done flags the job queue reads.
class ActiveObject : public GameObject
{
public:
    ActiveObject();
    ~ActiveObject() override;

    // The constructor body.
    void Init();

    void Detach(Handle<> screen) override;
    void ReleaseLinks() override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    virtual void OnTaskAdded(Handle<> task);
    virtual void ResetWorkRecord();
    virtual void AssignGlobalTask(Handle<> task, float delay);
    virtual void QueueTasks(Handle<> task);
    virtual void OnFirstTaskReached(Handle<> task);
    virtual void OnArrive(Handle<> task);
    virtual void OnWorkDone(Handle<> task);
    virtual void OnLastTaskReached(Handle<> task);

    // Empties the Task list, each entry also leaving the walk map's list; clears engaged.
    void ClearTasks();
    // From the anchor point to the first point, then point to point.
    float PathLength(const Route& route) const;
    // The last ship of the level screen's object list.
    void FindShip();
    FloatPoint AnchorPoint() const;

    // Task builders: BeginTask opens a pending top-level Task, the adders append steps to it,
    // CommitTask queues it. Without a pending Task the adders and CommitTask throw the int 0.
    Handle<Task> BeginTask();
    Handle<Task> AddTask();
    Handle<Task> AddTaskTo(Handle<> target);
    Handle<Task> AddNamedTaskTo(Handle<> target, const PoolString& name);
    Handle<Task> AddTimedTask(const PoolString& name, float duration, uint8_t workFlag);
    void CommitTask();

    // Forwarders for stored callbacks: each hands the operation a counted copy of the task.
    static int32_t CallOnFirstTaskReached(__BaseClass__* target, Handle<> task);
    static int32_t CallOnArrive(__BaseClass__* target, Handle<> task);
    static int32_t CallOnWorkDone(__BaseClass__* target, Handle<> task);
    static int32_t CallOnLastTaskReached(__BaseClass__* target, Handle<> task);
    // The job queue's two flag callbacks.
    static int32_t SetEngaged(__BaseClass__* target, Handle<> task);
    static int32_t SetJobDone(__BaseClass__* target, Handle<> task);

    // The named animation, or null.
    OrientedAnimation* FindAnimation(const PoolString& name) const;
    // activeAnim := the named animation; false (and unchanged) when the name has none.
    bool SelectAnimation(const PoolString& name);
    // The facing of a movement vector: its angle clockwise from north in eighths, rounded.
    static int32_t FacingOf(FloatPoint vector);
    // Eighths of a turn to a facing: halves round down, and 8 is 0.
    static int32_t FacingFromEighths(double eighths);

    PoolArray<Handle<>> tasks{16};
    PoolArray<Handle<>> pendingTasks{16};
    Handle<> activeAnim;
    PoolMap<Handle<>> animations;
    Handle<> currentSpline;
    // Route code of the point whose spline is being followed, -1 when none; and that point's terrain.
    int32_t splineCode = -1;
    int32_t splineTerrain = 1;
    Handle<> currentTask;
    bool held = false;
    int32_t facing = 4;
    float speed = 175.0f;
    float splineDistance = 0.0f;
    float workSpeed = 1.0f;
    PoolString idleName;
    PoolString moveName;
    bool jobDone = true;
    bool engaged = false;
    Handle<> ship;

private:
    void Walk(Task& step, float dt, LevelMap* map);
    void RunStep(Handle<> step, float dt);
};
} // namespace Game

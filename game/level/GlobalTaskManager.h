#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class GlobalTask;

// The queue of jobs of the workers or of the druids: the head job gets the nearest free units,
// then its steps and a spoken reply, and retires once all its units have arrived.
class GlobalTaskManager : public GameObject
{
public:
    explicit GlobalTaskManager(bool nonHardcore);

    void Update(float dt) override;

    // Cancels the first queued or running job of the object, recalling its units and refunding
    // it; false when the object has none.
    bool FinishTasksOf(Handle<> object);
    void AssignUnits(GlobalTask& job);
    void DispatchUnits(GlobalTask& job);
    void RemoveFinished();
    // The reply of the job's units; a burning target building is turned broken even in silence.
    void SayReply(GlobalTask& job);

    // Jobs may wait for busy units (any time mode but hardcore).
    bool nonHardcore = false;
    // Jobs not yet dispatched, oldest first.
    PoolArray<Handle<>> jobs;
    // Dispatched jobs whose units have not all arrived.
    PoolArray<Handle<>> inProgress;
    Handle<> currentJob;
};

// Books the job's refund and floats green "+N" texts up from the main building.
void PayJobRefund(Handle<> job);
// Cancels every ordered action of the level whose units have not started (timer exactly 0.0).
void FinishOrderedActions();
// Moves the count candidates nearest by path length to any enter point of the target, one per
// round, from candidates to out; ties keep the earlier candidate. Candidates whose route cannot be
// shorter than the best found are not measured, unless everyCandidate asks for every candidate
// against every enter point (which gives the same units). Returns the number of routes asked for.
int32_t FindNearestUnits(PoolArray<Handle<>>& candidates, int32_t count, PoolArray<Handle<>>& out,
                         const Handle<>& target, bool everyCandidate = false);
// Appends the job to the worker or druid queue of the level, unless it is there already.
void QueueGlobalTask(Handle<> job);
} // namespace Game

Handle<Game::GlobalTaskManager> CreateGlobalTaskManager(bool nonHardcore);

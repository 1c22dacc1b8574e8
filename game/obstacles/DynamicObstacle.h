#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// Base of the obstacles that come and go during a level: absent at the start, activated by the
// level's manager, landing after a delay, removed by a job and then waiting out a cooldown. The
// footprint switches between the absent and the present index.
class DynamicObstacle : public MapObject
{
public:
    DynamicObstacle();

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    // Orders come only through the classes that stand on this base.
    void StartAction() override;

    // The obstacle is chosen: it arrives after the delay (at once for 0), its footprint blocks now.
    virtual void Activate(float delay);
    virtual void MarkLanded();
    virtual void OnWorkStart(Handle<> task);
    virtual void OnWorkProgress(Handle<> task);
    virtual void OnWorkDone(Handle<> task);

    // The warning before a roll: started afresh, or stopped at once.
    void RestartWarning();
    void StopWarning();

    // On the two levels that wait for the tomahawk goal, nothing arrives or cools down before it.
    static bool HeldByLevelGate();

    // Forwarders for stored callbacks: each hands the operation a counted copy of the task.
    static int32_t CallOnWorkStart(__BaseClass__* target, Handle<> task);
    static int32_t CallOnWorkProgress(__BaseClass__* target, Handle<> task);
    static int32_t CallOnWorkDone(__BaseClass__* target, Handle<> task);

    static constexpr int32_t kGateGoalType = 124;

    Handle<> warningEffect;
    bool active = false;
    bool landed = false;
    int32_t absentFootprint = 1;
    int32_t presentFootprint = 0;
    // Seconds from Activate to the landing; a falling stone's fall clock afterwards.
    float arrivalDelay = 0.0f;
    float cooldown = 0.0f;
    int32_t removalCount = 0;
    // A kind without a look: never chosen, never drawn.
    bool inert = false;
};
} // namespace Game

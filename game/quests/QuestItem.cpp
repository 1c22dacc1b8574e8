/*
 * Shared behaviour of fetchable quest pick-ups: a goal binding, an offer while the goal is
 * unlocked and incomplete, a picture whose alpha falls with work progress, and a collect step.
 * StartAction queues a work cycle whose three hooks are static forwarders. The forwarders cast the
 * stored target back and call the virtual start, progress and done methods, so subclasses such as
 * the chest can extend OnWorkDone.
 */
#include "game/quests/QuestItem.h"

#include "game/hud/GoalItem.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameShortcuts.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"

#include <algorithm>
#include <cmath>

namespace Game
{
namespace
{
// Worked on: no more orders, and the glow goes at once.
void StopForWork(MapObject& object)
{
    object.NormalSelectable = false;
    object.glowOnHover = false;
}
} // namespace

uint8_t VanishAlpha(float vanish, float fade)
{
    // For example, vanish 0.75 leaves 0.25, whose square root is 0.5, giving trunc(127.5) = 127 at
    // full fade.
    const float left = std::clamp(1.0f - vanish, 0.0f, 1.0f);
    // The outer clamp keeps a fade above 1 from going past 255.
    return uint8_t(std::clamp(std::sqrt(left) * fade, 0.0f, 1.0f) * 255.0f);
}

void CollectPickUp(MapObject& object, float& vanish)
{
    object.WorkTimer = -1.0f;
    object.footprintState = 1;
    vanish = 1.0f;
    object.blocking = false;
    // The refresh comes after blocking and the footprint have changed, so it reads the new values.
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    AddExperience("event_quest_item_earned");
}

void QuestItem::TakeGoal(int32_t goalType)
{
    goalLink = LevelGoalItem(goalType);
    // AuxObject mirrors goalLink; CreditGoal clears both together.
    AuxObject = goalLink;
    TutorialDoneWhenEmpty = true;
}

void QuestItem::CreditGoal()
{
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
        goal->AddProgressFrom(1, SelfHandle(*this));
    // Both are cleared even when the cast failed, so an item credits its goal at most once.
    goalLink = Handle<>();
    AuxObject = Handle<>();
}

void QuestItem::Update(float dt)
{
    // Nothing here clears the flags: an untouched item is offered while its goal is open.
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get());
        vanish == 0.0f && goal != nullptr && goal->IsUnlocked() && !goal->IsComplete())
        glowOnHover = NormalSelectable = true;
    MapObject::Update(dt);
}

void QuestItem::DrawImage(RenderQueue& queue, float offsetY)
{
    if (image.Get() == nullptr)
        return;
    // The placement record's position, when present, wins over the object's own x, y.
    const FloatPoint at = placementRecord != nullptr ? FloatPoint{float(placementRecord->x), float(placementRecord->y)}
                                                     : FloatPoint{x, y};
    image->Draw(queue, FloatPoint{at.x, at.y + offsetY}, Color{{255, 255, 255, VanishAlpha(vanish)}});
}

void QuestItem::Draw(RenderQueue& queue)
{
    DrawImage(queue, 0.0f);
}

void QuestItem::UpdateBounds()
{
    SetBoundsFromImage(*this, image.Get());
}

void QuestItem::StartAction()
{
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    cycle.shape = WorkShape::ActionAndCarry;
    cycle.stepName = "action";
    cycle.hooks = {MakeHook(self, &QuestItem::CallOnWorkStart), MakeHook(self, &QuestItem::CallOnWorkProgress),
                   MakeHook(self, &QuestItem::CallOnWorkDone)};
    // Info is the data row that the subclass Init looked up; it is null when no game exists.
    QueueWorkCycle(*this, Info, cycle);
}

void QuestItem::OnWorkStart(Handle<>)
{
    StopForWork(*this);
}

void QuestItem::OnWorkProgress(Handle<> task)
{
    WorkTimer = StepProgressOf(task);
    // vanish follows the step progress, so the picture fades while the worker works.
    vanish = WorkTimer;
}

void QuestItem::OnWorkDone(Handle<>)
{
    CollectPickUp(*this, vanish);
}

// Other map objects (pick-ups, road stones) take the same start for their work.
int32_t QuestItem::CallOnWorkStart(__BaseClass__* target, Handle<> task)
{
    // A QuestItem goes through its virtual OnWorkStart, any other map object gets StopForWork
    // directly, and any other target is ignored.
    if (auto* item = dynamic_cast<QuestItem*>(target))
        item->OnWorkStart(task);
    else if (auto* object = dynamic_cast<MapObject*>(target))
        StopForWork(*object);
    return 0;
}

int32_t QuestItem::CallOnWorkProgress(__BaseClass__* target, Handle<> task)
{
    // Targets that are not quest items are ignored; every forwarder returns 0.
    if (auto* item = dynamic_cast<QuestItem*>(target))
        item->OnWorkProgress(task);
    return 0;
}

int32_t QuestItem::CallOnWorkDone(__BaseClass__* target, Handle<> task)
{
    if (auto* item = dynamic_cast<QuestItem*>(target))
        item->OnWorkDone(task);
    return 0;
}
} // namespace Game

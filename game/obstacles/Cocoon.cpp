/*
 * Runs a map object that shows a druid inside a cocoon and opens it through an obstacle job. Init
 * loads the closed cocoon as the front picture and the druid as the back one, takes its size from
 * the cocoon sheet and prepares a dust effect. Update animates both pictures and keeps the dust
 * centred on the object and drawn ahead of it. The job's callbacks start the dust, swap the
 * pictures once past half the work, and on completion stop the dust, make the object unpressable
 * and credit one unit of the level goal.
 */
#include "game/obstacles/Cocoon.h"

#include "core/Color.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

namespace Game
{
namespace
{
void Advance(Animation* animation, float dt)
{
    // An animation whose resource failed to load is skipped rather than advanced.
    if (animation != nullptr && animation->resource.Get() != nullptr)
        animation->Advance(dt);
}
} // namespace

Cocoon::Cocoon(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Cocoon::Init(ObjectEditor* record, GameObjectEditor* placement)
{
    placementRecord = placement;
    editorRecord = record;
    // The placement record is pointed back at this kind's record; a cocoon created without a
    // placement skips this.
    if (placement != nullptr)
        placement->prototype = record;
    front = ImageOrBlank(kClosed);
    back = ImageOrBlank(kDruid);
    dust = MakeParticlesObject(kDustEffect, GetGameObjectEditor(PoolString(kDustSettings)), 1);
    hittable = glowOnHover = NormalSelectable = true;
    opened = false;
    // The placement point joins at the first bounds update.
    if (const AnimationResource* sheet = front->resource.Get())
    {
        // Until the first bounds update the object takes the closed cocoon's sheet box; a missing
        // sheet leaves position and size as they were.
        x = sheet->box.x;
        y = sheet->box.y;
        width = sheet->box.width;
        height = sheet->box.height;
    }
    Info = gGame != nullptr ? gGame->objects.FindRow("cocoon_open_price") : nullptr;
    InfoKey = PoolString("cocoon info");
    goalLink = LevelGoalItem(kGoalType);
}

void Cocoon::Update(float dt)
{
    MapObject::Update(dt);
    Advance(front.Get(), dt);
    Advance(back.Get(), dt);
    if (ParticlesObject* rising = dust.Get())
    {
        rising->SetDrawOrderRelative(Handle<GameObject>::FromIndex(ownHandle), kDustInFront);
        // The dust sits at the centre of the current bounds, e.g. x 100 with width 40 puts it at
        // 120.
        rising->offsetX = x + width / 2.0f;
        rising->offsetY = y + height / 2.0f;
    }
}

void Cocoon::UpdateBounds()
{
    SetBoundsFromImage(*this, front.Get());
}

void Cocoon::Draw(RenderQueue& queue)
{
    if (placementRecord == nullptr)
        return;
    const Color white{{255, 255, 255, 255}};
    const FloatPoint at{float(placementRecord->x), float(placementRecord->y)};
    if (Animation* behind = back.Get())
        behind->Draw(queue, at, white);
    // Closed, the cocoon is drawn kClosedShift right and down of the druid, e.g. a placement at
    // (200, 300) puts it at (215, 315); once opened both pictures share the placement point.
    const float shift = opened ? 0.0f : kClosedShift;
    if (Animation* before = front.Get())
        before->Draw(queue, {at.x + shift, at.y + shift}, white);
}

void Cocoon::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void Cocoon::OnWorkStart(Handle<>)
{
    if (ParticlesObject* rising = dust.Get())
        rising->Start(0.0f);
}

void Cocoon::OnWorkProgress(Handle<> task)
{
    const float p = StepProgressOf(task);
    WorkTimer = p;
    // The opened flag makes the swap happen once: the first progress past 0.5 puts the druid in
    // front and the opened cocoon behind it.
    if (p > 0.5f && !opened)
    {
        front = ImageOrBlank(kDruid);
        opened = true;
        back = ImageOrBlank(kOpened);
    }
}

void Cocoon::OnWorkDone(Handle<>)
{
    // -1 marks the object as no longer worked.
    WorkTimer = -1.0f;
    if (ParticlesObject* rising = dust.Get())
        rising->Stop(false);
    hittable = glowOnHover = NormalSelectable = false;
    // The token flies from the main building; the held goal item stays.
    Level* level = CurrentLevel();
    CreditLevelGoal(kGoalType, 1, level != nullptr ? level->mainBuilding : Handle<>());
}
} // namespace Game

Handle<Game::Cocoon> CreateCocoon(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Cocoon>(editorRecord, placement);
}

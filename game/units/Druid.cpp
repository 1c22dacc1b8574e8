/*
 * Runs the druid unit that works from a hut. Init loads seven named animation sets, a cast effect
 * built apart from them, and its sounds, then starts idle and outside. Recall and MoveTo send it
 * to its hut, or to the level's main building when it has none, through tasks whose callbacks are
 * Human's. LeaveHome and ReturnHome switch `outside` with a sound when a task's work target is
 * left or reached, and Draw shows nothing while it is inside. Update keeps the cast effect in step
 * with the body, plays the cast and dig sounds on given frames, and leaves footprints.
 */
#include "game/units/Druid.h"
#include "game/objects/CheckedCast.h"

#include "core/Random.h"
#include "game/buildings/DruidHut.h"
#include "game/level/Level.h"
#include "game/level/MapObject.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/presentation/Animation.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/Bonuses.h"
#include "game/types/KindEditors.h"

namespace Game
{
const AnimationSet Druid::kAnimationSets[7] = {
    {"idle", AnimationSet::FiveEast, "Data\\Images\\druid\\stand\\", 0.0f},
    {"move", AnimationSet::FiveEast, "Data\\Images\\druid\\run\\", 0.05f},
    {"freeze_Start", AnimationSet::Single, "Data\\Images\\druid\\freeze\\start", 0.05f},
    {"freeze_Stop", AnimationSet::Single, "Data\\Images\\druid\\freeze\\stop", 0.05f},
    {"cast", AnimationSet::FiveEast, "Data\\Images\\druid\\cast\\", 0.0f},
    {"dig", AnimationSet::FiveEast, "Data\\Images\\druid\\dig\\", 0.0f},
    {"boat", AnimationSet::FiveWest, "Data\\Images\\druid\\boat\\", 0.04f},
};

// Without a name, AddAnimationSets would skip this row, so Init builds it separately.
const AnimationSet Druid::kCastEffectSet = {nullptr, AnimationSet::FiveEast, "Data\\Images\\druid\\magika\\", 0.0f};

namespace
{
SoundRef Sound(const char* name)
{
    return SoundRef(GetSound(PoolString(name)).Get());
}

void PlayAt(const SoundRef& sound, float x)
{
    if (SoundResource* s = sound.Get())
        s->PlayAt(x, false);
}

// Null when the current task is not a Task.
Task* CurrentStep(const ActiveObject& unit)
{
    return dynamic_cast<Task*>(unit.currentTask.Get());
}

bool Named(const Task* step, const char* name)
{
    return step != nullptr && step->name == PoolString(name);
}

// Clears every work point's busy mark on the home, so that others can take them.
void FreeWorkPoints(const Handle<>& object)
{
    if (auto* home = dynamic_cast<MapObject*>(object.Get()))
        for (int32_t i = 0; i < home->WorkPointBusy.Count(); ++i)
            home->WorkPointBusy.At(i) = 0;
}
} // namespace

// Sets the wait time before the task is queued; the task's start calls Human::CallWaitEvent on the
// unit.
void WaitWithTask(Human& unit, float seconds)
{
    unit.waitTime = seconds;
    unit.busy = true;
    Handle<Task> step = unit.AddTask();
    step->onStart.target = Handle<>::FromIndex(unit.ownHandle);
    step->onStart.function = &Human::CallWaitEvent;
    unit.OnTaskAdded(step);
}

// The trip is appended directly to `tasks`, without OnTaskAdded; on arrival it calls
// Human::CallDeliverCargo.
void HeadHome(Human& unit, const Handle<>& home)
{
    FreeWorkPoints(home);
    Handle<Task> way = CreateTargetTask(Handle<>::FromIndex(unit.ownHandle), home);
    way->onEnd.target = Handle<>::FromIndex(unit.ownHandle);
    way->onEnd.function = &Human::CallDeliverCargo;
    unit.tasks.Append(way);
}

Druid::Druid(Handle<> hut)
{
    Init(hut);
}

void Druid::Init(Handle<> hut)
{
    this->hut = hut;
    editorRecord = GetOrCreateWorkerEditor(PoolString("Objects\\Druid"));
    AddAnimationSets(*this, kAnimationSets, 7);
    // `runAnim` is the "move" set just inserted, kept so that ApplySpeed can retime it.
    runAnim = Handle<OrientedAnimation>::FromIndex(FindAnimation(PoolString("move"))->ownHandle);
    castEffect = MakeAnimationSet(kCastEffectSet);
    // Each druid's idle animation starts at a random point of its clock.
    FindAnimation(PoolString("idle"))->clock = RandomFloat(0.0f, 1.0f);
    castSound = Sound("druid_cast");
    firstCastSound = Sound("druid_first_cast");
    digSound = Sound("worker_grab");
    castStarted = false;
    outside = true;
    idleName = PoolString("idle");
    moveName = PoolString("move");
    SelectAnimation(idleName);
}

void Druid::ReleaseLinks()
{
    // Its steps name the druid back: a druid on its way would keep itself alive.
    Human::ReleaseLinks();
    hut = Handle<>();
}

void Druid::ApplySpeed()
{
    speed = Bonus::UnitMoveSpeed;
    // The frame time falls as the speed rises: at 175 it is 0.05 s per frame, at 350 it is 0.025
    // s.
    runAnim->SetFrameTime(175.0f / speed * 0.05f);
}

void Druid::ResetWorkRecord()
{
    // Cargo is dropped only while the current task is a cast.
    if (Named(CurrentStep(*this), "cast"))
        cargo = ObjectInfo();
}

void Druid::OnArrive(Handle<> task)
{
    Human::OnArrive(task);
    castStarted = false;
    if (Named(CurrentStep(*this), "cast"))
        cargo = ObjectInfo();
}

void Druid::LeaveHome(Handle<> task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    // Tasks without a work target are ignored, as is a druid that is already outside.
    if (step == nullptr || step->workTarget.Slot() <= 0 || outside)
        return;
    outside = true;
    PlayAt(leaveSound, x);
}

void Druid::ReturnHome(Handle<> task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    if (step == nullptr || step->workTarget.Slot() <= 0)
        return;
    const Handle<> target = step->workTarget;
    // Reaching a druid hut while having no hut of its own starts a Recall, which clears the queued
    // tasks.
    if (dynamic_cast<DruidHut*>(target.Get()) != nullptr && hut.Slot() <= 0)
        Recall();
    Level* level = CurrentLevel();
    // Home is either the main building or the druid's own hut.
    const bool home = (level != nullptr && level->mainBuilding.Slot() == target.Slot()) ||
                      (hut.Slot() > 0 && hut.Slot() == target.Slot());
    if (outside && home)
    {
        outside = false;
        PlayAt(enterSound, x);
    }
}

bool Druid::Recall()
{
    ClearTasks();
    // It stays busy only while carrying something.
    busy = IsCarrying();
    returning = true;
    Handle<> home;
    auto* ownHut = dynamic_cast<MapObject*>(hut.Get());
    // The own hut is used only when its WorkTimer is exactly −1; otherwise the main building is.
    if (ownHut != nullptr && ownHut->WorkTimer == -1.0f)
        home = hut;
    else if (Level* level = CurrentLevel())
        home = level->mainBuilding;
    // With no home at all, the tasks are cleared and nothing is queued.
    if (home.Slot() > 0)
        HeadHome(*this, home);
    return busy;
}

void Druid::MoveTo(const PoolString& name)
{
    Handle<> home = hut;
    if (home.Slot() <= 0)
        if (Level* level = CurrentLevel())
            home = level->mainBuilding;
    Handle<Task> step = AddNamedTaskTo(home, name);
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    step->onStart.target = self;
    step->onStart.function = &Human::CallMoveEventA;
    step->onEnd.target = self;
    step->onEnd.function = &Human::CallMoveEventB;
    // The move task lasts 0.5 seconds.
    step->duration = 0.5f;
    OnTaskAdded(step);
}

void Druid::Wait(float seconds)
{
    WaitWithTask(*this, seconds);
}

void Druid::Update(float dt)
{
    Human::Update(dt);
    Task* step = CurrentStep(*this);
    auto* body = static_cast<OrientedAnimation*>(activeAnim.Get());
    if (step == nullptr || body == nullptr)
        return;
    if (Named(step, "cast"))
    {
        // The effect runs on the body's clock, so both show the same frame.
        castEffect->clock = body->clock - dt;
        castEffect->Update(dt, body->direction);
        // The first frame-1 hit after arriving plays the first-cast sound, and later ones play the
        // normal cast sound; OnArrive resets `castStarted`.
        if (body->HasReachedFrame(1))
        {
            if (castStarted)
                PlayAt(castSound, x);
            else
            {
                PlayAt(firstCastSound, x);
                castStarted = true;
            }
        }
    }
    else if (Named(step, "dig") && (body->HasReachedFrame(1) || body->HasReachedFrame(5)))
        PlayAt(digSound, x);
    LeaveFootprints(*step, {{2, -1}, {8, -1}, {5, 1}, {11, 1}});
}

void Druid::Draw(RenderQueue& queue)
{
    // While inside, neither the body nor the cast effect is drawn.
    if (!outside)
        return;
    Human::Draw(queue);
    if (Named(CurrentStep(*this), "cast"))
        castEffect->Draw(queue, {x, y});
}
} // namespace Game

Handle<Game::Druid> CreateDruid(const Handle<>& hut)
{
    return CreateObject<Game::Druid>(hut);
}

Handle<Game::Druid> CastToDruid(int32_t slot, __BaseClass__* object)
{
    // Casts through CheckedCast with the given slot and object.
    return CheckedCast<Game::Druid>(slot, object);
}

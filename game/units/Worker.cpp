/*
 * Sets up the player's villager and runs its per-frame extras on top of Human. Init creates the
 * seventeen named animation sets and the separate boat-only set, keeps handles to the run, carry
 * and pour looks found by name, and loads the tool sounds. Each Update takes the work speed from
 * the innermost first sub-task of the first task, runs Human::Update, then plays tool sounds at
 * set frames and leaves footprints. LeaveHome and ReturnHome keep the outside flag in step with
 * the main building's worker count, and ReturnHome also hands over the cargo.
 */
#include "game/units/Worker.h"

#include "core/Random.h"
#include "game/ambience/FootPrint.h"
#include "game/buildings/BuildingObject.h"
#include "game/buildings/MainBuilding.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/MapObject.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/level/TerrainType.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/Bonuses.h"
#include "game/types/KindEditors.h"
#include "game/units/Druid.h"

#include <algorithm>

namespace Game
{
// The name column is what FindAnimation looks up, and Init needs "move", "carry", "water_pour" and
// "idle" to be present. "build" and "demolish" share one folder.
const AnimationSet Worker::kAnimationSets[17] = {
    {"idle", AnimationSet::SingleMirroredWest, "Data\\Images\\morlan\\idle", 0.0f},
    {"move", AnimationSet::Folder, "Data\\Images\\morlan\\run", 0.05f},
    {"carry", AnimationSet::Folder, "Data\\Images\\morlan\\carry", 0.05f},
    {"build", AnimationSet::Folder, "Data\\Images\\morlan\\build", 0.0f},
    {"demolish", AnimationSet::Folder, "Data\\Images\\morlan\\build", 0.0f},
    {"action", AnimationSet::Folder, "Data\\Images\\morlan\\action", 0.0f},
    {"axe", AnimationSet::Folder, "Data\\Images\\morlan\\axe", 0.0f},
    {"pick", AnimationSet::Folder, "Data\\Images\\morlan\\pick", 0.0f},
    {"talk", AnimationSet::Folder, "Data\\Images\\morlan\\talk", 0.0f},
    {"wait", AnimationSet::Folder, "Data\\Images\\morlan\\wait", 0.0f},
    {"water_pour", AnimationSet::FiveWest, "Data\\Images\\morlan\\water\\pour\\", 0.04f},
    {"water_run", AnimationSet::FiveWest, "Data\\Images\\morlan\\water\\run\\", 0.0f},
    {"boat", AnimationSet::FiveWest, "Data\\Images\\morlan\\boat\\", 0.04f},
    {"sword", AnimationSet::Single, "Data\\Images\\morlan\\sword_animation", 0.0f},
    {"happy1", AnimationSet::Single, "Data\\Images\\morlan\\happy1", 0.075f},
    {"happy2", AnimationSet::Single, "Data\\Images\\morlan\\happy2", 0.075f},
    {"ferry", AnimationSet::Single, "Data\\Images\\morlan\\ferry", 0.0f},
};

// Has no name, so it is not among the named sets; Init turns it into onlyBoatAnim.
const AnimationSet Worker::kOnlyBoatSet = {nullptr, AnimationSet::FiveWest, "Data\\Images\\morlan\\only_boat\\", 0.0f};

// "pick" and "talk" are not work steps, so arriving at them keeps the cargo.
bool IsWorkStep(const PoolString& name)
{
    for (const char* work : {"build", "demolish", "action", "axe", "water_pour", "water_run"})
        if (name == PoolString(work))
            return true;
    return false;
}

namespace
{
SoundRef Sound(const char* name)
{
    return SoundRef(GetSound(PoolString(name)).Get());
}

// An empty sound does nothing; x is the position on the map the sound is played at.
void PlayAt(const SoundRef& sound, float x)
{
    if (SoundResource* s = sound.Get())
        s->PlayAt(x, false);
}

MainBuilding* LevelMainBuilding()
{
    Level* level = CurrentLevel();
    return level != nullptr ? dynamic_cast<MainBuilding*>(level->mainBuilding.Get()) : nullptr;
}

// Null when the current task is not a Task.
Task* CurrentStep(const ActiveObject& unit)
{
    return dynamic_cast<Task*>(unit.currentTask.Get());
}
} // namespace

Worker::Worker()
{
    Init();
}

void Worker::Init()
{
    editorRecord = GetOrCreateWorkerEditor(PoolString("Objects\\Human"));
    AddAnimationSets(*this, kAnimationSets, 17);
    // FindAnimation's result is used without a check, so these names must stay in kAnimationSets.
    runAnim = Handle<OrientedAnimation>::FromIndex(FindAnimation(PoolString("move"))->ownHandle);
    carryAnim = Handle<OrientedAnimation>::FromIndex(FindAnimation(PoolString("carry"))->ownHandle);
    pourAnim = Handle<OrientedAnimation>::FromIndex(FindAnimation(PoolString("water_pour"))->ownHandle);
    onlyBoatAnim = MakeAnimationSet(kOnlyBoatSet);
    // Each worker's idle starts at a random clock between 0 and 1.
    FindAnimation(PoolString("idle"))->clock = RandomFloat(0.0f, 1.0f);
    buildSound = Sound("worker_build");
    chopSound = Sound("worker_chop");
    grabSound = Sound("worker_grab");
    grabBerrySound = Sound("worker_grab_berry");
    demolishSound = Sound("worker_demolish");
    mineSound = Sound("worker_mine");
    idleName = PoolString("idle");
    moveName = PoolString("move");
    SelectAnimation(idleName);
}

void Worker::ApplySpeed()
{
    speed = Bonus::UnitMoveSpeed;
    // Frame time falls as speed rises, so the run and carry cycles keep pace with the walk: speed
    // 175 gives 0.05, speed 350 gives 0.025.
    const float frame = 175.0f / speed * 0.05f;
    runAnim->SetFrameTime(frame);
    carryAnim->SetFrameTime(frame);
}

void Worker::ResetWorkRecord()
{
    // The cargo record is cleared only on arrival at a work step.
    if (Task* step = CurrentStep(*this); step != nullptr && IsWorkStep(step->name))
        cargo = ObjectInfo();
}

void Worker::OnArrive(Handle<> task)
{
    Human::OnArrive(task);
    ResetWorkRecord();
}

void Worker::LeaveHome(Handle<> task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    // Only steps with a work target count, and the outside flag keeps a second leave from being
    // counted twice.
    if (step == nullptr || step->workTarget.Slot() <= 0 || outside)
        return;
    outside = true;
    if (MainBuilding* home = LevelMainBuilding())
        home->OnWorkerLeave();
}

void Worker::ReturnHome(Handle<> task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    // Only a step whose work target is the main building and whose workFlag is 0 brings the worker
    // in. A return with no earlier leave is ignored.
    if (step == nullptr || step->workTarget.Slot() <= 0 || !outside || step->workFlag != 0)
        return;
    Level* level = CurrentLevel();
    if (level == nullptr || level->mainBuilding.Slot() != step->workTarget.Slot())
        return;
    outside = false;
    if (MainBuilding* home = LevelMainBuilding())
        home->OnWorkerEnter();
    // The cargo is handed over only after the building has counted the worker back in.
    CallDeliverCargo(this, task);
}

bool Worker::Recall()
{
    ClearTasks();
    // The return value says whether the worker was carrying when recalled; with no main building
    // it only clears its tasks.
    busy = IsCarrying();
    returning = true;
    Level* level = CurrentLevel();
    if (level != nullptr && level->mainBuilding.Slot() > 0)
        HeadHome(*this, level->mainBuilding);
    return busy;
}

void Worker::MoveTo(const PoolString& name)
{
    Level* level = CurrentLevel();
    // The named step targets the main building, or an empty handle without a level, runs
    // Human::CallMoveEventA on this worker at its start, and lasts 0.5.
    Handle<Task> step = AddNamedTaskTo(level != nullptr ? level->mainBuilding : Handle<>(), name);
    step->onStart.target = Handle<>::FromIndex(ownHandle);
    step->onStart.function = &Human::CallMoveEventA;
    step->duration = 0.5f;
    OnTaskAdded(step);
}

void Worker::Wait(float seconds)
{
    WaitWithTask(*this, seconds);
}

void Worker::PlayToolSounds(Task& step)
{
    auto* anim = static_cast<OrientedAnimation*>(activeAnim.Get());
    const auto at = [&](int32_t frame) { return anim->HasReachedFrame(frame); };
    const PoolString& name = step.name;
    // Each tool sound plays when its animation reaches a set frame: build at 4, demolish at 5, axe
    // at 4, pick at 6, action at 4 and 9.
    if (name == PoolString("build") && at(4))
        PlayAt(buildSound, x);
    else if (name == PoolString("demolish") && at(5))
        PlayAt(demolishSound, x);
    else if (name == PoolString("axe") && at(4))
        PlayAt(chopSound, x);
    else if (name == PoolString("pick") && at(6))
        PlayAt(mineSound, x);
    else if (name == PoolString("action") && (at(4) || at(9)))
    {
        auto* target = dynamic_cast<MapObject*>(step.target.Get());
        // Gathering from a bush plays the berry sound, gathering from anything but a building
        // plays the plain grab, and a building plays nothing.
        if (target != nullptr && target->InfoKey == PoolString("bush info"))
            PlayAt(grabBerrySound, x);
        else if (CastToBuildingObject(step.target.Slot(), step.target.Get()).Slot() <= 0)
            PlayAt(grabSound, x);
    }
}

void Worker::Update(float dt)
{
    // Walks down the first sub-tasks of the first task to the innermost one, the step actually
    // being worked.
    Task* before = nullptr;
    if (tasks.Count() > 0)
    {
        Handle<> step = tasks.At(0);
        while (static_cast<Task*>(step.Get())->subTasks.Count() > 0)
            step = static_cast<Task*>(step.Get())->subTasks.At(0);
        before = static_cast<Task*>(step.Get());
    }
    // Reset every frame; the bonus multiplier applies only while that step has a work flag and the
    // bonus is above 1.
    workSpeed = 1.0f;
    if (Bonus::WorkSpeedMultiplier > 1.0f && before != nullptr && before->workFlag != 0)
        workSpeed = Bonus::WorkSpeedMultiplier;
    Human::Update(dt);

    Task* step = CurrentStep(*this);
    auto* anim = static_cast<OrientedAnimation*>(activeAnim.Get());
    // Tool sounds are skipped while the worker waits.
    if (waitTime == 0.0f && anim != nullptr && step != nullptr)
        PlayToolSounds(*step);
    if (anim != nullptr && step != nullptr)
        LeaveFootprints(*step, {{1, 1}, {6, -1}});
}

void Worker::Draw(RenderQueue& queue)
{
    // While the worker is outside and pouring, the boat-only picture is drawn first, turned the
    // worker's way, so the worker appears on top of it.
    if (outside && activeAnim.Slot() == pourAnim.Slot() && onlyBoatAnim.Slot() > 0)
    {
        onlyBoatAnim->direction = facing;
        onlyBoatAnim->Draw(queue, {x, y});
    }
    Human::Draw(queue);
}
} // namespace Game

Handle<Game::Worker> CreateWorker()
{
    return CreateObject<Game::Worker>();
}

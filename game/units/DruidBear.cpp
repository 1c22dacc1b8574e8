/*
 * Drives the druid's bear. Init builds its idle, run, dig and play animations and its sounds, and
 * Update runs each frame to choose what the bear does next. Chests in treasures come before play:
 * each reachable one gets a walk-then-dig task chain, and a set of searches that all failed is
 * remembered against the map's route state, so it is not retried until something changes. At home
 * the bear plays with its butterfly when a hover or the fun timer asks. Away, it digs again every
 * 15 seconds while its chest stays waiting, then walks back to the level's playground. The task
 * callbacks clear busy and set atHome, and UpdateSounds keeps the run and dig loops in step with
 * the current task.
 */
#include "game/units/DruidBear.h"

#include "core/Callback.h"
#include "core/Random.h"
#include "engine/sound/SoundLib.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/MapObject.h"
#include "game/level/Task.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/Editor.h"
#include "game/types/KindEditors.h"
#include "game/units/AnimationSets.h"

namespace Game
{
namespace
{
constexpr const char* kImages = "Data\\Images\\druid\\";

// Loads one frame set from the druid image folder; mirrored is passed through as the mode, and
// mode 1 is the mirrored one used for se.
Handle<> BearImage(const char* name, uint8_t mirrored)
{
    return CreateAnimationWithMode(PoolString((std::string(kImages) + name).c_str()), mirrored);
}

// Looks the named sound up in the sound table and holds it in a SoundRef.
SoundRef BearSound(const char* name)
{
    return SoundRef(GetSound(PoolString(name)).Get());
}

// True while the ambient sound manager has effects or freeze paused; false when there is no game
// or the manager is of another type. While it holds, the dig loop is stopped rather than started.
bool EffectsHeld()
{
    auto* ambience = gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
    return ambience != nullptr && (ambience->effectsPaused || ambience->freezePaused);
}
} // namespace

DruidBear::DruidBear()
{
    Init();
}

void DruidBear::Init()
{
    editorRecord = GetOrCreateDruidBearEditor(PoolString("Objects\\DruidBear"));
    // The idle and dig clocks start at a random point in their cycle.
    Handle<OrientedAnimation> idle =
        MakeAnimationSet({"idle", AnimationSet::Single, "Data\\Images\\druid\\bear_idle\\sw", 0.0f});
    idle->clock = RandomFloat(0.0f, 1.0f);
    animations.Insert(PoolString("idle"), idle);
    animations.Insert(PoolString("move"),
                      MakeAnimationSet({"move", AnimationSet::FiveWest, "Data\\Images\\druid\\bear_run\\", 0.05f}));
    // Digging faces s or sw; only se is a mirror.
    Handle<OrientedAnimation> dig = CreateOrientedAnimation();
    // 0 and 4 use the s frames, 3 uses the mirrored sw frames, and every other direction uses
    // plain sw.
    dig->directions.At(0) = BearImage("bear_dig\\s", 0);
    dig->directions.At(1) = BearImage("bear_dig\\sw", 0);
    dig->directions.At(2) = BearImage("bear_dig\\sw", 0);
    dig->directions.At(3) = BearImage("bear_dig\\sw", 1);
    dig->directions.At(4) = BearImage("bear_dig\\s", 0);
    dig->directions.At(5) = BearImage("bear_dig\\sw", 0);
    dig->directions.At(6) = BearImage("bear_dig\\sw", 0);
    dig->directions.At(7) = BearImage("bear_dig\\sw", 0);
    dig->clock = RandomFloat(0.0f, 1.0f);
    animations.Insert(PoolString("dig"), dig);
    Handle<OrientedAnimation> fun =
        MakeAnimationSet({"fun", AnimationSet::Single, "Data\\Images\\druid\\bear_fun", 0.0f});
    animations.Insert(PoolString("fun"), fun);
    // funAnim keeps the play set's slot, so Update and Draw can compare it with activeAnim's slot
    // to tell when the play is showing.
    funAnim = fun;
    butterflyAnim = MakeAnimation("Data\\Images\\druid\\bear_fun_butterfly");
    callSound = BearSound("treasure_bear_call");
    runSound = BearSound("treasure_bear_run");
    digSound = BearSound("treasure_bear_digging");
    digTarget = Handle<>();
    busy = false;
    atHome = true;
    funPending = false;
    funTimer = RandomFloat(15.0f, 20.0f);
    hoverCooldown = 0.0f;
    // The first dig again comes after 5 seconds; every later wait is reset to 15.
    digWait = 5.0f;
    speed = 125.0f;
    x = y = 0.0f;
    width = height = 128.0f;
    idleName = PoolString("idle");
    moveName = PoolString("move");
    activeAnim = idle;
    hittable = false;
    glowOnHover = false;
}

void DruidBear::OnMouseEnter()
{
    // A hover asks for play only outside the cooldown. It also pushes the automatic timer to 15 to
    // 20 s and starts a 10 to 12 s cooldown: with RandomFloat 0.5, funTimer becomes 17.5 and
    // hoverCooldown 11.
    if (hoverCooldown > 0.0f)
        return;
    funPending = true;
    funTimer = 15.0f + 5.0f * RandomFloat(0.0f, 1.0f);
    hoverCooldown = 10.0f + 2.0f * RandomFloat(0.0f, 1.0f);
}

void DruidBear::OnMouseLeave()
{
    // Leaving before Update acts withdraws the request; a play task that is already committed runs
    // on.
    funPending = false;
}

void DruidBear::PlayCall(Handle<>)
{
    // Plays the call once, at the bear's x; a missing sound is skipped.
    if (SoundResource* sound = callSound.Get())
        sound->PlayAt(x, false);
}

void DruidBear::OnDigDone(Handle<>)
{
    busy = false;
}

void DruidBear::OnHomeReached(Handle<>)
{
    atHome = true;
}

void DruidBear::StartLoop(const SoundRef& sound, ChannelRef& channel)
{
    // Calling this every frame keeps a single loop, because a channel that is already playing is
    // left alone.
    if (channel.Get() != nullptr && channel->IsPlaying())
        return;
    if (SoundResource* s = sound.Get())
        channel = s->Play(true);
}

void DruidBear::StopLoop(ChannelRef& channel)
{
    // Stops the engine sound and drops the channel, so StartLoop sees an empty channel and may
    // start a new loop.
    if (channel.Get() == nullptr)
        return;
    sndStop(channel->engineSound);
    channel = ChannelRef();
}

void DruidBear::UpdateSounds(float dt)
{
    // The loops follow the current task: none without a task, the run loop while a route is
    // walked, the dig loop during a dig step, and neither otherwise.
    const auto* step = dynamic_cast<const Task*>(currentTask.Get());
    if (step == nullptr)
    {
        StopLoop(runChannel);
        StopLoop(digChannel);
        return;
    }
    if (step->needsRoute)
    {
        StartLoop(runSound, runChannel);
        StopLoop(digChannel);
        return;
    }
    StopLoop(runChannel);
    if (step->name == PoolString("dig"))
    {
        if (EffectsHeld())
            StopLoop(digChannel);
        else
            StartLoop(digSound, digChannel);
        return;
    }
    StopLoop(digChannel);
    // The butterfly's clock is advanced here; Draw only picks its frame.
    if (activeAnim.Slot() == funAnim.Slot() && butterflyAnim.Get() != nullptr)
        butterflyAnim->Advance(dt);
}

void DruidBear::Update(float dt)
{
    // hittable follows atHome every frame.
    hittable = atHome;
    ActiveObject::Update(dt);
    UpdateSounds(dt);
    // The cooldown keeps falling below zero; OnMouseEnter only tests that it is not above 0.
    hoverCooldown -= dt;
    // Nothing new is planned while a dig chain runs; OnDigDone clears busy.
    if (busy)
        return;

    const Handle<> self = Handle<>::FromIndex(ownHandle);
    if (treasures.Count() > 0)
    {
        LevelMap* map = CurrentLevelMap();
        // Nothing the searches read has changed since they all failed: they would fail again.
        const uint64_t routeState = map != nullptr ? map->RouteState() : 0;
        // A route state of 0 (no map) skips the remembered-failure check and never records a
        // failure.
        if (routeState != 0)
        {
            const FloatPoint anchor = GetHotSpot();
            // The key holds the bear's anchor point, its spline position and, for each chest, its
            // slot and first work point (or -1 without one), so any move of the bear or a chest
            // makes a new search.
            treasureSearches.Begin();
            treasureSearches.Add(int32_t(x + anchor.x));
            treasureSearches.Add(int32_t(y + anchor.y));
            treasureSearches.Add(currentSpline.Slot());
            treasureSearches.Add(splineCode);
            treasureSearches.Add(splineDistance);
            treasureSearches.Add(splineTerrain);
            for (int32_t i = 0; i < treasures.Count(); ++i)
            {
                auto* object = dynamic_cast<GameObject*>(treasures.At(i).Get());
                treasureSearches.Add(treasures.At(i).Slot());
                if (object == nullptr || object->editorRecord == nullptr ||
                    object->editorRecord->workerPoints.Count() == 0)
                {
                    treasureSearches.Add(-1);
                    continue;
                }
                treasureSearches.Add(int32_t(object->x) + object->editorRecord->workerPoints.At(0).x);
                treasureSearches.Add(int32_t(object->y) + object->editorRecord->workerPoints.At(0).y);
            }
            // The same key already failed under this route state, so the path searches are skipped
            // this frame.
            if (treasureSearches.FailedBefore(routeState))
                return;
        }
        const int32_t before = treasures.Count();
        // i advances only past unreachable chests; a reachable chest is removed, which moves the
        // next chest into i.
        for (int32_t i = 0; i < treasures.Count();)
        {
            const Handle<> chest = treasures.At(i);
            auto* object = dynamic_cast<GameObject*>(chest.Get());
            Route route;
            const bool reachable = object != nullptr && object->editorRecord != nullptr &&
                                   object->editorRecord->workerPoints.Count() > 0 && map != nullptr &&
                                   map->FindPath(self,
                                                 {int32_t(object->x) + object->editorRecord->workerPoints.At(0).x,
                                                  int32_t(object->y) + object->editorRecord->workerPoints.At(0).y},
                                                 route, false);
            if (!reachable)
            {
                ++i;
                continue;
            }
            // A chest that is already being dug is dropped along with its tasks, and the dig wait
            // goes back to 15.
            if (digTarget.Slot() > 0)
            {
                ClearTasks();
                digTarget = Handle<>();
                digWait = 15.0f;
            }
            atHome = false;
            digTarget = chest;
            // Chain: a walk to the chest that plays the call as it starts, then a 5-second dig on
            // the chest whose end clears busy.
            BeginTask();
            AddTaskTo(chest)->onStart = MakeCallback<DruidBear, &DruidBear::PlayCall>(self);
            Handle<Task> dig = AddTimedTask(PoolString("dig"), 5.0f, 0);
            dig->target = chest;
            dig->onEnd = MakeCallback<DruidBear, &DruidBear::OnDigDone>(self);
            CommitTask();
            busy = true;
            treasures.RemoveAt(i);
        }
        // A failure is recorded only for a pass under a real route state that took no chest; any
        // success, or a missing map, forgets the record.
        if (routeState != 0 && treasures.Count() == before)
            treasureSearches.Failed(routeState);
        else
            treasureSearches.Forget();
        return;
    }

    if (atHome)
    {
        if (funPending)
        {
            // Play lasts one run of the butterfly, frame count times frame time: 40 frames at 0.05
            // s give a 2-second task, and no animation resource gives 0.
            Animation* butterfly = butterflyAnim.Get();
            const float length = butterfly != nullptr && butterfly->resource.Get() != nullptr
                                     ? float(butterfly->resource->FrameCount()) * butterfly->frameTime
                                     : 0.0f;
            BeginTask();
            AddTimedTask(PoolString("fun"), length, 0);
            // The butterfly and the bear's play set both restart from their first frame.
            if (butterfly != nullptr)
            {
                butterfly->elapsed = 0.0f;
                butterfly->frame = 0;
                butterfly->previousFrame = 0;
                butterfly->cycleCount = 0;
            }
            static_cast<OrientedAnimation*>(funAnim.Get())->Reset();
            CommitTask();
            funPending = false;
            return;
        }
        // The timer counts only while no play is pending. Once it is not above 0, it re-arms for
        // 15 to 20 s, sets a 5 to 10 s hover cooldown and asks for play on the next frame.
        if (funTimer > 0.0f)
            funTimer -= dt;
        if (!(funTimer > 0.0f))
        {
            funTimer = RandomFloat(15.0f, 20.0f);
            hoverCooldown = RandomFloat(5.0f, 10.0f);
            funPending = true;
        }
        return;
    }

    // Away with no chest, there is nothing to do until a new chest arrives.
    if (digTarget.Slot() <= 0)
        return;
    auto* chest = dynamic_cast<MapObject*>(digTarget.Get());
    // While the chest's WorkTimer is below 0 and it stays NormalSelectable, the bear waits for the
    // current task to end and for digWait to run out, then calls and digs for 5 s again.
    if (chest != nullptr && chest->WorkTimer < 0.0f && chest->NormalSelectable)
    {
        if (currentTask.Slot() > 0)
            return;
        if (digWait > 0.0f)
            digWait -= dt;
        if (digWait > 0.0f)
            return;
        digWait = 15.0f;
        PlayCall(Handle<>());
        BeginTask();
        AddTimedTask(PoolString("dig"), 5.0f, 0)->target = digTarget;
        CommitTask();
        return;
    }
    // Otherwise the tasks are dropped and the bear walks to the level's playground, and arriving
    // there sets atHome. Without a playground the committed task is empty and atHome stays false.
    ClearTasks();
    digWait = 15.0f;
    digTarget = Handle<>();
    Level* level = CurrentLevel();
    BeginTask();
    if (level != nullptr && level->bearPlayground.Slot() > 0)
        AddTaskTo(level->bearPlayground)->onEnd = MakeCallback<DruidBear, &DruidBear::OnHomeReached>(self);
    CommitTask();
}

void DruidBear::Draw(RenderQueue& queue)
{
    ActiveObject::Draw(queue);
    Animation* butterfly = butterflyAnim.Get();
    // The butterfly is drawn over the bear at the bear's own x, y, and only while the play
    // animation is active and the butterfly has a resource.
    if (activeAnim.Slot() != funAnim.Slot() || butterfly == nullptr || butterfly->resource.Get() == nullptr)
        return;
    butterfly->UpdateFrame();
    butterfly->Draw(queue, {x, y}, Color{{255, 255, 255, 255}});
}
} // namespace Game

Handle<Game::DruidBear> CreateDruidBear()
{
    return CreateObject<Game::DruidBear>();
}

/*
 * Runs a production building's collect cycle and the troll's ice bolt on it. A click on an intact,
 * idle factory whose row passes CollectRowWorks pays the row's cost and queues one global task.
 * That task holds an approach and a work-then-return sequence for each collector. The work step's
 * callbacks reach the factory through the static Call forwarders: they take the worker inside,
 * rescale the step under the generation bonus, and pay the worker out. WorkTimer is the state they
 * share: -1 means idle, otherwise it holds the fraction of the work done. Three particle effects
 * join and leave the screen with the factory, and data faults are logged once per building through
 * a bit mask.
 */
#include "game/buildings/Factory.h"

#include "engine/app/Log.h"
#include "engine/sound/SoundLib.h"
#include "game/app/Game.h"
#include "game/buildings/BuildingClicks.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalsPanel.h"
#include "game/level/ExpirienceManager.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Level.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/PresentationViews.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/Bonuses.h"
#include "game/units/Worker.h"

#include <algorithm>
#include <string>

namespace Game
{
namespace
{
Handle<ParticlesObject> FactoryEffect(const char* file, const char* record)
{
    // Added to the screen with the factory, so they draw themselves.
    return MakeParticlesObject(file, GetGameObjectEditor(PoolString(record)), 1);
}

void RunParticles(const Handle<ParticlesObject>& effect, bool on)
{
    // A null effect handle makes every call a no-op, so an effect that failed to load changes
    // nothing.
    if (effect.Get() == nullptr)
        return;
    // Start is always called; Stop is called only on an effect that has started.
    if (on)
        effect->Start(0.0f);
    else if (effect->started)
        effect->Stop(true);
}

bool Runs(const Handle<ParticlesObject>& effect)
{
    return effect.Get() != nullptr && effect->started;
}
} // namespace

Factory::Factory()
{
    Init();
}

Factory::~Factory() = default;

void Factory::Init()
{
    // -1 makes a new factory idle.
    WorkTimer = -1.0f;
    nearEnd = false;
    speedScaled = false;
    iceTarget = false;
    iceBolt = FactoryEffect("data\\particles\\Icebolt.pyro", "Objects\\icicle\\Particles");
    boltDust = FactoryEffect("data\\particles\\build_dust.pyro", "Objects\\icicle\\Particles");
    stoneDust = FactoryEffect("data\\particles\\Destroy1.pyro", "Objects\\_stone_dust\\Particles");
}

Level* Factory::CurrentLevel()
{
    return gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
}

void Factory::Attach(Handle<> screen)
{
    BuildingObject::Attach(screen);
    // Effects are added only to a GameScreen and skip null handles; Detach removes them under the
    // same rules.
    if (auto* target = dynamic_cast<GameScreen*>(screen.Get()))
        for (const Handle<ParticlesObject>* effect : {&iceBolt, &boltDust, &stoneDust})
            if (effect->Get() != nullptr)
                target->AddObject(*effect);
}

void Factory::Detach(Handle<> screen)
{
    BuildingObject::Detach(screen);
    if (auto* target = dynamic_cast<GameScreen*>(screen.Get()))
        for (const Handle<ParticlesObject>* effect : {&iceBolt, &boltDust, &stoneDust})
            if (effect->Get() != nullptr)
                target->RemoveObject(*effect);
}

bool Factory::IsIdle()
{
    return WorkTimer < 0.0f;
}

bool Factory::CollectRowWorks()
{
    // A missing row refuses the job without a log line.
    if (Info == nullptr)
        return false;
    // Without a collector the job would wait at 0 for good; without work time the worker would
    // stay inside and the factory would never be idle again.
    if (Info->collectPeople < 1)
    {
        NoteOnce(NoCollectors, "fewer than one collecting worker; the collect click is refused");
        return false;
    }
    if (Info->collectTime <= 0.0f)
    {
        NoteOnce(NoCollectTime, "no collect time; the collect click is refused");
        return false;
    }
    return true;
}

void Factory::NoteOnce(NotedFault fault, const char* what)
{
    // Each fault bit is logged once. With notedFaults at 1 and NoCollectTime (2), 1 & 2 is 0, so
    // the line is written and the mask becomes 3; a second call returns here.
    if ((notedFaults & fault) != 0)
        return;
    notedFaults |= fault;
    appLog("Balance row \"%s\": %s", rowKey, what);
}

void Factory::StartAction()
{
    // An ice target overrides every other action: the click goes to OnActivate.
    if (iceTarget)
    {
        OnActivate();
        return;
    }
    // Demolition, fire-fighting, rebuilding and repair are the building's own jobs.
    if (StartDemolitionOrFireJob(*this))
        return;
    if (broken)
    {
        if (CanRepair())
            StartRepair();
        return;
    }
    // A running collect job (WorkTimer at 0 or more) ignores further clicks.
    if (!IsIdle())
        return;
    // A row that cannot collect falls back to the building's plain activation.
    if (!CollectRowWorks())
    {
        OnActivate();
        return;
    }
    QueueCollectJob();
}

void Factory::QueueCollectJob()
{
    QueueCollectJobNamed("action", false);
}

void Factory::QueueCollectJobNamed(const char* workName, bool alwaysCarry)
{
    // speedScaled is cleared so the bonus rescales the new step from its own duration. WorkTimer 0
    // marks the factory busy as soon as the job is queued, before any worker arrives.
    speedScaled = false;
    ResetInfo();
    WorkTimer = 0.0f;
    LoadIcon = LoadClip("data\\images\\gui\\icons\\grab_load");
    Level* level = CurrentLevel();
    if (level != nullptr)
        level->PayCost(Info, 2, level->mainBuilding);
    // A copy of the row, or a default row when there is none, supplies the counts, profits and
    // time for the whole job.
    const ObjectInfo row = Info != nullptr ? *Info : ObjectInfo();
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    const Handle<> home = level != nullptr ? level->mainBuilding : Handle<>();
    const Handle<> none;
    Handle<GlobalTask> job = CreateGlobalTask();
    job->target = self;
    job->unitsNeeded = row.collectPeople;
    job->refund.ResetData();
    job->refund.foodProfit = row.collectFood;
    job->refund.woodProfit = row.collectWood;
    job->refund.stoneProfit = row.collectStone;
    job->refund.silverProfit = row.collectSilver;
    job->refund.waterProfit = row.collectWater;
    // Water factories end each sequence with a water run home unless alwaysCarry asks for a plain
    // carry.
    const bool well = PoolString::Equals(InfoKey, PoolString("waterfactory info")) ||
                      PoolString::Equals(InfoKey, PoolString("waterfactory2 info"));
    // Builds one approach and one sequence per collector; collectPeople 3 gives three of each.
    for (int32_t unit = 0; unit < row.collectPeople; ++unit)
    {
        job->approachTasks.Append(MakeTask2(none, self));
        Handle<Task> sequence = MakeTask1(none);
        Handle<Task> work = MakeNamedTask(none, PoolString(workName), row.collectTime);
        work->target = self;
        // Every collector's step reports: each finishing worker is paid.
        work->onStart.target = self;
        work->onStart.function = &Factory::CallOnCollectArrive;
        if (row.collectTime > 0.0f)
        {
            work->onProgress.target = self;
            work->onProgress.function = &Factory::CallApplyGenerationSpeed;
            work->onEnd.target = self;
            work->onEnd.function = &Factory::CallOnCollectDone;
        }
        sequence->subTasks.Append(work);
        // Each sequence works inside first and then returns to the main building.
        sequence->subTasks.Append(well && !alwaysCarry ? MakeWaterRunTask(none, home) : MakeCarryTask(none, home));
        job->workTasks.Append(sequence);
    }
    QueueGlobalTask(job);
}

Worker* Factory::WorkerOf(const Handle<>& task)
{
    // Null when the handle is not a Task or its unit is not a Worker.
    auto* step = dynamic_cast<Task*>(task.Get());
    return step != nullptr ? dynamic_cast<Worker*>(step->unit.Get()) : nullptr;
}

void Factory::OnCollectArrive(Handle<> task)
{
    Worker* worker = WorkerOf(task);
    if (worker == nullptr)
        return;
    if (worker->enterSound.Get() != nullptr)
        worker->enterSound->PlayAt(x, false);
    // The worker counts as inside until FinishCollect brings it out.
    worker->outside = false;
}

void Factory::ApplyGenerationSpeed(Handle<> task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    if (step == nullptr)
        return;
    // Scales the step once when the bonus rises above 1 and restores it once the bonus ends,
    // keeping the fraction done. With duration 10, elapsed 4 and m 2, the ratio is 0.4, the
    // duration becomes 5 and elapsed becomes 2. When the bonus ends, duration goes back to 10 and
    // elapsed to 4.
    const float m = Bonus::ResourcesGenerationSpeedMultiplier;
    if (m > 1.0f && !speedScaled)
    {
        speedScaled = true;
        savedDuration = step->duration;
        const float ratio = step->elapsed / step->duration;
        step->duration = step->duration / m;
        step->elapsed = step->duration * ratio;
    }
    else if (m <= 1.0f && speedScaled)
    {
        speedScaled = false;
        const float ratio = step->elapsed / step->duration;
        step->duration = savedDuration;
        step->elapsed = step->duration * ratio;
    }
    // WorkTimer becomes the fraction done, or -1 (idle) when the duration is not positive.
    WorkTimer = step->duration > 0.0f ? step->elapsed / step->duration : -1.0f;
    // nearEnd latches once 0.3 s or less remain; only FinishCollect clears it, and StepWorkBlend
    // fades out while it is set.
    if (!nearEnd && step->duration - step->elapsed <= 0.3f)
        nearEnd = true;
}

void Factory::OnCollectDone(Handle<> task)
{
    FinishCollect(task, true);
}

void Factory::FinishCollect(Handle<> task, bool bringOut)
{
    // Idle state is restored before the worker check, so a task without a worker still frees the
    // factory.
    WorkTimer = -1.0f;
    nearEnd = false;
    Worker* worker = WorkerOf(task);
    if (worker == nullptr)
        return;
    if (worker->leaveSound.Get() != nullptr)
        worker->leaveSound->PlayAt(x, false);
    if (bringOut)
        worker->outside = true;
    if (Info != nullptr)
        worker->ShowResourceGain(*Info, Handle<>::FromIndex(ownHandle), true);
    AddExperience("action_collect_resources");
}

void Factory::LaunchIceBolt()
{
    if (!iceTarget)
        return;
    // The bolt starts 768 above the centre and falls at the troll speed. The countdown is the fall
    // time less 0.5 s: at v 256 the fall takes 3 s and the dust starts after 2.5 s.
    const float v = MetadataNative::gMetadata.Objects.TrollSettings.Speed;
    // A bolt without speed would never land and keep the factory out of reach.
    if (v <= 0.0f)
    {
        NoteOnce(NoTrollSpeed, "the troll settings have no \"Speed\"; the ice bolt is not launched");
        iceTarget = false;
        return;
    }
    boltOffset = -768.0f;
    boltCountdown = 768.0f / v - 0.5f;
    RunParticles(iceBolt, true);
}

void Factory::UpdateIceBolt(float dt)
{
    const float v = MetadataNative::gMetadata.Objects.TrollSettings.Speed;
    const float cx = x + width * 0.5f;
    const float cy = y + height * 0.5f;
    // While the bolt falls it follows the centre plus its offset. Once the countdown runs out,
    // each further frame restarts both dusts and sets dustTimer back to 2.8.
    if (boltOffset < 0.0f && Runs(iceBolt))
    {
        iceBolt->offsetX = cx;
        iceBolt->offsetY = cy + boltOffset;
        boltOffset += v * dt;
        if (boltCountdown > 0.0f)
        {
            boltCountdown -= dt;
        }
        else
        {
            RunParticles(boltDust, true);
            RunParticles(stoneDust, true);
            dustTimer = 2.8f;
        }
    }
    // On landing the bolt stops and the dust gets a full 2.8 s.
    if (boltOffset >= 0.0f && Runs(iceBolt))
    {
        RunParticles(iceBolt, false);
        dustTimer = 2.8f;
    }
    // The building turns broken once less than 1 s of dust is left, about 1.8 s after landing.
    // When the timer runs out, both dusts stop and iceTarget is cleared, so clicks work normally
    // again.
    if (Runs(boltDust))
    {
        if (dustTimer < 1.0f)
            SetBroken(true);
        if (dustTimer > 0.0f)
        {
            dustTimer -= dt;
        }
        else
        {
            RunParticles(boltDust, false);
            RunParticles(stoneDust, false);
            iceTarget = false;
        }
    }
    // The map object's update has just copied the clickable flag into these.
    if (Runs(iceBolt) || Runs(boltDust))
        hittable = glowOnHover = false;
}

void Factory::Update(float dt)
{
    BuildingObject::Update(dt);
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    // Each effect is recentred on the building and ordered 2000 relative to it every frame, so it
    // moves with the factory.
    for (const Handle<ParticlesObject>* effect : {&iceBolt, &boltDust, &stoneDust})
    {
        if (effect->Get() == nullptr)
            continue;
        (*effect)->offsetX = x + width * 0.5f;
        (*effect)->offsetY = y + height * 0.5f;
        (*effect)->SetDrawOrderRelative(self, 2000.0f);
    }
    UpdateIceBolt(dt);
    // The boost sparkles run only while the bonus is above 1 and the factory is intact, complete
    // and idle; a burning or burnt factory leaves them as they are.
    if (!burning && !burnt)
        RunParticles(boostParticles, Bonus::ResourcesGenerationSpeedMultiplier > 1.0f && !broken &&
                                         buildProgress == 1.0f && IsIdle());
}

void Factory::StepWorkBlend(float dt, float rate)
{
    // With rate 2 and dt 0.1 the blend moves 0.2 per frame toward 1 while a worker is working, or
    // toward 0 otherwise, clamped to 0..1.
    const bool working = WorkTimer > 0.0f && !nearEnd;
    factoryProgress = std::clamp(working ? factoryProgress + rate * dt : factoryProgress - rate * dt, 0.0f, 1.0f);
}

bool Factory::DefaultBlend(const RenderQueue& queue)
{
    return queue.SelectedPreset() == nullptr;
}

Handle<Animation> Factory::LoadClip(const char* name, uint8_t mirror)
{
    ResourceTableRef<AnimationResource> found = GetAnimation(PoolString(name));
    return CreateAnimationFromResourceWithMode(found.Get(), mirror);
}

bool Factory::ShowsLastFrame(const Handle<Animation>& clip)
{
    if (clip.Get() == nullptr || clip->resource.Get() == nullptr)
        return false;
    // The last frame has index FrameCount minus 1.
    return clip->frame == clip->resource->FrameCount() - 1;
}

Color Factory::White(float alpha)
{
    // Alpha is clamped to 0..1 before scaling: 0.5 gives 127.5, stored as 127.
    return Color{255, 255, 255, uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)};
}

void Factory::DrawClip(RenderQueue& queue, const Handle<Animation>& clip, const Handle<Metadata::Clip>& record,
                       FloatPoint at, float alpha)
{
    if (clip.Get() == nullptr)
        return;
    IntPoint offset{};
    if (record.Get() != nullptr)
        offset = record->native->Animation.Offset;
    clip->Draw(queue, FloatPoint{at.x + float(offset.x), at.y + float(offset.y)}, White(alpha));
}

void Factory::PlayOnce(const char* name)
{
    if (ResourceTableRef<SoundResource> sound = GetSound(PoolString(name)))
        sound->PlayAt(x, false);
}

void Factory::StartLoop(const SoundRef& sound, ChannelRef& channel)
{
    // A stored channel blocks a second play; StopLoop stops its engine sound and empties it so the
    // loop can start again.
    if (channel.Get() == nullptr && sound.Get() != nullptr)
        channel = sound->PlayAt(x, true);
}

void Factory::StopLoop(ChannelRef& channel)
{
    if (channel.Get() == nullptr)
        return;
    if (channel->engineSound != nullptr)
        sndStop(channel->engineSound);
    channel = ChannelRef();
}

int32_t Factory::CallOnCollectArrive(__BaseClass__* target, Handle<> task)
{
    // A target that is not a Factory is ignored; the forwarder always returns 0.
    if (auto* factory = dynamic_cast<Factory*>(target))
        factory->OnCollectArrive(task);
    return 0;
}

int32_t Factory::CallApplyGenerationSpeed(__BaseClass__* target, Handle<> task)
{
    if (auto* factory = dynamic_cast<Factory*>(target))
        factory->ApplyGenerationSpeed(task);
    return 0;
}

int32_t Factory::CallOnCollectDone(__BaseClass__* target, Handle<> task)
{
    if (auto* factory = dynamic_cast<Factory*>(target))
        factory->OnCollectDone(task);
    return 0;
}
} // namespace Game

namespace Game
{
void Factory::BindKind(const char* infoKey, const char* row, ObjectEditor* prototype, const char* placement)
{
    InfoKey = PoolString(infoKey);
    // Only the pointer is kept, for the log lines NoteOnce writes.
    rowKey = row;
    Info = gGame != nullptr ? gGame->objects.FindRow(row) : nullptr;
    editorRecord = prototype;
    placementRecord = GetGameObjectEditor(PoolString(placement));
    if (placementRecord != nullptr)
        placementRecord->prototype = prototype;
}

void Factory::AnnounceBuilt(const char* infoKey, const char* experience, int32_t buildGoal, const char* sound)
{
    InfoKey = PoolString(infoKey);
    AddExperience(experience);
    // A negative goal number skips the goal credit.
    if (buildGoal >= 0)
        CreditLevelGoal(buildGoal, 1, Handle<>::FromIndex(ownHandle));
    PlayHere(sound);
}

void Factory::AnnounceDemolished(const char* experience, bool counts)
{
    AddExperience(experience);
    // Only a counting demolition with a GoalItem in goalLink adds one to that goal.
    if (!counts)
        return;
    if (auto* item = dynamic_cast<GoalItem*>(goalLink.Get()))
        item->AddProgressFrom(1, Handle<>::FromIndex(ownHandle));
}

void Factory::DrawFireEffects(RenderQueue& queue)
{
    // A fireproof building draws neither fire nor smoke.
    if (fireproof)
        return;
    for (const Handle<ParticlesObject>* effect : {&burnParticles, &smokeParticles})
        if (effect->Get() != nullptr)
            (*effect)->DrawParticles(queue);
}
} // namespace Game

#pragma once

#include "core/Color.h"
#include "core/Handle.h"
#include "game/buildings/BuildingObject.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
namespace Metadata
{
class Clip;
}
class Level;
class ParticlesObject;
class Worker;

// Base of the production buildings. Production is the collect job: a click on a finished, idle
// factory pays the row's collect set and sends workers to work inside it; each finishing worker
// brings the row's profit. It also takes the troll's ice bolt and sparkles while the
// generation-speed bonus lasts.
class Factory : public BuildingObject
{
public:
    Factory();
    ~Factory() override;

    // The constructor body.
    void Init();

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    // Ice target, demolition, watering, rebuild, repair, then the collect job when idle.
    void StartAction() override;
    // Idle while its work timer is below 0.
    bool IsIdle() override;

    virtual void QueueCollectJob();
    // The three callbacks of every collecting worker's "action" step.
    virtual void OnCollectArrive(Handle<> task);
    virtual void ApplyGenerationSpeed(Handle<> task);
    virtual void OnCollectDone(Handle<> task);

    // The troll's ice blast: nothing unless the ice target flag is set.
    void LaunchIceBolt();

    // Forwarders for stored callbacks: each hands the operation a counted copy of the task.
    static int32_t CallOnCollectArrive(__BaseClass__* target, Handle<> task);
    static int32_t CallApplyGenerationSpeed(__BaseClass__* target, Handle<> task);
    static int32_t CallOnCollectDone(__BaseClass__* target, Handle<> task);

    // Set once the running collect work has 0.3 s or less left.
    bool nearEnd = false;
    SoundRef sound1;
    ChannelRef channel1;
    SoundRef sound2;
    ChannelRef channel2;
    Handle<ParticlesObject> iceBolt;
    Handle<ParticlesObject> boltDust;
    // Vertical offset of the falling bolt from the centre; negative while it falls.
    float boltOffset = 0.0f;
    float dustTimer = 0.0f;
    float boltCountdown = 0.0f;
    // Set by the troll; cleared when the bolt's dust has ended.
    bool iceTarget = false;
    Handle<ParticlesObject> stoneDust;
    // The running collect step's own duration while the generation bonus shortens it.
    float savedDuration = 0.0f;
    bool speedScaled = false;
    // The balance row's key, for the notes on rows that cannot work.
    const char* rowKey = "";
    // The faults of the data already noted in the log (NotedFault bits).
    uint8_t notedFaults = 0;

protected:
    // Info key, balance row, prototype and placement record (which points to the prototype).
    void BindKind(const char* infoKey, const char* row, ObjectEditor* prototype, const char* placement);
    // What a kind adds after the base's OnBuilt: the info key again (dropping a "broken " prefix),
    // experience, one on the build goal from the building, the finish sound kept for pausing.
    void AnnounceBuilt(const char* infoKey, const char* experience, int32_t buildGoal, const char* sound);
    // After the base's OnDemolished: experience, and one on the kept "destroy" goal when it counts.
    void AnnounceDemolished(const char* experience, bool counts);
    // The fire and smoke of a burnable building, drawn last.
    void DrawFireEffects(RenderQueue& queue);

    // The collect job with the work step's name; the return is "carry" when asked, else by the
    // info key.
    void QueueCollectJobNamed(const char* workName, bool alwaysCarry);
    // The payout of a finishing worker: progress idle, the worker's way out, its profit and
    // experience. The worker is told to come out only when asked.
    void FinishCollect(Handle<> task, bool bringOut);
    // Whether the row can run a collect job; a row that cannot is noted once.
    bool CollectRowWorks();
    // The faults of the data noted in the log, one line each per building.
    enum NotedFault : uint8_t
    {
        NoCollectors = 1,
        NoCollectTime = 2,
        NoTrollSpeed = 4,
        UntimedClip = 8
    };
    // Writes a line naming the balance row, once per fault.
    void NoteOnce(NotedFault fault, const char* what);

    // Rises by rate x dt while a worker works and the end is not near, else falls; 0..1.
    void StepWorkBlend(float dt, float rate);
    // The render queue draws with its default state.
    static bool DefaultBlend(const RenderQueue& queue);
    // The animation of the name, or one that draws nothing when the table has none.
    static Handle<Animation> LoadClip(const char* name, uint8_t mirror = 0);
    // The animation's current frame is its last.
    static bool ShowsLastFrame(const Handle<Animation>& clip);
    // Draws a clip at the point plus the record's offset.
    static void DrawClip(RenderQueue& queue, const Handle<Animation>& clip, const Handle<Metadata::Clip>& record,
                         FloatPoint at, float alpha);
    static Color White(float alpha);
    static Level* CurrentLevel();
    // The sound once at the building's position.
    void PlayOnce(const char* name);
    // A looped sound keeps its channel: it starts only when none is stored, and stopping drops it.
    void StartLoop(const SoundRef& sound, ChannelRef& channel);
    static void StopLoop(ChannelRef& channel);
    // The task's unit when it is a worker.
    static Worker* WorkerOf(const Handle<>& task);

private:
    void UpdateIceBolt(float dt);
};
} // namespace Game

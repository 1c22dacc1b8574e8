#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"
#include "game/level/ObjectJob.h"
#include "game/presentation/SoundResource.h"
#include "game/types/Editor.h"
#include "core/Matrix.h"

#include <cstdint>

namespace Game
{
namespace Metadata
{
class BuildingFields;
}
class Animation;
class ParticlesObject;

// Base of the player's buildings: the construction, repair, demolition and fire-fighting jobs,
// the broken, burning, burnt and frozen states, the link to the build place, and the look that
// rises out of its site.
class BuildingObject : public MapObject
{
public:
    BuildingObject();
    ~BuildingObject() override;

    // The constructor body.
    void Init();

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    // The click: demolition in demolition mode, watering a fire, the repair of a broken building.
    void StartAction() override;
    // Cancels an ordered job; a construction cancelled before any work frees its place.
    void FinishAction() override;

    // Creates the building's effects and resets its work state; subclasses call it once from
    // their constructor body after setting their info key and fireproof flag.
    virtual void PrepareEffects(ObjectEditor* prototype, GameObjectEditor* placement);
    // Construction or repair completed.
    virtual void OnBuilt();
    // Demolition completed.
    virtual void OnDemolished();
    virtual bool CanRepair();
    // True when no work runs on the building.
    virtual bool IsIdle();
    // The elapsed fraction of the generation period (houses and the main building).
    virtual float GetGenerationProgress();

    // A key that already says "broken" fixes the state; a burnt building takes the prefix too.
    void SetBroken(bool flag);
    // A burning or burnt building counts as broken, and is marked so by the asking.
    bool IsBroken();
    bool IsFrozen() const;
    // Switches the fire on or off; nothing on a fireproof building or when already so.
    void SetBurning(bool on);

    // The four jobs: paid, queued with the worker queue, refunded when cancelled.
    void StartBuild();
    void StartRepair();
    void StartDemolish();
    // Refused (the refusal display, nothing paid) when no worker's pour can time it.
    void StartWatering();

    // Job callbacks; each receives the work Task.
    void OnBuildProgress(Handle<> task);
    void OnBuildDone(Handle<> task);
    void OnRepairProgress(Handle<> task);
    void OnRepairDone(Handle<> task);
    void OnDemolishArrive(Handle<> task);
    void OnDemolishProgress(Handle<> task);
    void OnDemolishDone(Handle<> task);
    void OnWaterArrive(Handle<> task);
    void OnWaterProgress(Handle<> task);
    void OnWaterDone(Handle<> task);

    // One step of a job's per-unit sequence.
    enum class StepKind : uint8_t
    {
        Build,
        Demolish,
        Action,
        WaterPour,
        CarryHome,
        WaterRunTo,
        WaterRunHome,
        WalkHome
    };
    struct JobStep
    {
        StepKind kind;
        float duration;
    };
    // The common job: info reset, work timer 0, the row's cost set paid with its texts at the main
    // building, a GlobalTask refunding that set, the set's unit count each with the approach and the
    // steps (the callbacks on the first unit's work step only), queued unless already queued.
    // A row of none orders nothing.
    void OrderJob(const ObjectInfo* row, int32_t set, const JobStep* steps, int32_t stepCount, int32_t workStep,
                  const Callback& arrive, const Callback& progress, const Callback& done);
    // The Task's elapsed share of its duration; -1 without a positive duration.
    static float TaskProgress(const Handle<>& task);
    // One play of the main building's first worker's "water_pour"; below 0 when there is none.
    static float WaterPourTime();

    // The completion burst at the placement (and place) position above the anchor, and its sound.
    void PlayUpgradeBurst();
    // The upgrade job's stroke: the Task's unit has just reached frame 3 of its animation.
    static bool HammerStruck(const Handle<>& task);
    // The upgrade job of houses and the main building. Arrival: upgrading, the pulse at rest, the
    // small dust over the place (the building without one) drawn just above it, started. Each step:
    // the work timer follows the Task and a stroke restarts the pulse. The end: timer -1, not
    // upgrading, the dust stopped.
    void ArriveToUpgrade(bool& upgrading, float& hammerTime, const Handle<ParticlesObject>& dust);
    void FollowUpgradeStep(const Handle<>& task, float& hammerTime);
    void EndUpgrade(bool& upgrading, const Handle<ParticlesObject>& dust);
    // An upgrade row with some build cost that the level's counters cover.
    static bool CanAffordRow(const ObjectInfo* row);

    // Where workers appear and go in: the placement, the place's and the first enter point.
    FloatPoint GetEntrancePoint() const;

    // The overlays drawn after the look: snow and moss; then the ice.
    void DrawDecorations(RenderQueue& queue);
    void DrawIce(RenderQueue& queue);

    // The placement record the building copied on attach, none while detached.
    GameObjectEditor editorCopy;
    Handle<Metadata::BuildingFields> look;
    // The build place the building stands on; none for a building placed directly.
    Handle<> place;
    PoolArray<Handle<>> buildDust;
    Handle<ParticlesObject> upgradeBurst;
    SoundRef upgradeSound;
    // Must be repaired before it works.
    bool broken = false;
    // A demolition job has been ordered and not yet finished.
    bool demolishing = false;
    // The kind within the class (house kinds 0-5).
    int32_t kind = 0;
    // How far the building stands; 1.0 complete.
    float buildProgress = 0.0f;
    float factoryProgress = 0.0f;
    float hoverFade = 0.0f;
    // Seconds into the current generation period of houses and the main building.
    float generationTime = 0.0f;
    Handle<> progressBar;
    // Fades in slowly once complete; snow settles with it.
    float builtFade = 0.0f;
    Handle<Animation> snowBrokenImage;
    // Set by subclasses: the snow that settles on the finished building, and its moss.
    Handle<Animation> snowImage;
    Handle<Animation> mossImage;
    // Set and cleared by the blizzard.
    bool frozen = false;
    Handle<Animation> iceImage;
    float ice = 0.0f;
    Handle<ParticlesObject> meltWater1;
    Handle<ParticlesObject> meltWater2;
    Handle<ParticlesObject> meltWater3;
    Handle<> meltingIcon;
    // Told with the building when its construction completes.
    Callback onBuilt;
    float clock = 0.0f;
    bool fireproof = true;
    Handle<ParticlesObject> burnParticles;
    Handle<ParticlesObject> smokeParticles;
    // The building is on fire; burnt until it has been rebuilt.
    bool burning = false;
    float fireLevel = 0.0f;
    Handle<Animation> fireImage;
    // Seconds of heat gathered from nearby fires.
    float heat = 0.0f;
    float coolDown = 2.0f;
    float coolDownTime = 2.0f;
    float lastHeat = -1.0f;
    float smokeTime = 0.0f;
    float smokeFading = 0.0f;
    bool burnt = false;
    float fireSpan = 4.0f;
    int32_t buildSpots = 1;
    Handle<ParticlesObject> boostParticles;
    // Raises dust and breaks in earthquakes.
    bool shakes = false;
    bool goalCreditPending = false;
    Handle<> goalItem;
    bool hutFlag = false;
    // The level's placement record, kept while the building works on its copy.
    GameObjectEditor* rememberedPlacement = nullptr;

protected:
    // Heat into smoke, smoulder and fire.
    void UpdateFire(float dt);
    void UpdateIce(float dt);
    void UpdateBuildDust(const Handle<GameObject>& self);
    // The four burnable rows and their fire rows; other rows stay.
    void SwitchFireRow(bool on);
    // The channel joins the ambient sound manager's list, so pausing reaches it.
    static void KeepChannel(const ChannelRef& channel);
    void PlayHere(const char* name);
    // The placement record of the place, or null without one.
    GameObjectEditor* PlacePlacement() const;
    // The placement record's position plus the place's.
    FloatPoint PlacementPosition() const;
    // Snow or moss on the place's record or the building's own.
    bool OnSnow() const;
    bool OnMoss() const;
    FloatPoint AnchorPoint() const;
};
// While it lives, the queue draws scaled by the upgrade pulse about the building's centre, on top of
// the transform it had; the transform is put back at its end. Nothing while not upgrading.
class PulseScope
{
public:
    PulseScope(const GameObject& building, RenderQueue& queue, bool upgrading, float hammerTime);
    ~PulseScope();
    PulseScope(const PulseScope&) = delete;
    PulseScope& operator=(const PulseScope&) = delete;

private:
    RenderQueue& queue;
    Transform2D saved;
    bool active;
};
} // namespace Game

// A second counted handle when the object is of the class, else the empty handle.
Handle<Game::BuildingObject> CastToBuildingObject(int32_t slot, __BaseClass__* object);

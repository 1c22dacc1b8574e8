#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/buildings/BuildingObject.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class InfoIcon;
class ObjectEditor;
namespace Metadata
{
class Base;
}

// The village's centre: the workers' home and the pool the job queue picks from, the door sounds,
// the steady income, the flag, the worker counter and the running feet.
class MainBuilding : public BuildingObject
{
public:
    MainBuilding(ObjectEditor* editorRecord, GameObjectEditor* placement);
    ~MainBuilding() override;

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;
    float GetGenerationProgress() override;

    // A worker comes out or goes in: one door sound for a run of the same direction.
    void OnWorkerLeave();
    void OnWorkerEnter();
    // Stops the looped sound at once and drops its channel.
    void ReleaseSound();

    // The upgrade cycle: a row per level up to the level's cap, a new worker per upgrade.
    void SelectUpgradeRow();
    bool CanUpgrade();
    void UpdateUpgradeIcon(bool show);
    void OnUpgradeArrive(Handle<> task);
    void OnUpgradeProgress(Handle<> task);
    void OnUpgradeDone(Handle<> task);

    Handle<Metadata::Base> baseMeta;
    Handle<Animation> flagAnimation;
    Handle<InfoIcon> upgradeIcon;
    Handle<InfoIcon> upgradeGrayIcon;
    Handle<> workersCounter;
    // The workers the building houses, in order of creation.
    PoolArray<Handle<>> workers;
    SoundRef leaveSound;
    SoundRef enterSound;
    SoundRef runSound;
    // The playing loop of the running feet; empty while silent.
    ChannelRef runChannel;
    Handle<ParticlesObject> smallDust;
    bool lastDoorWasLeave = false;
    int32_t level = 1;
    float hammerTime = 99.0f;
    // A repeated door event of the same direction stays silent while this runs.
    float doorCooldown = 0.0f;
    bool upgrading = false;

protected:
    // A new worker at the entrance less its anchor, on the level screen and in the list.
    void AddWorker();
    void UpdateIncome(float dt);
    void UpdateRunningFeet();
    // A row whose period is not positive was reported once.
    bool periodLogged = false;
};
} // namespace Game

Handle<Game::MainBuilding> CreateMainBuilding(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);

#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"
#include "game/metadata/views/SettingsViews.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
class BoatWave;
class ParticlesObject;
class Spline;

// The ship the villagers build on a slipway (stages 0 to 2), which then slides down its launch
// path by itself (3), is loaded while it rocks on the water (4 to 6), takes its crew aboard (7)
// and sails away along its sail path (8). The units standing on it are drawn moved with it.
class Ship : public MapObject
{
public:
    explicit Ship(GameObjectEditor* placement);

    // The constructor body.
    void Init(GameObjectEditor* placement);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    // The job of the current stage; none at stage 3 and past 7.
    void StartAction() override;

    // The first unit's work callbacks.
    void OnWorkStart(Handle<> task);
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    // The prototype's work points become the set's, each taken.
    void InstallWorkPoints(int32_t set);
    // Gives back the ship's hold on the level's input, if the crew's job took one.
    void GiveInputBack();

    Handle<Metadata::Ship> metadata;
    Handle<BoatWave> boatWave;
    // Index = stage.
    PoolArray<Handle<>> stageImages;
    Handle<ParticlesObject> dust0;
    Handle<ParticlesObject> dust1;
    // The point on the launch or sail path the ship's centre follows.
    FloatPoint shipPosition{0.0f, 0.0f};
    int32_t stage = 0;
    // The running job's progress; 0 between jobs.
    float stageProgress = 0.0f;
    float bobPhase = 0.0f;
    // Along the launch path (stage 3) or the sail path (stage 8).
    float travelled = 0.0f;
    bool decor = false;
    int32_t decorImage = 0;
    float launchRamp = 0.0f;
    float sailRamp = 0.0f;
    float launchSpeed = 0.0f;
    float sailSpeed = 0.0f;
    FloatPoint bobOffset{0.0f, 0.0f};
    Handle<Spline> launchPath;
    Handle<Spline> sailPath;
    // Read by the units' drawing: the rocking of those on board from stage 5 on, and, once the
    // ship sails, how far it has gone from the sail path's start.
    FloatPoint crewBob{0.0f, 0.0f};
    bool sailing = false;
    FloatPoint crewOffset{0.0f, 0.0f};
    Handle<ParticlesObject> launchEffect1;
    Handle<ParticlesObject> launchEffect2;
    // Slipway, loading and crew points.
    PoolArray<PoolArray<WorkPoint>> workPointSets;
    // The slipway points wait for the first update.
    bool slipwayPointsPending = false;
    // Level 21: the fire dragged along behind the ship.
    Handle<> fireCompanion;
    // Set once a path has given the ship a position; until then it is not drawn.
    bool placed = false;
    // Set when the crew's job starts: only a voyage with the crew aboard counts.
    bool crewAboard = false;
};
} // namespace Game

Handle<Game::Ship> CreateShip(Game::GameObjectEditor* placement);

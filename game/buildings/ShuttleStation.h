#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/ambience/BoatWave.h"
#include "game/level/MapObject.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace MetadataNative
{
class FerrySettings;
}

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A ferry over water on two level splines: repaired once, it then carries one booked unit at a
// time; the booking holds both crossings until the passenger steps off after its second ride.
class ShuttleStation : public MapObject
{
public:
    ShuttleStation(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    // Books the unit as the ferry's passenger and reserves both splines for it; false, changing
    // nothing, while another is booked.
    bool TakePassenger(Handle<> unit);
    // Releases the booking and opens both crossings again.
    void ResetFerry();
    // Whether the level spline of the index is one of the station's crossings.
    bool UsesSpline(int32_t index) const;

    void OnWorkersArrived(Handle<> task);
    void OnRepairProgress(Handle<> task);
    void OnRepaired(Handle<> task);

    Handle<Animation> brokenImage;
    Handle<Animation> stationImage;
    Handle<Animation> boatImage;
    Handle<BoatWave> wave;
    // The unit booked for the ferry; none while free.
    Handle<> passenger;
    Handle<ParticlesObject> dust1;
    Handle<ParticlesObject> dust2;
    Handle<ParticlesObject> dust3;
    FloatPoint boat{};
    // The crossings run the other way round (variants -1 and -2).
    bool reversed = false;
    // 0.0 until its repair starts, 1.0 repaired.
    float repaired = 0.0f;
    // The passenger rides a crossing now.
    bool onboard = false;
    // None for variants without ferry settings.
    const MetadataNative::FerrySettings* ferrySettings = nullptr;
    // Crossings begun by the current passenger.
    int32_t trips = 0;
    PoolString forwardSplineName;
    PoolString backSplineName;
    SoundRef sound;
    // The ferry sound playing for the current boarding.
    ChannelRef channel;

private:
    void SetSplinesEnabled(bool on);
    void SetSplineOwners(int32_t owner);
    int32_t SplineIndex(const PoolString& name) const;
};
} // namespace Game

Handle<Game::ShuttleStation> CreateShuttleStation(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);

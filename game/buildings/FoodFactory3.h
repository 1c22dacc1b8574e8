#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/buildings/Factory.h"

#include <cstdint>

namespace Game
{
namespace Metadata
{
class GardenFarm;
}

// The garden: a food factory planted with stalks of grass, those marked cut being cut down in the
// last 40% of a collect and growing back after it.
class FoodFactory3 : public Factory
{
public:
    FoodFactory3();

    // The constructor body.
    void Init();

    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void OnBuilt() override;
    void OnDemolished() override;
    void OnCollectArrive(Handle<> task) override;

    // One stalk per "Garden" entry of the record, at the garden's position plus the entry's.
    void PlantGrass();

    Handle<Animation> idleClip;
    Handle<Animation> workPauseClip;
    Handle<Animation> workClip;
    Handle<Animation> workClip2;
    Handle<Metadata::GardenFarm> view;
    PoolArray<Handle<>> grass;
    Handle<Animation> patchUnder;
    Handle<Animation> patchOver;
    // Seconds of the work clip, then of the pause clips, before the second work clip.
    float workTime = 1.5f;
    float pauseTime = 1.5f;

private:
    bool NeedsReplanting() const;
    FloatPoint PatchPosition() const;
};
} // namespace Game

Handle<Game::FoodFactory3> CreateFoodFactory3();

#pragma once

#include "core/Handle.h"
#include "game/buildings/Factory.h"

#include <cstdint>

namespace Game
{
namespace Metadata
{
class Farm;
}

// The farm: a food factory that can burn, with an idle clip and a work clip that loops through a
// pause clip while a worker collects.
class FoodFactory : public Factory
{
public:
    explicit FoodFactory(uint8_t burning);

    // The constructor body.
    void Init(uint8_t burning);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void OnBuilt() override;
    void OnDemolished() override;

    Handle<Animation> idleClip;
    Handle<Animation> workClip;
    Handle<Animation> workPauseClip;
    Handle<Metadata::Farm> view;
};

} // namespace Game

Handle<Game::FoodFactory> CreateFoodFactory(uint8_t burning);

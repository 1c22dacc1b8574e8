#pragma once

#include "core/Handle.h"
#include "game/buildings/Factory.h"

#include <cstdint>

namespace Game
{
namespace Metadata
{
class WaterFactory2;
}

// The improved well: a roller with a worker figure drawn at it; one play of the figure lasts one
// collect.
class WaterFactory2 : public Factory
{
public:
    WaterFactory2();

    // The constructor body.
    void Init();

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // The base's effects, then the small selection ring again.
    void PrepareEffects(ObjectEditor* prototype, GameObjectEditor* placement) override;
    void OnCollectArrive(Handle<> task) override;

    Handle<Animation> workerClip;
    Handle<Animation> rollerClip;
    Handle<Animation> pauseClip;
    Handle<Animation> idleClip;
    Handle<Animation> patch;
    Handle<Metadata::WaterFactory2> view;
};
} // namespace Game

Handle<Game::WaterFactory2> CreateWaterFactory2();

#pragma once

#include "core/Handle.h"
#include "game/buildings/Factory.h"

#include <cstdint>

namespace Game
{
namespace Metadata
{
class WaterFactory;
}

// The well: its spring runs while the well is idle and spurts in random bursts and pauses while a
// worker draws water. Wells neither burn nor take part in demolition mode.
class WaterFactory : public Factory
{
public:
    WaterFactory();

    // The constructor body.
    void Init();

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    Handle<Animation> workClip;
    Handle<Animation> workPauseClip;
    // Over "WaterFactory_skin" on levels 11 to 20, else over "WaterFactory".
    Handle<Metadata::WaterFactory> view;
    Handle<ParticlesObject> spring;
    float spurtTime = 0.0f;
    float pauseTime = 0.0f;
    float clock = 0.0f;
    bool firstUpdate = true;

    // The spring follows the well and spurts while the worker's clip steps (the update's part).
    void UpdateSpring(float dt);
};
} // namespace Game

Handle<Game::WaterFactory> CreateWaterFactory();

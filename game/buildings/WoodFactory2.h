#pragma once

#include "core/Handle.h"
#include "game/buildings/Factory.h"

#include <cstdint>

namespace Game
{
namespace Metadata
{
class Sawmill;
}

// The improved sawmill: a circular saw whose worker, saw and logs show while a worker is inside,
// cross-fading with their still images; its saw loops from a worker's arrival to the work's end.
class WoodFactory2 : public Factory
{
public:
    WoodFactory2();

    // The constructor body.
    void Init();

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void OnBuilt() override;
    void OnDemolished() override;
    void OnCollectArrive(Handle<> task) override;
    void OnCollectDone(Handle<> task) override;

    Handle<Animation> workerClip;
    Handle<Animation> sawClip;
    Handle<Animation> woodClip;
    Handle<Animation> sawStatic;
    Handle<Animation> rollStatic;
    Handle<Animation> fence;
    Handle<Metadata::Sawmill> view;
    SoundRef sawSound;
    // The running "saw_circular" loop; none while silent.
    ChannelRef sawChannel;
};
} // namespace Game

Handle<Game::WoodFactory2> CreateWoodFactory2();

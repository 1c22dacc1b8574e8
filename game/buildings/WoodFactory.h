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

// The sawmill: a wood factory that can burn; while its work look is fully shown the saw loops and
// the chimney puffs every 2 s.
class WoodFactory : public Factory
{
public:
    explicit WoodFactory(uint8_t burning);

    // The constructor body.
    void Init(uint8_t burning);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void OnBuilt() override;
    void OnDemolished() override;

    Handle<Animation> idleClip;
    Handle<Animation> workClip;
    Handle<Metadata::Sawmill> view;
    Handle<ParticlesObject> smoke;
    float smokeTimer = 0.0f;
    SoundRef sawSound;
    // The running "saw" loop; none while silent.
    ChannelRef sawChannel;
};
} // namespace Game

Handle<Game::WoodFactory> CreateWoodFactory(uint8_t burning);

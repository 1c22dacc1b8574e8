#pragma once

#include "core/Handle.h"
#include "game/buildings/Factory.h"

#include <cstdint>

namespace Game
{
namespace Metadata
{
class ImprovedStoneFactory;
}

// The stone pit: its worker hacks stone with a pick outside the building, in sight, and always
// carries it home.
class StoneFactory : public Factory
{
public:
    StoneFactory();

    // The constructor body.
    void Init();

    void Draw(RenderQueue& queue) override;
    void OnBuilt() override;
    void OnDemolished() override;
    void QueueCollectJob() override;
    void OnCollectArrive(Handle<> task) override;
    void OnCollectDone(Handle<> task) override;

    Handle<Animation> rock;
    Handle<Animation> fence;
    // The stored records are crossed: the pit reads the improved pit's record.
    Handle<Metadata::ImprovedStoneFactory> view;
};
} // namespace Game

Handle<Game::StoneFactory> CreateStoneFactory();

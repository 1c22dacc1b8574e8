#pragma once

#include "core/Handle.h"
#include "game/buildings/Factory.h"

#include <cstdint>

namespace Game
{
namespace Metadata
{
class StoneFactory;
}

// The improved stone pit, a mine: its worker goes inside while the elevator goes down, and the
// elevator comes back up timed to end with the work.
class StoneFactory2 : public Factory
{
public:
    StoneFactory2();

    // The constructor body.
    void Init();

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void OnBuilt() override;
    void OnDemolished() override;
    void OnCollectArrive(Handle<> task) override;
    void ApplyGenerationSpeed(Handle<> task) override;

    Handle<Animation> upClip;
    Handle<Animation> downClip;
    Handle<Animation> elevator;
    // The elevator clip playing once; none at rest.
    Handle<Animation> elevatorClip;
    // The stored records are crossed: the mine reads the pit's record.
    Handle<Metadata::StoneFactory> view;
};
} // namespace Game

Handle<Game::StoneFactory2> CreateStoneFactory2();

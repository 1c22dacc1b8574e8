#pragma once

#include "core/Handle.h"
#include "game/buildings/BuildingObject.h"

#include <cstdint>

namespace Game
{
class Druid;
namespace Metadata
{
class DruidHut;
}

// The home of one druid: listed with the level, with its druid, once it stands complete and intact.
class DruidHut : public BuildingObject
{
public:
    DruidHut();

    // The constructor body.
    void Init();

    void Attach(Handle<> screen) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;
    void OnBuilt() override;
    void OnDemolished() override;

    // The hut's druid; none until the hut stands complete and intact.
    Handle<> druid;
    Handle<Metadata::DruidHut> hutMeta;

private:
    // Into the level's hut list once, and one druid at the point (less its anchor when asked) for
    // a hut that has none: a hut repaired after a break keeps its first druid.
    void Settle(FloatPoint at, bool lessAnchor);
};
} // namespace Game

Handle<Game::DruidHut> CreateDruidHut();
// The hut's druid, its home the hut.
Handle<Game::Druid> CreateHutDruid(const Handle<>& hut);

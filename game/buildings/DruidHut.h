#pragma once

#include "core/Handle.h"
#include "game/buildings/BuildingObject.h"

#include <cstdint>

namespace Game
{
// The druids' hut.
class DruidHut : public BuildingObject
{
public:
    DruidHut();

    // The constructor body.
    void Init();

    // The hut's druid; none until the hut stands complete and intact.
    Handle<> druid;
    Handle<> handle2;
};
} // namespace Game

Handle<Game::DruidHut> CreateDruidHut();

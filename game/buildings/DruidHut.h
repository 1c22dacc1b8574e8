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

    Handle<> handle1;
    Handle<> handle2;
};
} // namespace Game

Handle<Game::DruidHut> CreateDruidHut();

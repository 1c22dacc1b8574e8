#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/buildings/BuildingObject.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// A house: kind 0 for house1 to 5 for house6.
class House : public BuildingObject
{
public:
    House(int32_t kind, uint8_t burning);

    // The constructor body.
    void Init(int32_t kind, uint8_t burning);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    PoolArray<Handle<>> list;
    Handle<> handle4;
    Handle<> handle5;
    SoundRef sound;
    // Upgrade level, 1 at construction.
    int32_t level = 1;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
    // An upgrade job is being worked.
    bool upgrading = false;
};
} // namespace Game

Handle<Game::House> CreateHouse(int32_t kind, uint8_t burning);

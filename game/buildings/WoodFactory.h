#pragma once

#include "core/Handle.h"
#include "game/buildings/Factory.h"

#include <cstdint>

namespace Game
{
// A production building that may start burning.
class WoodFactory : public Factory
{
public:
    explicit WoodFactory(uint8_t burning);

    // The constructor body.
    void Init(uint8_t burning);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
};
} // namespace Game

Handle<Game::WoodFactory> CreateWoodFactory(uint8_t burning);

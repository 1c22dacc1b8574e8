#pragma once

#include "core/Handle.h"
#include "game/buildings/FoodSource.h"

#include <cstdint>

namespace Game
{
// A mushroom patch: starts full.
class Mushrooms : public FoodSource
{
public:
    Mushrooms();

    // The constructor body.
    void Init();
};
} // namespace Game

Handle<Game::Mushrooms> CreateMushrooms();

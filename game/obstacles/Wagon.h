#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

namespace Game
{
// A wagon.
class Wagon : public PartialStructure
{
public:
    Wagon();

    // The constructor body.
    void Init();

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
};
} // namespace Game

Handle<Game::Wagon> CreateWagon();

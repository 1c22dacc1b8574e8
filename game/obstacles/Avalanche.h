#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

namespace Game
{
// An avalanche.
class Avalanche : public PartialStructure
{
public:
    Avalanche();

    // The constructor body.
    void Init();

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;

    int32_t value = 0;
    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
};
} // namespace Game

Handle<Game::Avalanche> CreateAvalanche();

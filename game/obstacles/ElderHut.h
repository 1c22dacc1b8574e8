#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

namespace Game
{
// The elder's hut.
class ElderHut : public PartialStructure
{
public:
    ElderHut();

    // The constructor body.
    void Init();

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
};
} // namespace Game

Handle<Game::ElderHut> CreateElderHut();

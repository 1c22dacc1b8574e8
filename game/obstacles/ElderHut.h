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
};
} // namespace Game

Handle<Game::ElderHut> CreateElderHut();

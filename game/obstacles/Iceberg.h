#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

namespace Game
{
// An iceberg.
class Iceberg : public PartialStructure
{
public:
    Iceberg();

    // The constructor body.
    void Init();

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;

    Handle<> handle;
    int32_t value = 0;
};
} // namespace Game

Handle<Game::Iceberg> CreateIceberg();

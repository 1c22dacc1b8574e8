#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

namespace Game
{
// One part (1 to 4) of a statue.
class Statue_18lvl : public PartialStructure
{
public:
    explicit Statue_18lvl(int32_t part);

    // The constructor body.
    void Init(int32_t part);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;

    int32_t value1 = 0;
    int32_t value2 = 0;
};
} // namespace Game

Handle<Game::Statue_18lvl> CreateStatue_18lvl(int32_t part);

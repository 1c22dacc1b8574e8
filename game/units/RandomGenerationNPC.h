#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// A character of a random look.
class RandomGenerationNPC : public MapObject
{
public:
    explicit RandomGenerationNPC(int32_t variant);

    // The constructor body.
    void Init(int32_t variant);

    Handle<> handle;
    // Cleared once the spot has been searched.
    bool active = true;
};
} // namespace Game

Handle<Game::RandomGenerationNPC> CreateRandomGenerationNPC(int32_t variant);

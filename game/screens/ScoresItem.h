#pragma once

#include "core/Handle.h"
#include "core/PoolWString.h"

#include <cstdint>

namespace Game
{
// One row of the score table; an unfilled row shows "Empty".
class ScoresItem : public __BaseClass__
{
public:
    ScoresItem();

    int32_t score = 0;
    PoolWString name;
};
} // namespace Game

Handle<Game::ScoresItem> CreateScoresItem();

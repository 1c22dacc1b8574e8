#pragma once

#include "core/Handle.h"
#include "core/PoolWString.h"

#include <cstdint>

namespace Game
{
// One entry of the score table: a name and its score.
class ScoresItem : public __BaseClass__
{
public:
    ScoresItem() = default;

    int32_t Score = 0;
    PoolWString Name;
};
} // namespace Game

Handle<Game::ScoresItem> CreateScoresItem();

/*
 * Builds a player's fresh progress for one time mode: the constructor runs Init, which zeroes the
 * experience and the selected level, appends kLevelCount level records, opens the first one and
 * sizes both comic arrays.
 */
#include "game/screens/PlayerStats.h"

namespace
{
void SixZeroBytes(FixedArray<uint8_t>& bytes)
{
    bytes.Allocate(Game::PlayerStats::kComicsCount);
    bytes.SetCount(Game::PlayerStats::kComicsCount);
}
} // namespace

namespace Game
{
PlayerStats::PlayerStats()
{
    Init();
}

void PlayerStats::Init()
{
    Expirience = 0;
    LastSelectedLevelIndex = 0;
    for (int32_t i = 0; i < kLevelCount; ++i)
        Levels.Append(CreateLevelStats());
    // The first level is always open.
    if (Levels.At(0)->Rating < 0)
        Levels.At(0)->Rating = 0;
    SixZeroBytes(ComicsUnlocked);
    SixZeroBytes(ComicsFirstShown);
}
} // namespace Game

Handle<Game::PlayerStats> CreatePlayerStats()
{
    return CreateObject<Game::PlayerStats>();
}

#pragma once

#include "core/FixedArray.h"
#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/screens/LevelStats.h"

#include <cstdint>

namespace Game
{
// A player's progress in one time mode.
class PlayerStats : public __BaseClass__
{
public:
    static constexpr int32_t kLevelCount = 44;
    static constexpr int32_t kComicsCount = 6;

    PlayerStats();

    // The constructor body: 44 level records with only the first open, no comics.
    void Init();

    int32_t Expirience = 0;
    // A level entry index (0 to 43), kept in the profile file only.
    int32_t LastSelectedLevelIndex = 0;
    // Entry n - 1 holds level number n.
    PoolArray<Handle<LevelStats>> Levels;
    FixedArray<uint8_t> ComicsUnlocked;
    FixedArray<uint8_t> ComicsFirstShown;
};
} // namespace Game

Handle<Game::PlayerStats> CreatePlayerStats();

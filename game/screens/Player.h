#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolWString.h"
#include "game/screens/LevelStats.h"
#include "game/screens/PlayerStats.h"

#include <cstdint>

namespace Game
{
// A player profile: name, time mode, options and one statistics block per time mode.
class Player : public __BaseClass__
{
public:
    Player();

    // The constructor body: the default options and three fresh statistics blocks.
    void Init();

    // The statistics of the selected time mode; a mode outside the blocks throws the int 0.
    Handle<PlayerStats> GetCurrentStats();
    // The record of a level number in the selected mode (level 0 reads level 1's); an entry outside
    // 0 to 43 throws the int 0.
    Handle<LevelStats> GetLevelStats(int32_t levelNumber);

    PoolWString Name;
    // 0 relax, 1 normal, 2 hardcore: the index into Stats.
    int32_t SelectedMode = 1;
    bool FullScreen = true;
    bool ShowTips = true;
    float MusicVolume = 0.5f;
    float EffectsVolume = 1.0f;
    PoolArray<Handle<PlayerStats>> Stats;
    bool DisableVoices = false;
};
} // namespace Game

Handle<Game::Player> CreatePlayer();

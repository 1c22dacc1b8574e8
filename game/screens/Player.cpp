/*
 * Holds a player's options and three statistics blocks, one per time mode; the selected mode
 * decides which block level lookups read.
 */
#include "game/screens/Player.h"

namespace Game
{
Player::Player()
{
    Init();
}

void Player::Init()
{
    Name = PoolWString();
    SelectedMode = 1;
    FullScreen = true;
    ShowTips = true;
    DisableVoices = false;
    MusicVolume = 0.5f;
    EffectsVolume = 1.0f;
    for (int32_t mode = 0; mode < 3; ++mode)
        Stats.Append(CreatePlayerStats());
}

Handle<PlayerStats> Player::GetCurrentStats()
{
    return Stats.At(SelectedMode);
}

Handle<LevelStats> Player::GetLevelStats(int32_t levelNumber)
{
    Handle<PlayerStats> stats = GetCurrentStats();
    // Level numbers start at 1, so level 5 reads entry 4.
    return stats->Levels.At(levelNumber == 0 ? 0 : levelNumber - 1);
}
} // namespace Game

Handle<Game::Player> CreatePlayer()
{
    return CreateObject<Game::Player>();
}

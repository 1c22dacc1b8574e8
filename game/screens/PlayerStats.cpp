#include "game/screens/PlayerStats.h"

namespace Game
{
PlayerStats::PlayerStats()
{
    Init();
}

void PlayerStats::Init() {}
} // namespace Game

Handle<Game::PlayerStats> CreatePlayerStats()
{
    return CreateObject<Game::PlayerStats>();
}

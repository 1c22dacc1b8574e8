/*
 * Makes a fresh level result: locked, no points, no time.
 */
#include "game/screens/LevelStats.h"

Handle<Game::LevelStats> CreateLevelStats()
{
    return CreateObject<Game::LevelStats>();
}

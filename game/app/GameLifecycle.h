#pragma once
// The game's side of the engine's start and end: what GameInit and GameDone run.

#include "core/Handle.h"
#include "core/PoolString.h"

namespace Game
{
class Game;
}

// The one game object in a block of the block manager; the global pointer names the block before
// the constructor runs, so that objects made by the constructor take their ids from it.
Handle<Game::Game> CreateGame();
// Engine check, the game object, the start tables, the render queue, the data and the icon.
void RunGameInit();
// The game object's destructor (it saves the players), the data release, the graphics shutdown.
void RunGameDone();
// An empty name restores the arrow; any other loads that cursor file.
void SetGameCursor(const PoolString& fileName);

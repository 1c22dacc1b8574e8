#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"

class XmlBinReader;

namespace Game
{
class PlayerStats;

// Reads "players.xml" from the user folder into the list and sets the game's current player. A
// missing or unreadable file gives no player; damaged values are skipped with a log line.
void LoadPlayers(PoolArray<Handle<>>& players);
// The attributes of the reader's current element into one statistics block.
void ReadPlayerStats(PlayerStats& stats, XmlBinReader& reader);
// Start-up: the profiles, then the current player's display and volumes (full screen, music 0.5 and
// effects 1.0 without one).
void LoadPlayersAndOptions();
// After a video-mode change: every object of the current screen recomputes its bounds, and the
// current player keeps the flag in its saved profile.
void OnFullScreenChanged(bool fullScreen);
} // namespace Game

// A counted handle of the game's current screen.
Handle<> GetCurrentScreen();

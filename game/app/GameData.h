#pragma once
// Loading every data file the whole game needs at start, its release at exit, and the sweep of
// idle images and animation sheets after each screen switch.

// Creates the managers, resets the game-wide state, reads the data and runs the start-up.
void GameLoadData();
// Frees what GameLoadData made, managers that do not exist skipped; after the game's destructor.
void GameReleaseData();
// Drops the images and animation sheets that only their tables still hold.
void ReleaseUnusedResources();

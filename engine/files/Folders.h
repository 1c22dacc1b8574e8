#pragma once

#include "engine/text/gString.h"
#include "engine/text/gWString.h"

// Folder paths here are paths on disk ('/' separators), absolute when the system gives the base folder.
// Each is found on first use and kept for the run.

// The program folder: where game.ini and the data live. It is the executable's folder, ending in '/';
// a test may set another one before anything uses it.
const char* appGetProgramFolder();
const char16_t* appGetProgramFolderW();
void appSetProgramFolder(const char* folder);

// The roaming user folder ($XDG_CONFIG_HOME) and the local one ($XDG_DATA_HOME), each with the game's
// sub-folder: game.ini [main] path, else [main] name with every character but ASCII letters and digits
// turned into '_'. Created on first use.
const char* appGetUserFolder();
const char16_t* appGetUserFolderW();
const char* appGetLocalFolder();
const char16_t* appGetLocalFolderW();
const char* appGetDebugFolder();
// Below the local folder; start-up deletes the files in it.
const char* appGetTempFolder();

// Builds the paths of game.ini (program folder) and profgame.ini (user folder) and creates the user
// folder.
void appInitPaths();
const char* appGetGameIniPath();
const char* appGetProfIniPath();

// The game's sub-folder name as the rule above gives it; exposed for the start-up and the tests.
gString appUserSubFolder(const char* pathSetting, const char* nameSetting);

// Creates the whole folder tree; false when nothing was created (an existing folder too).
bool fileCreateFolder(const char* path);
bool fileCreateFolderW(const char16_t* path);
// Deletes the files directly inside a folder; sub-folders and their contents stay.
void fileDeleteFolderFiles(const char* path);

// Forgets every folder found so far (for tests that change the environment).
void appResetFolders();

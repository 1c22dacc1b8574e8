#pragma once

#include "engine/text/gString.h"

// Settings read in layers: game.ini [section], then game.ini [section_win], then profgame.ini [section];
// a later layer overrides an earlier one only where it has the key.

// "win" for index 0: the one platform section consulted.
const char* appGetPlatformName(int index);

void appGetGameSettingInt(const char* section, const char* key, int& value, int def);
int appGetSettingInt(const char* section, const char* key, int& value, int def);
// Game layers only.
void appGetSettingBool(const char* section, const char* key, bool& flag, bool def);
gString appGetGameSettingString(const char* section, const char* key, const char* def);
gString appGetSettingString(const char* section, const char* key, const char* def);
// Writes profgame.ini [section] key, saving the file at once when save is set.
void appSetSettingInt(const char* section, const char* key, int value, bool save);

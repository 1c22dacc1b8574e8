/*
 * Reads settings in layers. Each lookup uses the previous layer's result as its default, so a
 * later layer wins only where it has the key. Ints and strings go through the game.ini base
 * section, then the platform section, and then, for the non-game getters, the profile file. Writes
 * go to the profile file only.
 */
#include "engine/config/AppSettings.h"

#include "engine/files/Folders.h"
#include "engine/config/Ini.h"

#include <string>

namespace
{
std::string platformSection(const char* section)
{
    // "video" becomes "video_win"; a null section becomes "_win".
    return std::string(section ? section : "") + "_" + appGetPlatformName(0);
}
} // namespace

const char* appGetPlatformName(int index)
{
    return index == 0 ? "win" : "";
}

void appGetGameSettingInt(const char* section, const char* key, int& value, int def)
{
    value = iniGetInt(appGetGameIniPath(), section, key, def);
    // Passing the base value as the default makes the platform section override it only where it
    // has the key.
    value = iniGetInt(appGetGameIniPath(), platformSection(section).c_str(), key, value);
}

int appGetSettingInt(const char* section, const char* key, int& value, int def)
{
    appGetGameSettingInt(section, key, value, def);
    // The profile file then overrides both game layers.
    value = iniGetInt(appGetProfIniPath(), section, key, value);
    return value;
}

void appGetSettingBool(const char* section, const char* key, bool& flag, bool def)
{
    int value = 0;
    // Reads no profile layer, so a value saved with appSetSettingInt is not seen here.
    appGetGameSettingInt(section, key, value, def ? 1 : 0);
    flag = value != 0;
}

gString appGetGameSettingString(const char* section, const char* key, const char* def)
{
    const char* v = iniGetString(appGetGameIniPath(), section, key, def ? def : "");
    v = iniGetString(appGetGameIniPath(), platformSection(section).c_str(), key, v);
    return gString(v);
}

gString appGetSettingString(const char* section, const char* key, const char* def)
{
    gString game = appGetGameSettingString(section, key, def);
    // The game layers' result is the default for the profile lookup.
    return gString(iniGetString(appGetProfIniPath(), section, key, game.c_str()));
}

void appSetSettingInt(const char* section, const char* key, int value, bool save)
{
    iniSetInt(appGetProfIniPath(), section, key, value, save);
}

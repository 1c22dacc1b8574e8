#pragma once

#include "engine/app/Singleton.h"
#include "engine/text/gString.h"

#include <cstdint>
#include <vector>

// The properties a resource description may attach to a resource name. The loaders ask first and take
// their own defaults when there is no answer; nothing fills the tables, so every answer is none.
class cResManager : public cSingleton<cResManager>
{
public:
    struct SpriteProperties
    {
        gString path;
        std::int32_t quality = 0;
        bool localized = false;
        bool anim = false;
        std::int32_t frames = 0;
        std::int32_t time = 0;
    };
    struct FontProperties
    {
        gString path;
        std::int32_t quality = 0;
        bool localized = false;
    };
    struct SoundProperties
    {
        gString path;
        float minVol = 0, maxVol = 0, minFrq = 0, maxFrq = 0, pan = 0;
        bool once = false;
    };
    struct MusicProperties
    {
        gString path;
        float minVol = 0, maxVol = 0;
    };
    struct EventProperties
    {
        gString name;
        std::vector<gString> names;
    };

    static cResManager* Create();

    // The name exactly as passed is sought among the names, then among the paths; null when neither has
    // it. A record stays valid while its table does not grow.
    virtual const SpriteProperties* GetSpriteProperties(const char* name) = 0;
    virtual const FontProperties* GetFontProperties(const char* name) = 0;
    virtual const SoundProperties* GetSoundProperties(const char* name) = 0;
    virtual const MusicProperties* GetMusicProperties(const char* name) = 0;
    virtual const EventProperties* GetEventProperties(const char* name) = 0;
};

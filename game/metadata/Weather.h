#pragma once

#include "game/metadata/MetaRecord.h"
#include "game/metadata/Presentation.h"

// A level's weather: overlay switches, timed rain and snow, lightning strikes
// and the fog with its puffs.
namespace MetadataNative
{
enum class WeatherType : int32_t
{
    Rain,
    Snow
};
inline constexpr const char16_t* kWeatherTypeTexts[] = {u"Rain", u"Snow"};

// A timed rain or snowfall.
class WeatherEffectDesc : public MetaRecord<WeatherEffectDesc>
{
public:
    WeatherEffectDesc() { Construct(); }
    static const MetaSchema& Schema();

    // A WeatherType code.
    int32_t Type;
    float Power;
    float BeginTime;
    float EndTime;
};

// The fog switch and its strength in percent.
class WeatherEffect : public MetaRecord<WeatherEffect>
{
public:
    WeatherEffect() { Construct(); }
    static const MetaSchema& Schema();

    bool Enabled;
    float Power;
};

class Lightning : public MetaRecord<Lightning>
{
public:
    Lightning() { Construct(); }
    static const MetaSchema& Schema();

    int32_t Time;
};

// One fog puff source.
class FogControler : public MetaRecord<FogControler>
{
public:
    FogControler() { Construct(); }
    static const MetaSchema& Schema();

    Animation Template;
    int32_t Range;
};

// Member "Weather" of the level. Its Read first empties its three lists.
class Weather : public MetaRecord<Weather>
{
public:
    Weather() { Construct(); }
    static const MetaSchema& Schema();

    bool Night;
    bool Blizzard;
    bool Sandstorm;
    MetaList<WeatherEffectDesc> WeatherEffectManager;
    MetaList<Lightning> Lightnings;
    WeatherEffect Fog;
    MetaList<FogControler> FogControlers;
    bool Sea;
};
} // namespace MetadataNative

/*
 * Runs the level's weather list. Init copies the weather effect descriptions from the level
 * metadata in order, and Update ramps one shared power toward 1 or 0 by a fifteenth per second,
 * copying it onto the running effect. While an effect is fading in, passing the running effect's
 * end time or the next description's begin time (both against the level's elapsed time) turns the
 * fade around. Once power has faded out to zero, StartNextEffect removes the old effect from the
 * level screen and creates the next one from the front of the list.
 */
#include "game/ambience/WeatherEffectManager.h"

#include "engine/app/Log.h"
#include "game/ambience/WeatherEffects.h"
#include "game/app/Game.h"
#include "game/level/Level.h"
#include "game/metadata/views/LevelViews.h"

#include <algorithm>

namespace Game
{
namespace
{
const MetadataNative::WeatherEffectDesc* Record(const Handle<>& view)
{
    // A description that is not a WeatherEffectDesc view reads as null, which Update treats as
    // having no times and StartNextEffect treats as an unknown type.
    auto* desc = dynamic_cast<Metadata::WeatherEffectDesc*>(view.Get());
    return desc != nullptr ? desc->native : nullptr;
}
} // namespace

WeatherEffectManager::WeatherEffectManager()
{
    Init();
}

void WeatherEffectManager::Init()
{
    power = 0.0f;
    Level* level = CurrentLevel();
    // On snow-start levels the manager begins fading out at power 0, so the first Update already
    // calls StartNextEffect and the weather starts at once.
    fadingOut = level != nullptr && IsSnowStartLevel(level->levelNumber);
    auto* view = level != nullptr ? dynamic_cast<Metadata::Level*>(level->metadata.Get()) : nullptr;
    if (view == nullptr)
        return;
    Handle<Metadata::Weather> weather = view->GetWeather();
    // One view is appended per entry of the native effect array, in index order.
    for (int32_t i = 0; i < weather->native->WeatherEffectManager.Count(); ++i)
        list.Append(weather->GetWeatherEffectDesc(i));
}

void WeatherEffectManager::Update(float dt)
{
    auto* effect = dynamic_cast<WeatherEffect*>(current.Get());
    if (effect != nullptr)
    {
        // At dt 0.5 power moves by 1/30, so a full fade takes 15 seconds; power only moves while
        // an effect is running.
        power = std::clamp(fadingOut ? power - dt / 15.0f : power + dt / 15.0f, 0.0f, 1.0f);
        effect->power = power;
    }
    if (!fadingOut)
    {
        Level* level = CurrentLevel();
        const float t = level != nullptr ? level->elapsed : 0.0f;
        const MetadataNative::WeatherEffectDesc* running =
            effect != nullptr ? Record(effect->description) : nullptr;
        const MetadataNative::WeatherEffectDesc* next = list.Count() > 0 ? Record(list.At(0)) : nullptr;
        // With no effect running, the next description's begin time alone sets fadingOut; power is
        // then already 0, so the following Update starts that description.
        if (running != nullptr && t > running->EndTime)
            fadingOut = true;
        else if (next != nullptr && t > next->BeginTime)
            fadingOut = true;
    }
    else if (power == 0.0f)
    {
        StartNextEffect();
    }
}

void WeatherEffectManager::StartNextEffect()
{
    // The effect let go of has faded to nothing: it leaves the screen instead of running on unseen.
    if (current.Slot() > 0)
    {
        if (auto* screen = CurrentLevel())
            screen->RemoveObject(current);
        current = Handle<>();
    }
    if (list.Count() == 0)
        return;
    // The fade restarts from zero and inward for the new effect, unless a prefilled snowfall
    // overrides power below.
    power = 0.0f;
    fadingOut = false;
    const Handle<> d = list.At(0);
    const MetadataNative::WeatherEffectDesc* record = Record(d);
    const float intensity = record != nullptr ? record->Power : 0.0f;
    Handle<WeatherEffect> made;
    // By the record's type as the level file names it: "Snow" a snowfall, "Rain" a rain.
    switch (record != nullptr ? record->Type : -1)
    {
    case int32_t(MetadataNative::WeatherType::Snow):
        made = CreateSnowFall(intensity, 0.0f, d);
        break;
    case int32_t(MetadataNative::WeatherType::Rain):
        made = CreateRain(intensity, 0.0f, d);
        break;
    default:
        appLog("Неизвестный тип погоды в метадате");
        break;
    }
    // A slot above 0 means an effect was created; an unknown type leaves made empty and current
    // none.
    if (made.Slot() > 0)
    {
        // A snowfall that opens the level full of snow starts at its own full power: the fade goes
        // on from there instead of hiding it.
        power = made->power;
        made->description = d;
        current = made;
        if (auto* screen = CurrentLevel())
            screen->AddObject(made);
    }
    // The front description is dropped even for an unknown type, so a bad record is skipped rather
    // than retried every step.
    list.RemoveAt(0);
}

void WeatherEffectManager::SetSoundStopped(bool stop)
{
    Handle<Rain> rain = CastToRain(current.Slot(), current.Get());
    if (rain.Slot() > 0 && rain->channel.Get() != nullptr)
        rain->channel->SetStopped(stop);
}
} // namespace Game

Handle<Game::WeatherEffectManager> CreateWeatherEffectManager()
{
    return CreateObject<Game::WeatherEffectManager>();
}

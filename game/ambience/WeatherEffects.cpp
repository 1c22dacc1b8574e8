#include "game/ambience/WeatherEffects.h"

#include "engine/sound/SoundLib.h"

namespace Game
{
Rain::Rain(float strength, float second, Handle<> description)
{
    Init(strength, second, description);
}

Rain::~Rain()
{
    // The loop must end now, before the channel is dropped.
    if (channel.Get() != nullptr)
        sndStop(channel->engineSound);
}

void Rain::Init(float, float, Handle<>) {}

SnowFall::SnowFall(float strength, float second, Handle<> description)
{
    Init(strength, second, description);
}

void SnowFall::Init(float, float, Handle<>) {}
} // namespace Game

Handle<Game::Rain> CreateRain(float strength, float second, const Handle<>& description)
{
    return CreateObject<Game::Rain>(strength, second, description);
}

Handle<Game::SnowFall> CreateSnowFall(float strength, float second, const Handle<>& description)
{
    return CreateObject<Game::SnowFall>(strength, second, description);
}

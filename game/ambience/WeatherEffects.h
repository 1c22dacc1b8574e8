#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Particle.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// Base of the rain and the snowfall.
class WeatherEffect : public GameObject
{
public:
    WeatherEffect() = default;

    int32_t value = 0;
    Handle<> handle;
};

// Rain.
class Rain : public WeatherEffect
{
public:
    Rain(float strength, float second, Handle<> description);
    ~Rain() override;

    // The constructor body.
    void Init(float strength, float second, Handle<> description);

    Handle<> handle1;
    Handle<> handle2;
    PoolArray<Particle> particles;
    SoundRef sound;
    ChannelRef channel;
    int32_t value = 0;
    Handle<> handle3;
};

// Snowfall.
class SnowFall : public WeatherEffect
{
public:
    SnowFall(float strength, float second, Handle<> description);

    // The constructor body.
    void Init(float strength, float second, Handle<> description);

    Handle<> handle1;
    PoolArray<Particle> particles;
    int32_t value = 0;
    Handle<> handle2;
};
} // namespace Game

Handle<Game::Rain> CreateRain(float strength, float second, const Handle<>& description);
Handle<Game::SnowFall> CreateSnowFall(float strength, float second, const Handle<>& description);

#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// The level's weather.
class WeatherEffectManager : public GameObject
{
public:
    WeatherEffectManager();

    // The constructor body.
    void Init();

    Handle<> current;
    PoolArray<Handle<>> list;
};
} // namespace Game

Handle<Game::WeatherEffectManager> CreateWeatherEffectManager();

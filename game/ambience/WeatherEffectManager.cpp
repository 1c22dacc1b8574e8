#include "game/ambience/WeatherEffectManager.h"

namespace Game
{
WeatherEffectManager::WeatherEffectManager()
{
    Init();
}

void WeatherEffectManager::Init() {}
} // namespace Game

Handle<Game::WeatherEffectManager> CreateWeatherEffectManager()
{
    return CreateObject<Game::WeatherEffectManager>();
}

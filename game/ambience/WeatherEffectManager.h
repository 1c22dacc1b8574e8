#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// The level's weather: runs the timed list of snowfalls and rains of the level's metadata, one at
// a time, fading each in and out over 15 seconds.
class WeatherEffectManager : public GameObject
{
public:
    WeatherEffectManager();

    // The constructor body.
    void Init();
    void Update(float dt) override;
    // Hands over to the first queued description; none left leaves no current effect.
    void StartNextEffect();
    // Pauses or resumes the current rain's loop; nothing for a snowfall or without an effect.
    void SetSoundStopped(bool stop);

    // The running effect, or none.
    Handle<> current;
    // Descriptions (metadata views) not yet started, in metadata order.
    PoolArray<Handle<>> list{16};
    bool fadingOut = false;
    float power = 0.0f;
};
} // namespace Game

Handle<Game::WeatherEffectManager> CreateWeatherEffectManager();

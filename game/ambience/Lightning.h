#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// One lightning strike: after its delay the screen flashes, then the thunder rolls, and once the
// thunder is over the strike leaves the level screen.
class Lightning : public GameObject
{
public:
    explicit Lightning(float delay = 0.0f);

    // The constructor body.
    void Init(float delay);
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // The flash also lights a night or storm target.
    void DrawShadow(RenderQueue& queue) override;

    SoundRef sound;
    ChannelRef channel;
    bool armed = false;
    // Progress of the flash, 0..1.
    float flash = 0.0f;
    // Seconds before the flash, counted down once.
    float delay = 0.0f;
};
} // namespace Game

Handle<Game::Lightning> CreateLightning();
// A lightning striking after the delay; it adds itself to the game's level screen.
Handle<Game::Lightning> CreateLightning(float delay);

#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// A lightning.
class Lightning : public GameObject
{
public:
    Lightning();

    // The constructor body.
    void Init();

    SoundRef sound;
    ChannelRef channel;
    // Seconds between strikes.
    float interval = 0.0f;
};
} // namespace Game

Handle<Game::Lightning> CreateLightning();
// A lightning striking at the interval; it adds itself to the game's level screen.
Handle<Game::Lightning> CreateLightning(float interval);

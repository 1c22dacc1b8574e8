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
};
} // namespace Game

Handle<Game::Lightning> CreateLightning();

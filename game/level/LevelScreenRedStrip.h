#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// The red flash over the side bands of a wide screen that answers a wrong click.
class LevelScreenRedStrip : public GameObject
{
public:
    LevelScreenRedStrip();

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    // Flashes still to show.
    int32_t pulses = -1;
    bool rising = true;
    // 0..1.
    float intensity = 0.0f;
};
} // namespace Game

Handle<Game::LevelScreenRedStrip> CreateLevelScreenRedStrip();

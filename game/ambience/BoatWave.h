#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
// The V-shaped wake behind a moving boat: two mirrored arms, each with two ripples half a cycle
// apart that spread, grow and fade. Its owner moves it, sets its heading and switches it active.
class BoatWave : public GameObject
{
public:
    explicit BoatWave(float phase);

    // The constructor body.
    void Init(float phase);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    Handle<Animation> wideImage;
    Handle<Animation> narrowImage;
    // Set by the owner while the boat moves.
    bool active = false;
    // The wake's strength.
    float fade = 0.0f;
    // Radians.
    float heading = 0.0f;
    float phase = 0.0f;
    // 1 the wide arms, any other the narrow ones.
    int32_t imageType = 1;
};
} // namespace Game

Handle<Game::BoatWave> CreateBoatWave(float phase);

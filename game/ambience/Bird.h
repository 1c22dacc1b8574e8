#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class Animation;

// A bird crossing the level's sky: straight across or diagonally down, flapping, later gliding,
// bobbing up and down; it leaves the level screen once it is past the playfield.
class Bird : public GameObject
{
public:
    explicit Bird(int32_t kind);

    // The constructor body: kinds 0..6 (owl, eagle, owl and white owl flying south-east, bat,
    // bat flying south-east, pelican); another kind flies without an image.
    void Init(int32_t kind);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    Handle<Animation> animation;
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    // Above 0 while gliding.
    float glideTimer = 0.0f;
    // The glide after each wing beat once the first few are done; 0 never glides.
    float glideLength = 0.0f;
    float bobPhase = 0.0f;
    // Wing beats counted before the first glide; never reset.
    int32_t flapCount = 0;
    float bobAmplitude = 0.0f;
    float amplitudeMaximum = 0.0f;
    // The picture's frame offset, taken out again when the edges are tested against the path.
    float frameOffsetX = 0.0f;
    float frameOffsetY = 0.0f;
};
} // namespace Game

// A new bird of the kind, already flying on the game's level screen.
Handle<Game::Bird> CreateBird(int32_t kind);

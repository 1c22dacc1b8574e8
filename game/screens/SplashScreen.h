#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/ImageResource.h"

#include <cstdint>

namespace Game
{
// The splash screen: each logo fades in, holds and fades out; then the start screen is asked for.
class SplashScreen : public GameScreen
{
public:
    SplashScreen();

    // The constructor body.
    void Init();

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    PoolArray<ImageRef> logos;
    // Seconds the current logo has been fully shown.
    float hold = 0.0f;
    float alpha = 0.0f;
};
} // namespace Game

Handle<Game::SplashScreen> CreateSplashScreen();

#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/ImageResource.h"

#include <cstdint>

namespace Game
{
// The splash screen with the logos.
class SplashScreen : public GameScreen
{
public:
    SplashScreen();

    // The constructor body.
    void Init();

    PoolArray<ImageRef> logos;
    int32_t value1 = 0;
    int32_t value2 = 0;
};
} // namespace Game

Handle<Game::SplashScreen> CreateSplashScreen();

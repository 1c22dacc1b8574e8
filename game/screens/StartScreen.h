#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolWString.h"
#include "game/objects/GameScreen.h"

#include <cstdint>

namespace Game
{
// The start screen that preloads the data.
class StartScreen : public GameScreen
{
public:
    StartScreen();

    // The constructor body.
    void Init();

    int32_t value1 = 0;
    PoolArray<PoolWString> preloadNames;
    Handle<> handle;
    int32_t value2 = 0;
};
} // namespace Game

Handle<Game::StartScreen> CreateStartScreen();

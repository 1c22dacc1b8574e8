#pragma once

#include "core/Handle.h"
#include "game/objects/GameScreen.h"

#include <cstdint>

namespace Game
{
// The last screen: it ends the program.
class QuitScreen : public GameScreen
{
public:
    QuitScreen();

    // The constructor body.
    void Init();

    Handle<> handle;
    int32_t value = 0;
};
} // namespace Game

Handle<Game::QuitScreen> CreateQuitScreen();

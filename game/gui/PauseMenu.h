#pragma once

#include "core/Handle.h"
#include "game/gui/Dialog.h"

#include <cstdint>

namespace Game
{
// The pause menu of a level.
class PauseMenu : public Dialog
{
public:
    PauseMenu();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    int32_t value = 0;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
    Handle<> handle9;
    Handle<> handle10;
    Handle<> handle11;
};
} // namespace Game

Handle<Game::PauseMenu> CreatePauseMenu();

// A second counted handle when the object is of the class, else the empty handle.
Handle<Game::PauseMenu> CastToPauseMenu(int32_t slot, __BaseClass__* object);

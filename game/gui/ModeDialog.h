#pragma once

#include "core/Handle.h"
#include "game/gui/Dialog.h"

#include <cstdint>

namespace Game
{
// The choice of time mode.
class ModeDialog : public Dialog
{
public:
    ModeDialog();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
};
} // namespace Game

Handle<Game::ModeDialog> CreateModeDialog();

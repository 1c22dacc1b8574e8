#pragma once

#include "core/Handle.h"
#include "core/PoolWString.h"
#include "game/gui/Dialog.h"

#include <cstdint>

namespace Game
{
// The choice of player.
class PlayerDialog : public Dialog
{
public:
    PlayerDialog();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    PoolWString text;
    int32_t value = 0;
};
} // namespace Game

Handle<Game::PlayerDialog> CreatePlayerDialog();

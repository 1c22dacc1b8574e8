#pragma once

#include "core/FixedArray.h"
#include "core/Handle.h"
#include "game/gui/Dialog.h"

#include <cstdint>

namespace Game
{
// The shop of buildings and upgrades.
class ShopDialog : public Dialog
{
public:
    ShopDialog();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    FixedArray<HandleList> itemRows;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
    int32_t value = 0;
};
} // namespace Game

Handle<Game::ShopDialog> CreateShopDialog();

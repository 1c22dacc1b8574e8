#pragma once

#include "core/Handle.h"
#include "game/gui/Button.h"

#include <cstdint>

namespace Game
{
// A button of the shop.
class ShopButton : public Button
{
public:
    ShopButton();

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
    Handle<> handle9;
    int32_t value = 0;
};
} // namespace Game

Handle<Game::ShopButton> CreateShopButton();

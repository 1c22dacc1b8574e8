#pragma once

#include "core/Handle.h"
#include "game/hud/ShopInfoWindow.h"

#include <cstdint>

namespace Game
{
// The description window of a shop item.
class ShopItemDescriptionWindow : public ShopInfoWindow
{
public:
    explicit ShopItemDescriptionWindow(const char16_t* text);

    // The constructor body.
    void Init(const char16_t* text);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
};
} // namespace Game

Handle<Game::ShopItemDescriptionWindow> CreateShopItemDescriptionWindow(const char16_t* text);

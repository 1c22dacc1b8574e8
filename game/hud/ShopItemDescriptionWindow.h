#pragma once

#include "core/Handle.h"
#include "game/hud/ShopInfoWindow.h"
#include "game/presentation/Animation.h"
#include "game/presentation/FormattedText.h"

#include <cstdint>

namespace Game
{
// The window above a shop item while the pointer rests on it: the item's description wrapped and
// justified in a frame of four images, with an arrow under it.
class ShopItemDescriptionWindow : public ShopInfoWindow
{
public:
    explicit ShopItemDescriptionWindow(const char16_t* text);

    // The constructor body.
    void Init(const char16_t* text);
    void Draw(RenderQueue& queue) override;

    Handle<Animation> arrowImage;
    Handle<Animation> backgroundImage;
    Handle<Animation> borderImage;
    Handle<Animation> cornerImage;
    Handle<FormattedText> text;
};
} // namespace Game

Handle<Game::ShopItemDescriptionWindow> CreateShopDescriptionWindow(const char16_t* text);

#include "game/hud/ShopItemDescriptionWindow.h"

namespace Game
{
ShopItemDescriptionWindow::ShopItemDescriptionWindow(const char16_t* text)
{
    Init(text);
}

void ShopItemDescriptionWindow::Init(const char16_t*) {}
} // namespace Game

Handle<Game::ShopItemDescriptionWindow> CreateShopItemDescriptionWindow(const char16_t* text)
{
    return CreateObject<Game::ShopItemDescriptionWindow>(text);
}

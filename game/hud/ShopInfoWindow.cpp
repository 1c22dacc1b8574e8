#include "game/hud/ShopInfoWindow.h"

namespace Game
{
ShopInfoWindow::ShopInfoWindow()
{
    layer = 511;
    updateWhenPaused = false;
}
} // namespace Game

Handle<Game::ShopInfoWindow> CreateShopInfoWindow()
{
    return CreateObject<Game::ShopInfoWindow>();
}

#include "game/hud/ShopButton.h"

namespace Game
{
ShopButton::ShopButton()
{
    Init();
}

void ShopButton::Init() {}
} // namespace Game

Handle<Game::ShopButton> CreateShopButton()
{
    return CreateObject<Game::ShopButton>();
}

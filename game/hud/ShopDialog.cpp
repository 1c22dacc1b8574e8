#include "game/hud/ShopDialog.h"

namespace Game
{
ShopDialog::ShopDialog()
{
    Init();
}

void ShopDialog::Init() {}
} // namespace Game

Handle<Game::ShopDialog> CreateShopDialog()
{
    return CreateObject<Game::ShopDialog>();
}

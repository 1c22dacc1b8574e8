#include "game/hud/ShopInfoWindow.h"

#include "game/app/Game.h"
#include "game/objects/GameScreen.h"

#include <algorithm>

namespace Game
{
namespace
{
GameScreen* CurrentScreen()
{
    return gGame ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
}

bool IsListed(const GameScreen& screen, int32_t slot)
{
    for (int32_t i = 0; i < screen.objects.Count(); ++i)
        if (screen.objects.ItemAt(i).Slot() == slot)
            return true;
    return false;
}
} // namespace

ShopInfoWindow::ShopInfoWindow()
{
    layer = 511;
    updateWhenPaused = false;
}

void ShopInfoWindow::ShowAt(const FloatPoint& point)
{
    if (GameScreen* screen = CurrentScreen(); screen && !IsListed(*screen, ownHandle))
        screen->AddObject(Handle<GameObject>::FromIndex(ownHandle));
    x = point.x;
    y = point.y;
}

void ShopInfoWindow::Update(float dt)
{
    if (opacity < 0.0f)
        return;
    opacity = std::clamp(opacity + (shown ? 8.0f : -8.0f) * dt, 0.0f, 1.0f);
    if (shown || opacity != 0.0f)
        return;
    opacity = -1.0f;
    if (GameScreen* screen = CurrentScreen(); screen && IsListed(*screen, ownHandle))
    {
        // The screen may hold the last reference.
        Handle<> keep = Handle<>::FromIndex(ownHandle);
        screen->RemoveObject(keep);
    }
}
} // namespace Game

Handle<Game::ShopInfoWindow> CreateShopInfoWindow()
{
    return CreateObject<Game::ShopInfoWindow>();
}

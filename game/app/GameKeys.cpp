#include "game/app/Game.h"
#include "game/app/Players.h"
#include "game/objects/GameObject.h"
#include "game/objects/GameScreen.h"

namespace Game
{
void Game::OnKeyDown(int32_t key, int32_t flags)
{
    if (fade >= 0.0f || !currentScreen.Get())
        return;
    // Keys never go to the screen itself.
    if (auto* focus = static_cast<GameObject*>(focusObject.Get()))
    {
        Handle<> keep = focusObject;
        focus->OnKeyDown(key, flags);
    }
}

void Game::OnKeyUp(int32_t key, int32_t flags)
{
    if (auto* focus = static_cast<GameObject*>(focusObject.Get()); focus && fade < 0.0f)
    {
        Handle<> keep = focusObject;
        focus->OnKeyUp(key, flags);
    }
}

void Game::RunTypedCode(const PoolString& code)
{
    if (auto* screen = static_cast<GameScreen*>(currentScreen.Get()))
    {
        Handle<> keep = currentScreen;
        screen->OnTextCommand(code);
    }
}

void Game::OnVideoModeChanged(uint8_t fullScreen)
{
    OnFullScreenChanged(fullScreen != 0);
}
} // namespace Game

#include "game/hud/GUI.h"

#include "game/app/Game.h"
#include "game/gui/PauseMenu.h"
#include "game/objects/GameScreen.h"

namespace Game
{
GUI::GUI(Handle<> owner)
{
    Init(owner);
}

void GUI::Init(Handle<>) {}

void GUI::TogglePauseMenu(Handle<>)
{
    if (!pauseMenu.Get())
    {
        Handle<PauseMenu> menu = CreatePauseMenu();
        pauseMenu = menu;
        if (auto* screen = gGame ? static_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr)
            screen->AddObject(menu);
    }
    // The handle keeps the menu alive should opening or closing drop the panel's own.
    Handle<> keep = pauseMenu;
    if (auto* menu = dynamic_cast<Dialog*>(keep.Get()))
    {
        if (menu->isOpen)
            menu->Close();
        else
            menu->Open();
    }
}
} // namespace Game

Handle<Game::GUI> CreateGUI(const Handle<>& owner)
{
    return CreateObject<Game::GUI>(owner);
}

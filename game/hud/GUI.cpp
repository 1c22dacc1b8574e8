#include "game/hud/GUI.h"

#include "game/app/Game.h"
#include "game/gui/PauseMenu.h"
#include "game/hud/LevelCompletedManager.h"
#include "game/level/Level.h"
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
    // The results are written only when the result dialog opens: leaving the level before that
    // would lose the win.
    const auto* level = gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
    const auto* completion =
        level != nullptr ? dynamic_cast<LevelCompletedManager*>(level->completedManager.Get()) : nullptr;
    if (completion != nullptr && completion->started)
        return;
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

void GUI::HighlightResources(bool food, bool wood, bool stone, bool silver, bool people, bool water)
{
    const bool wanted[6] = {food, wood, stone, silver, people, water};
    GameObject* icons[6] = {};
    const Handle<>* fields[6] = {&foodIcon, &woodIcon, &stoneIcon, &silverIcon, &peopleIcon, &waterIcon};
    bool same = true;
    for (int32_t i = 0; i < 6; ++i)
    {
        icons[i] = dynamic_cast<GameObject*>(fields[i]->Get());
        same = same && (icons[i] != nullptr ? icons[i]->glowOnHover : false) == wanted[i];
    }
    // The same set while it pulses: two more pulses from now.
    if (highlightPhase > 0.0f && same)
    {
        highlightPulses = 0;
        return;
    }
    highlightPhase = 0.0f;
    highlightPulses = 0;
    highlightRising = true;
    for (int32_t i = 0; i < 6; ++i)
        if (icons[i] != nullptr)
            icons[i]->glowOnHover = wanted[i];
}
} // namespace Game

Handle<Game::GUI> CreateGUI(const Handle<>& owner)
{
    return CreateObject<Game::GUI>(owner);
}

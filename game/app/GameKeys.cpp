/*
 * Holds the Game object's keyboard handlers and its hooks for typed codes and video-mode changes.
 * Key down is ignored during a fade. Otherwise it first ends a briefing or start screen whose
 * progress bar is full by requesting the next screen and starting the fade. Escape then goes, in a
 * fixed order of precedence, to the level panel's demolition mode, the focus object, the open
 * pause menu, and finally opens the pause menu. Every other key, and Escape when no panel takes
 * it, goes only to the focus object. Key up follows the focus object, or the pause menu for
 * Escape.
 */
#include "game/app/Game.h"
#include "game/app/Players.h"
#include "game/gui/Button.h"
#include "game/hud/GUI.h"
#include "game/hud/LevelCompletedManager.h"
#include "game/level/Level.h"
#include "game/objects/GameObject.h"
#include "game/objects/GameScreen.h"
#include "game/screens/BriefingScreen.h"
#include "game/screens/StartScreen.h"

namespace Game
{
namespace
{
constexpr int32_t EscapeKey = 27;
// The id that CreateScreen turns into the main menu.
constexpr int32_t MainMenuId = 1000;

// An empty handle counts as not full.
bool BarFull(const Handle<ProgressBar>& bar)
{
    return bar.Get() && bar->value >= 1.0f;
}

// The level's panel while Escape belongs to it: after the level's first seconds and before its
// completion sequence starts.
GUI* EscapePanel(const Game& game)
{
    if (game.levelStart)
        return nullptr;
    auto* level = dynamic_cast<Level*>(game.levelScreen.Get());
    if (!level)
        return nullptr;
    auto* completion = dynamic_cast<LevelCompletedManager*>(level->completedManager.Get());
    if (completion && completion->started)
        return nullptr;
    return dynamic_cast<GUI*>(level->panel.Get());
}
} // namespace

void Game::OnKeyDown(int32_t key, int32_t flags)
{
    if (fade >= 0.0f || !currentScreen.Get())
        return;
    // A key ends a loading screen once its bar is full, as a press does; the key goes on below.
    if (auto* briefing = dynamic_cast<BriefingScreen*>(currentScreen.Get()); briefing && BarFull(briefing->bar))
    {
        fade = 0.0f;
        // Briefing ids sit below 80, while CreateScreen builds a level for ids of 80 and up from
        // id - 100. A briefing for level 5 therefore requests 105, which becomes CreateLevel(5).
        requestedScreen = briefing->level + 100;
    }
    else if (auto* start = dynamic_cast<StartScreen*>(currentScreen.Get()); start && BarFull(start->progressBar))
    {
        fade = 0.0f;
        requestedScreen = MainMenuId;
    }

    if (key == EscapeKey)
    {
        if (GUI* panel = EscapePanel(*this))
        {
            // Keeps a handle to the panel while its handlers run, since they may release it.
            Handle<> keepPanel = Handle<>::FromIndex(panel->ownHandle);
            // Escape first leaves demolition mode and goes nowhere else.
            if (panel->demolitionMode)
            {
                panel->LeaveDemolitionMode();
                return;
            }
            if (auto* focus = static_cast<GameObject*>(focusObject.Get()))
            {
                Handle<> keep = focusObject;
                focus->OnKeyDown(EscapeKey, flags);
                return;
            }
            if (auto* menu = static_cast<GameObject*>(panel->pauseMenu.Get()))
            {
                Handle<> keep = panel->pauseMenu;
                menu->OnKeyDown(EscapeKey, flags);
                return;
            }
            // Opens the pause menu only when no focus object and no open pause menu took the key.
            panel->TogglePauseMenu(CreateButton());
            return;
        }
    }
    // Keys never go to the screen itself.
    if (auto* focus = static_cast<GameObject*>(focusObject.Get()))
    {
        Handle<> keep = focusObject;
        focus->OnKeyDown(key, flags);
    }
}

void Game::OnKeyUp(int32_t key, int32_t flags)
{
    // The focus object gets key up only while no fade runs. During a fade, an Escape key up falls
    // through to the pause-menu path below.
    if (auto* focus = static_cast<GameObject*>(focusObject.Get()); focus && fade < 0.0f)
    {
        Handle<> keep = focusObject;
        focus->OnKeyUp(key, flags);
        return;
    }
    if (key != EscapeKey)
        return;
    if (GUI* panel = EscapePanel(*this))
        if (auto* menu = static_cast<GameObject*>(panel->pauseMenu.Get()))
        {
            Handle<> keep = panel->pauseMenu;
            menu->OnKeyUp(EscapeKey, flags);
        }
}

void Game::RunTypedCode(const PoolString& code)
{
    // Unlike the key handlers, this does not check the fade: a code typed during a fade still
    // reaches the current screen.
    if (auto* screen = static_cast<GameScreen*>(currentScreen.Get()))
    {
        Handle<> keep = currentScreen;
        screen->OnTextCommand(code);
    }
}

void Game::OnVideoModeChanged(uint8_t fullScreen)
{
    // Any nonzero value counts as full screen.
    OnFullScreenChanged(fullScreen != 0);
}
} // namespace Game

#pragma once

#include "core/Handle.h"
#include "game/gui/Button.h"
#include "game/gui/DialogFrame.h"
#include "game/gui/Label.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
class ModeDialog;
class NewPlayerDialog;
class OptionsDialog;
class PlayerDialog;
class ScoresDialog;
class MenuComicsObject;

// The main menu: the background, the logo, the framed panel with six large buttons, the greeting
// and the comics pages the player has unlocked. While it exists the game's main-menu field names
// it, so the dialogs can greet a new player and rebuild the pages.
class MainMenu : public GameScreen
{
public:
    MainMenu();

    // The constructor body.
    void Init();

    // Takes the current player's pages afresh: new ones come in with their appear animation and are
    // marked shown; the players' file is saved when asked.
    void RefreshComics(bool save);
    // The greeting of the current player (a single space without one), centred at y 708.
    void ShowGreeting();

    // Button callbacks, each given the pressed button.
    void OnPlay(Handle<> sender);
    void OnProfiles(Handle<> sender);
    // Also how the mode dialog follows a first profile made here.
    void OnMode(Handle<> sender);
    void OnOptions(Handle<> sender);
    void OnScores(Handle<> sender);
    void OnExit(Handle<> sender);
    // The exit question's yes.
    void OnExitConfirmed(Handle<> sender);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    // Made on first use and kept for the life of the menu.
    Handle<OptionsDialog> optionsDialog;
    Handle<PlayerDialog> playerDialog;
    Handle<ModeDialog> modeDialog;
    Handle<Label> greeting;
    Handle<Animation> background;
    DialogFrame panel;
    Handle<Button> playButton;
    Handle<ScoresDialog> scoresDialog;
    // Made once when the menu finds no player.
    Handle<NewPlayerDialog> newPlayerDialog;

private:
    // Opens a kept dialog, making and adding it first when needed.
    template <class D> void OpenKept(Handle<D>& dialog, Handle<D> (*create)());
};
} // namespace Game

Handle<Game::MainMenu> CreateMainMenu();
// A button on the large menu template.
Handle<Game::Button> CreateLargeMenuButton();

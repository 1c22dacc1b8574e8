#pragma once

#include "core/Handle.h"
#include "game/gui/AnimatedButton.h"
#include "game/gui/Dialog.h"
#include "game/gui/OptionsDialog.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
// The in-level menu: the logo over a column of four buttons that pop in one after the other.
// While it is open the level stands still and its sounds are held; restart and leaving for the
// map are confirmed with a message box, options open on top of it.
class PauseMenu : public Dialog
{
public:
    PauseMenu();
    ~PauseMenu() override = default;

    // The constructor body: the layout.
    void Init();

    void Draw(RenderQueue& queue) override;
    // Opens, pauses the level and holds its sounds.
    void Open() override;
    // Closes, lets the level run and plays its held sounds again.
    void Close() override;

    void OnContinueClicked(Handle<> sender);
    void OnRestartClicked(Handle<> sender);
    void OnOptionsClicked(Handle<> sender);
    void OnMapClicked(Handle<> sender);
    void OnRestartConfirmed(Handle<> sender);
    void OnMapConfirmed(Handle<> sender);

    Handle<AnimatedButton> continueButton;
    Handle<AnimatedButton> restartButton;
    Handle<AnimatedButton> optionsButton;
    Handle<AnimatedButton> mapButton;
    Handle<OptionsDialog> optionsDialog;
    Handle<Animation> logo;

private:
    // Every button's show target, with the staggered delays 0, 0.1, 0.2 and 0.4.
    void ShowButtons(bool show);
    // A message box on the current screen at layer 800, opened with the focus, whose yes runs the
    // callback.
    void Ask(const char* key, Callback yes);
};
} // namespace Game

Handle<Game::PauseMenu> CreatePauseMenu();

// A second counted handle when the object is of the class, else the empty handle.
Handle<Game::PauseMenu> CastToPauseMenu(int32_t slot, __BaseClass__* object);

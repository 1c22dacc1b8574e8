#pragma once

#include "core/Handle.h"
#include "game/gui/Button.h"
#include "game/gui/Dialog.h"
#include "game/gui/TextBox.h"

#include <cstdint>

namespace Game
{
class MainMenu;

// Asks the name of a new player profile. Ok is enabled only for a name that is not empty and
// differs from every profile's; ok makes the profile current, saves it, applies its volumes and
// greets it. The first-profile form has no cancel: a profile must be made.
class NewPlayerDialog : public Dialog
{
public:
    explicit NewPlayerDialog(uint8_t firstProfile);
    ~NewPlayerDialog() override = default;

    // The constructor body: the layout.
    void Init(uint8_t firstProfile);

    // Enter acts as ok; Escape closes while there is an enabled cancel.
    void OnKeyDown(int32_t key, int32_t flags) override;
    // The name rule for ok, and the name box keeps the focus while open.
    void Update(float dt) override;

    void OnOkClicked(Handle<> sender);
    void OnCancelClicked(Handle<> sender);

    Handle<Button> okButton;
    // None in the first-profile form.
    Handle<Button> cancelButton;
    Handle<TextBox> nameBox;
};
} // namespace Game

Handle<Game::NewPlayerDialog> CreateNewPlayerDialog(uint8_t firstProfile);
Handle<Game::NewPlayerDialog> CreateNewPlayerDialog();
// The screen's handle with a count when it is the main menu; none otherwise.
Handle<Game::MainMenu> CastToMainMenu(const Handle<>& screen);

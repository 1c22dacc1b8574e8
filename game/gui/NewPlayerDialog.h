#pragma once

#include "core/Handle.h"
#include "game/gui/Dialog.h"

#include <cstdint>

namespace Game
{
// The dialog that names a new player.
class NewPlayerDialog : public Dialog
{
public:
    explicit NewPlayerDialog(uint8_t withoutCancel);

    // The constructor body.
    void Init(uint8_t withoutCancel);

    Handle<> okButton;
    // None in the first-profile form.
    Handle<> cancelButton;
    // Where the new name is typed.
    Handle<> nameBox;
};
} // namespace Game

Handle<Game::NewPlayerDialog> CreateNewPlayerDialog(uint8_t withoutCancel);
Handle<Game::NewPlayerDialog> CreateNewPlayerDialog();

#pragma once

#include "core/Handle.h"
#include "core/PoolWString.h"
#include "game/gui/Button.h"
#include "game/gui/Dialog.h"
#include "game/gui/ListView.h"

#include <cstdint>

namespace Game
{
// The main menu's profile chooser: the players' names with buttons to make a profile, delete one,
// take the chosen one or cancel. The list is filled once, when the dialog is made.
class PlayerDialog : public Dialog
{
public:
    PlayerDialog();

    // The constructor body.
    void Init();

    void OnKeyDown(int32_t key, int32_t flags) override;
    // The children and the open value, then which buttons may be pressed.
    void Update(float dt) override;

    // Enter and Escape: OK and Cancel. Also the list's key handler.
    void OnKey(int32_t key);
    void OnSelectionChanged(Handle<> list);
    // Each acts only when the pressed button is enabled.
    void OnNewPlayerClicked(Handle<> sender);
    void OnDeleteClicked(Handle<> sender);
    void OnOkClicked(Handle<> sender);
    void OnCancelClicked(Handle<> sender);
    // The deletion question's yes and no.
    void OnDeleteConfirmed(Handle<> sender);
    void OnDeleteRefused(Handle<> sender);

    Handle<ListView> PlayerList;
    Handle<Button> newPlayerButton;
    Handle<Button> okButton;
    Handle<Button> cancelButton;
    Handle<Button> deleteButton;
    // The name the dialog acts on: the list's selection, or the current player's after a deletion.
    PoolWString SelectedName;
};
} // namespace Game

Handle<Game::PlayerDialog> CreatePlayerDialog();

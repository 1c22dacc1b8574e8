#pragma once

#include "core/Handle.h"
#include "game/gui/Button.h"
#include "game/gui/CheckBox.h"
#include "game/gui/Dialog.h"
#include "game/gui/Label.h"

#include <cstdint>

namespace Game
{
// The choice of the current player's time mode: three check boxes that act as one radio group,
// each with its description, and ok and cancel.
class ModeDialog : public Dialog
{
public:
    ModeDialog();
    ~ModeDialog() override = default;

    // The constructor body: the layout, with the player's mode checked.
    void Init();

    // Enter acts as ok; Escape closes while cancel is enabled.
    void OnKeyDown(int32_t key, int32_t flags) override;
    // Opens with the player's mode checked.
    void Open() override;

    // Checks the box alone.
    void SelectMode(Handle<> sender);
    // A click on the checked box leaves it checked.
    void KeepChecked(Handle<> sender);
    void OnOkClicked(Handle<> sender);
    void OnCancelClicked(Handle<> sender);

    // The box of a time mode (0 relax, 1 normal, 2 hardcore); none for any other value.
    Handle<CheckBox> BoxOf(int32_t mode) const;

    Handle<CheckBox> normalBox;
    Handle<CheckBox> relaxBox;
    Handle<CheckBox> hardcoreBox;
    Handle<Label> normalText;
    Handle<Label> relaxText;
    Handle<Label> hardcoreText;
    Handle<Button> okButton;
    Handle<Button> cancelButton;

private:
    // Checks the box of the current player's mode; any other value leaves the boxes as they are.
    void ShowPlayerMode();
};
} // namespace Game

Handle<Game::ModeDialog> CreateModeDialog();
// A check box on the big template without a caption.
Handle<Game::CheckBox> CreateBigCheckBoxPlain();
// An empty label in opaque black, the default font.
Handle<Game::Label> CreateEmptyBlackLabel();

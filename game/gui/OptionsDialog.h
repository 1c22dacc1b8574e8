#pragma once

#include "core/Handle.h"
#include "game/gui/Button.h"
#include "game/gui/CheckBox.h"
#include "game/gui/Dialog.h"
#include "game/gui/Slider.h"

#include <cstdint>

namespace Game
{
// The options of the current player: effects and music volumes, full screen, voices and tips.
// Volumes and the screen mode change at once; ok stores everything in the profile and saves it,
// cancel puts the volumes and the screen mode back as the profile has them.
class OptionsDialog : public Dialog
{
public:
    OptionsDialog();
    ~OptionsDialog() override = default;

    // The constructor body: the layout.
    void Init();

    // Enter acts as ok, Escape as cancel.
    void OnKeyDown(int32_t key, int32_t flags) override;
    // Opens and shows the current player's settings.
    void Open() override;

    void OnEffectsChanged(Handle<> sender);
    void OnMusicChanged(Handle<> sender);
    void OnFullScreenToggled(Handle<> sender);
    void OnOkClicked(Handle<> sender);
    void OnCancelClicked(Handle<> sender);

    Handle<CheckBox> fullScreenBox;
    Handle<CheckBox> tipsBox;
    Handle<Slider> effectsSlider;
    Handle<Slider> musicSlider;
    Handle<Button> okButton;
    Handle<Button> cancelButton;
    Handle<CheckBox> voicesBox;
};
} // namespace Game

Handle<Game::OptionsDialog> CreateOptionsDialog();
// A slider on the options' image set.
Handle<Game::Slider> CreateOptionSlider(float value);
// A captioned check box on the big template, 4 pixels between box and caption.
Handle<Game::CheckBox> CreateBigCheckBox(uint8_t checked, const PoolWString& caption);

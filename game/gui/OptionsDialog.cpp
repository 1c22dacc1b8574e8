/*
 * Builds the options dialog for the current player and keeps the live settings in step with it.
 * The sliders change the group volumes and the full-screen box changes the screen mode as soon as
 * they move. Ok copies every control into the player and saves the profiles. Cancel puts back the
 * volumes and the screen mode from the player, and the check boxes are brought back to the stored
 * values the next time the dialog opens. Enter and Escape go through the same button handlers, so
 * a disabled button also blocks its key.
 */
#include "game/gui/OptionsDialog.h"

#include "game/app/Game.h"
#include "game/app/VideoMode.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/Label.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundManager.h"
#include "game/screens/Player.h"

#include <algorithm>

namespace Game
{
namespace
{
Player* CurrentPlayer()
{
    return gGame != nullptr ? gGame->currentPlayer.Get() : nullptr;
}

bool IsVolume(float v)
{
    // Both ends count, so 0 and 1 are valid volumes.
    return v >= 0.0f && v <= 1.0f;
}
} // namespace

OptionsDialog::OptionsDialog()
{
    Init();
}

void OptionsDialog::Init()
{
    const float W = 515.0f;
    x = RoundHalfDown(254.5f);
    y = RoundHalfDown(159.0f);
    width = W;
    height = 450.0f;
    // Without a current player the controls start at 0 and unchecked, and Open leaves them that
    // way.
    const Player* player = CurrentPlayer();

    Handle<Label> title = CreateLabel(
        GameText("button options"), FontRef(GetFont(PoolString("Data\\Fonts\\georgia.font")).Get()), kWhite);
    title->x = RoundHalfDown((W - title->width) * 0.5f);
    title->y = 30.0f;
    AddChild(title);

    // One row: the slider at the right, its label at the left, centred on each other.
    float rowY = title->height + 20.0f + 30.0f;
    auto row = [&](Handle<Slider>& slider, float value, Callback onChange, const char* key)
    {
        slider = CreateOptionSlider(value);
        slider->onChange = onChange;
        slider->x = RoundHalfDown(W - slider->width - 45.0f);
        slider->y = RoundHalfDown(rowY);
        AddChild(slider);
        Handle<Label> label = CreateLabelWithColor(GameText(key), kBlack);
        label->x = 45.0f;
        label->y = RoundHalfDown(rowY + (slider->height - label->height) * 0.5f);
        AddChild(label);
        // The row's step is its taller part, so for example a 30 px slider beside a 20 px label
        // moves rowY by 30 + 20.
        return std::max(slider->height, label->height);
    };
    rowY += row(effectsSlider, player != nullptr ? player->EffectsVolume : 0.0f,
                OwnCallback<OptionsDialog, &OptionsDialog::OnEffectsChanged>(), "options effects") +
            20.0f;
    rowY += row(musicSlider, player != nullptr ? player->MusicVolume : 0.0f,
                OwnCallback<OptionsDialog, &OptionsDialog::OnMusicChanged>(), "options music") +
            20.0f;

    auto box = [&](Handle<CheckBox>& made, bool checked, const char* key)
    {
        made = CreateBigCheckBox(checked ? 1 : 0, GameText(key));
        made->x = 45.0f;
        made->y = RoundHalfDown(rowY);
        AddChild(made);
    };
    // These starting states are only placeholders, because Open replaces them from the player.
    box(fullScreenBox, false, "options fullscreen");
    // Only the full-screen box reacts at once; the voices and tips boxes take effect only on ok.
    fullScreenBox->onChange = OwnCallback<OptionsDialog, &OptionsDialog::OnFullScreenToggled>();
    rowY += fullScreenBox->height + 20.0f;
    box(voicesBox, false, "options disable_voices");
    rowY += voicesBox->height + 20.0f;
    box(tipsBox, player != nullptr && player->ShowTips, "options tips");

    // The buttons share one row 40 px below the tips box.
    const float buttonsY = RoundHalfDown(rowY + tipsBox->height + 40.0f);
    okButton = CreateDialogButton();
    okButton->text = GameText("button ok");
    okButton->onClick = OwnCallback<OptionsDialog, &OptionsDialog::OnOkClicked>();
    okButton->x = RoundHalfDown(90.0f);
    okButton->y = buttonsY;
    AddChild(okButton);
    cancelButton = CreateDialogButton();
    cancelButton->text = GameText("button cancel");
    cancelButton->onClick = OwnCallback<OptionsDialog, &OptionsDialog::OnCancelClicked>();
    // Cancel's right edge sits 90 px from the dialog's right edge, matching ok's 90 px from the
    // left.
    cancelButton->x = RoundHalfDown(W - cancelButton->width - 90.0f);
    cancelButton->y = buttonsY;
    AddChild(cancelButton);
    modal = true;
}

void OptionsDialog::Open()
{
    Dialog::Open();
    const Player* player = CurrentPlayer();
    if (player == nullptr)
        return;
    // A stored volume outside 0..1 is not shown.
    if (IsVolume(player->MusicVolume))
        musicSlider->value = player->MusicVolume;
    if (IsVolume(player->EffectsVolume))
        effectsSlider->value = player->EffectsVolume;
    tipsBox->checked = player->ShowTips;
    voicesBox->checked = player->DisableVoices;
    fullScreenBox->checked = player->FullScreen;
}

void OptionsDialog::OnEffectsChanged(Handle<>)
{
    ApplyGroupVolume(effectsSlider->value, 0);
}

void OptionsDialog::OnMusicChanged(Handle<>)
{
    ApplyGroupVolume(musicSlider->value, 1);
}

void OptionsDialog::OnFullScreenToggled(Handle<>)
{
    SetFullScreen(fullScreenBox->checked);
}

void OptionsDialog::OnOkClicked(Handle<> sender)
{
    auto* button = dynamic_cast<Button*>(sender.Get());
    if (button == nullptr || !button->enabled)
        return;
    // The volumes are applied again here so that the applied state matches what gets stored.
    ApplyGroupVolume(musicSlider->value, 1);
    ApplyGroupVolume(effectsSlider->value, 0);
    if (Player* player = CurrentPlayer())
    {
        player->DisableVoices = voicesBox->checked;
        player->ShowTips = tipsBox->checked;
        // The comparison must run before the player's flag is overwritten two lines below.
        if (fullScreenBox->checked != player->FullScreen)
        {
            // The screen mode has changed: the dialog goes at once instead of fading.
            openValue = 0.0f;
            player->FullScreen = fullScreenBox->checked;
        }
        player->MusicVolume = musicSlider->value;
        player->EffectsVolume = effectsSlider->value;
    }
    if (gGame != nullptr)
        gGame->SavePlayers();
    Close();
}

void OptionsDialog::OnCancelClicked(Handle<> sender)
{
    auto* button = dynamic_cast<Button*>(sender.Get());
    if (button == nullptr || !button->enabled)
        return;
    if (const Player* player = CurrentPlayer())
    {
        ApplyGroupVolume(player->MusicVolume, 1);
        ApplyGroupVolume(player->EffectsVolume, 0);
        // The screen mode is only switched back if it differs from the player's setting, and
        // switching back skips the fade as ok does.
        if (player->FullScreen != (FullScreenFlag != 0))
        {
            openValue = 0.0f;
            SetFullScreen(player->FullScreen);
        }
    }
    Close();
}

void OptionsDialog::OnKeyDown(int32_t key, int32_t)
{
    if (key == 13)
        OnOkClicked(okButton);
    else if (key == 27)
        OnCancelClicked(cancelButton);
}
} // namespace Game

Handle<Game::OptionsDialog> CreateOptionsDialog()
{
    return CreateObject<Game::OptionsDialog>();
}

Handle<Game::Slider> CreateOptionSlider(float value)
{
    // Every option slider uses this one image set.
    return CreateSlider(value, "data\\images\\gui\\slider");
}

Handle<Game::CheckBox> CreateBigCheckBox(uint8_t checked, const PoolWString& caption)
{
    return CreateCheckBox("data\\images\\gui\\checkBox\\big", checked, caption.CStr(), 4.0f);
}

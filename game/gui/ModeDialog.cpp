/*
 * Lets the player pick one of three play modes, with check boxes acting as radio buttons: checking
 * one clears the other two, and unchecking is undone. The boxes show the current player's saved
 * mode on construction and on each Open. OK writes the checked box's index to the player,
 * refreshes the main menu's comics and saves the players. Cancel and Escape only close the dialog.
 */
#include "game/gui/ModeDialog.h"

#include "game/app/Game.h"
#include "game/gui/ControlDraw.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Player.h"

namespace Game
{
ModeDialog::ModeDialog()
{
    Init();
}

void ModeDialog::Init()
{
    x = RoundHalfDown(212.0f);
    y = RoundHalfDown(234.0f);
    width = 600.0f;
    height = 300.0f;
    struct Row
    {
        Handle<CheckBox>* box;
        Handle<Label>* text;
        const char* caption;
        const char* description;
        float boxY;
    };
    // Each row names the box and label members it fills, so one loop builds all three. The order
    // relax, normal, hardcore matches BoxOf's 0, 1 and 2.
    const Row rows[] = {
        {&relaxBox, &relaxText, "mode relax", "description relax mode", 50.0f},
        {&normalBox, &normalText, "mode normal", "description normal mode", 100.0f},
        {&hardcoreBox, &hardcoreText, "mode hardcore", "description hardcore mode", 150.0f},
    };
    for (const Row& row : rows)
    {
        Handle<CheckBox>& box = *row.box;
        box = CreateBigCheckBoxPlain();
        box->SetText(GameText(row.caption));
        box->x = 50.0f;
        box->y = row.boxY;
        box->onCheck = OwnCallback<ModeDialog, &ModeDialog::SelectMode>();
        box->onChange = OwnCallback<ModeDialog, &ModeDialog::KeepChecked>();
        AddChild(box);

        Handle<Label>& text = *row.text;
        text = row.box == &relaxBox ? CreateLabelFromAnsi(PoolString(" ")) : CreateEmptyBlackLabel();
        // The description label repeats the caption before the description text and wraps at 400
        // px.
        PoolWString description = GameText(row.caption);
        description.Append(PoolWString(u" "));
        description.Append(GameText(row.description));
        text->SetText(description, 400);
        text->x = box->width + 100.0f;
        // The label is centred vertically on its box: a 40-px box with 20-px text gives y = boxY +
        // 10.
        text->y = row.boxY + (box->height - text->height) * 0.5f;
        AddChild(text);
    }

    okButton = CreateDialogButton();
    okButton->text = GameText("button ok");
    okButton->onClick = OwnCallback<ModeDialog, &ModeDialog::OnOkClicked>();
    okButton->x = 50.0f;
    // Both buttons sit 75 below the last box. Cancel's right edge is at 550, 50 in from the right
    // side of the 600-px dialog.
    okButton->y = hardcoreBox->y + 75.0f;
    AddChild(okButton);
    cancelButton = CreateDialogButton();
    cancelButton->text = GameText("button cancel");
    cancelButton->onClick = OwnCallback<ModeDialog, &ModeDialog::OnCancelClicked>();
    cancelButton->x = 550.0f - cancelButton->width;
    cancelButton->y = hardcoreBox->y + 75.0f;
    AddChild(cancelButton);
    modal = true;
    // This call comes last because SelectMode touches all three boxes, which must exist by then.
    ShowPlayerMode();
}

Handle<CheckBox> ModeDialog::BoxOf(int32_t mode) const
{
    switch (mode)
    {
    case 0:
        return relaxBox;
    case 1:
        return normalBox;
    case 2:
        return hardcoreBox;
    default:
        return Handle<CheckBox>();
    }
}

void ModeDialog::ShowPlayerMode()
{
    const Player* player = gGame != nullptr ? gGame->currentPlayer.Get() : nullptr;
    if (player == nullptr)
        return;
    Handle<CheckBox> box = BoxOf(player->SelectedMode);
    // A saved mode outside 0 to 2 leaves the boxes as they are.
    if (box.Get() != nullptr)
        SelectMode(box);
}

void ModeDialog::Open()
{
    Dialog::Open();
    ShowPlayerMode();
}

void ModeDialog::SelectMode(Handle<> sender)
{
    relaxBox->checked = false;
    normalBox->checked = false;
    hardcoreBox->checked = false;
    if (auto* box = dynamic_cast<CheckBox*>(sender.Get()))
        box->checked = true;
}

void ModeDialog::KeepChecked(Handle<> sender)
{
    // When a change leaves the sender unchecked, the check is put back, so one box always stays
    // chosen.
    if (auto* box = dynamic_cast<CheckBox*>(sender.Get()); box != nullptr && !box->checked)
        box->checked = true;
}

void ModeDialog::OnOkClicked(Handle<> sender)
{
    auto* button = dynamic_cast<Button*>(sender.Get());
    if (button == nullptr || !button->enabled)
        return;
    if (Player* player = gGame != nullptr ? gGame->currentPlayer.Get() : nullptr)
    {
        // If no box is checked, the saved mode stays as it was.
        if (relaxBox->checked)
            player->SelectedMode = 0;
        else if (normalBox->checked)
            player->SelectedMode = 1;
        else if (hardcoreBox->checked)
            player->SelectedMode = 2;
    }
    if (gGame != nullptr)
    {
        if (auto* menu = dynamic_cast<MainMenu*>(gGame->mainMenu.Get()))
            menu->RefreshComics(false);
        gGame->SavePlayers();
    }
    Close();
}

void ModeDialog::OnCancelClicked(Handle<> sender)
{
    auto* button = dynamic_cast<Button*>(sender.Get());
    if (button != nullptr && button->enabled)
        Close();
}

void ModeDialog::OnKeyDown(int32_t key, int32_t)
{
    // Escape checks the cancel button's enabled flag directly; Enter goes through OnOkClicked,
    // which checks the OK button's flag.
    if (key == 13)
        OnOkClicked(okButton);
    else if (key == 27 && cancelButton->enabled)
        Close();
}
} // namespace Game

Handle<Game::ModeDialog> CreateModeDialog()
{
    return CreateObject<Game::ModeDialog>();
}

Handle<Game::CheckBox> CreateBigCheckBoxPlain()
{
    return CreateCheckBox("data\\images\\gui\\checkBox\\big");
}

Handle<Game::Label> CreateEmptyBlackLabel()
{
    return CreateEmptyLabel(Game::DefaultFont(), Game::kBlack);
}

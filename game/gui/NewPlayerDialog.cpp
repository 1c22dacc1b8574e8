/*
 * Builds and runs the dialog that names a new player profile and, on ok, makes that profile
 * current. The name box passes every key to the dialog, so Enter in the box acts as ok. Update
 * enables ok every frame according to the name rule, and OnOkClicked checks the rule again before
 * it adds the profile to the game and to the main menu's list, saves, applies the volumes and
 * greets. When the main menu has no player dialog, the menu goes on to ask for the time mode after
 * the dialog closes.
 */
#include "game/gui/NewPlayerDialog.h"

#include "game/app/Game.h"
#include "game/app/VideoMode.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/ListView.h"
#include "game/objects/CheckedCast.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundManager.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Player.h"
#include "game/screens/PlayerDialog.h"

namespace Game
{
namespace
{
void ForwardKey(GameObject* target, int32_t key, int32_t flags)
{
    // Used as the name box's key callback with the dialog as target, this sends the box's key
    // presses into the dialog's OnKeyDown.
    target->OnKeyDown(key, flags);
}

// Whether no profile of the game has exactly this name (no case folding).
bool IsNewName(const PoolWString& name)
{
    if (gGame == nullptr)
        return true;
    for (int32_t i = 0; i < gGame->players.Count(); ++i)
        if (const auto* player = dynamic_cast<const Player*>(gGame->players.At(i).Get()))
            if (player->Name.Length() == name.Length() && PoolWString::Compare(player->Name, name) == 0)
                return false;
    return true;
}

// The main menu's profile list, when the menu has its player dialog.
ListView* MenuPlayerList(MainMenu& menu)
{
    PlayerDialog* dialog = menu.playerDialog.Get();
    return dialog != nullptr ? dialog->PlayerList.Get() : nullptr;
}
} // namespace

NewPlayerDialog::NewPlayerDialog(uint8_t firstProfile)
{
    Init(firstProfile);
}

void NewPlayerDialog::Init(uint8_t firstProfile)
{
    x = RoundHalfDown(262.0f);
    y = RoundHalfDown(264.0f);
    width = 500.0f;
    height = 240.0f;
    Handle<Label> header =
        CreateEmptyLabel(FontRef(GetFont(PoolString("Data\\Fonts\\georgia.font")).Get()), kWhite);
    header->SetText(GameText("new profile header"), int32_t(width - 80.0f));
    header->x = RoundHalfDown((500.0f - header->width) * 0.5f);
    header->y = RoundHalfDown(20.0f);
    AddChild(header);

    nameBox = CreateNameTextBox();
    nameBox->x = RoundHalfDown(75.0f);
    nameBox->y = 90.0f;
    nameBox->width = 350.0f;
    nameBox->height = 40.0f;
    // Every key pressed in the box also reaches the dialog.
    nameBox->keyCallback.target = WeakHandle<>::FromIndex(ownHandle);
    nameBox->keyCallback.function = &ForwardKey;
    AddChild(nameBox);

    okButton = CreateDialogButton();
    okButton->text = GameText("button ok");
    okButton->onClick = OwnCallback<NewPlayerDialog, &NewPlayerDialog::OnOkClicked>();
    // The normal form puts ok at the left and cancel at the right, each 40 px inside the 500-wide
    // dialog. Both sit with their bottoms at 220, which is 20 px above the dialog's lower edge.
    if (firstProfile == 0)
    {
        okButton->x = RoundHalfDown(40.0f);
        okButton->y = RoundHalfDown(220.0f - okButton->height);
        cancelButton = CreateDialogButton();
        cancelButton->text = GameText("button cancel");
        cancelButton->onClick = OwnCallback<NewPlayerDialog, &NewPlayerDialog::OnCancelClicked>();
        cancelButton->x = RoundHalfDown(460.0f - cancelButton->width);
        cancelButton->y = RoundHalfDown(220.0f - cancelButton->height);
        AddChild(okButton);
        AddChild(cancelButton);
    }
    else
    {
        // With no cancel, ok sits alone, centred.
        okButton->x = RoundHalfDown((500.0f - okButton->width) * 0.5f);
        okButton->y = RoundHalfDown(220.0f - okButton->height);
        AddChild(okButton);
    }
    modal = true;
}

void NewPlayerDialog::Update(float dt)
{
    Control::Update(dt);
    StepOpenValue(dt);
    const PoolWString name = nameBox->GetText();
    // The rule is checked again on every frame, so ok turns off as soon as the name is emptied or
    // matches a profile.
    okButton->enabled = !name.IsEmpty() && IsNewName(name);
    if (isOpen && gGame != nullptr)
        gGame->focusObject = nameBox;
}

void NewPlayerDialog::OnOkClicked(Handle<> sender)
{
    auto* button = dynamic_cast<Button*>(sender.Get());
    if (button == nullptr || !button->enabled || gGame == nullptr)
        return;
    // The button's flag is refreshed once a frame; Enter can come after a key of the same frame.
    const PoolWString name = nameBox->GetText();
    if (name.IsEmpty() || !IsNewName(name))
        return;
    Handle<Player> player = CreatePlayer();
    player->Name = name;
    gGame->players.Append(player);

    bool openMode = false;
    Handle<MainMenu> menu = CastToMainMenu(gGame->currentScreen);
    if (menu.Get() != nullptr)
    {
        if (menu->playerDialog.Get() != nullptr)
        {
            if (ListView* list = MenuPlayerList(*menu.Get()))
            {
                list->AddItem(player->Name);
                list->SelectText(player->Name, 1);
            }
        }
        else
        {
            // This path is only reachable with a main menu, so the later OnMode call has a menu to
            // act on.
            openMode = true;
        }
    }
    const int32_t at = gGame->players.IndexOf(player);
    // The handle is built again from the stored entry's slot instead of being copied from the
    // local player handle.
    gGame->currentPlayer = Handle<Player>(gGame->players.At(at).Slot(), true);
    player->FullScreen = FullScreenFlag != 0;
    gGame->SavePlayers();
    // Group 1 carries the music volume and group 0 the effects volume, the same pairing the
    // options dialog uses.
    ApplyGroupVolume(player->MusicVolume, 1);
    ApplyGroupVolume(player->EffectsVolume, 0);
    // The greeting names the current player, which the new profile now is.
    if (auto* greeter = dynamic_cast<MainMenu*>(gGame->mainMenu.Get()))
        greeter->ShowGreeting();
    // The dialog closes before the mode choice opens.
    Close();
    // A first profile chooses its time mode next.
    if (openMode)
        menu->OnMode(Handle<>());
}

void NewPlayerDialog::OnCancelClicked(Handle<> sender)
{
    auto* button = dynamic_cast<Button*>(sender.Get());
    if (button != nullptr && button->enabled)
        Close();
}

void NewPlayerDialog::OnKeyDown(int32_t key, int32_t)
{
    if (key == 13)
        OnOkClicked(okButton);
    else if (key == 27 && cancelButton.Get() != nullptr && cancelButton->enabled)
        Close();
}
} // namespace Game

Handle<Game::NewPlayerDialog> CreateNewPlayerDialog(uint8_t firstProfile)
{
    return CreateObject<Game::NewPlayerDialog>(firstProfile);
}

Handle<Game::NewPlayerDialog> CreateNewPlayerDialog()
{
    // The form with no argument has a cancel button.
    return CreateObject<Game::NewPlayerDialog>(uint8_t{0});
}

Handle<Game::MainMenu> CastToMainMenu(const Handle<>& screen)
{
    return CheckedCast<Game::MainMenu>(screen);
}

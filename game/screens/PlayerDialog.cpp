/*
 * Builds a modal profile dialog whose list is filled from the game's players, and handles its
 * buttons and the Enter and Escape keys. SelectedName carries the chosen name between the list and
 * the handlers. OK finds the player by that name, makes it current, saves, and applies its volumes
 * and display mode. Delete asks through a message box whose yes and no come back to
 * OnDeleteConfirmed and OnDeleteRefused. Update resets the buttons' enabled flags each frame, and
 * each of the four button handlers checks the sender's flag first.
 */
#include "game/screens/PlayerDialog.h"

#include "game/app/Game.h"
#include "game/app/VideoMode.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/Label.h"
#include "game/gui/MessageBox.h"
#include "game/gui/NewPlayerDialog.h"
#include "game/gui/TextBox.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundManager.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Player.h"

namespace Game
{
namespace
{
constexpr float kWidth = 305.0f;
// Once the list holds eight names, the new-player button is disabled.
constexpr int32_t kMostPlayers = 8;

GameScreen* CurrentScreen()
{
    return gGame ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
}

// Key presses pass the button itself, so a disabled button also blocks its key.
bool Enabled(const Handle<>& sender)
{
    auto* button = dynamic_cast<Button*>(sender.Get());
    return button != nullptr && button->enabled;
}

// The first player of the game's list with exactly this name; -1 when none.
int32_t FindPlayer(const PoolWString& name)
{
    // Callers check gGame first. A duplicate name finds its first holder.
    for (int32_t i = 0; i < gGame->players.Count(); ++i)
        if (auto* player = dynamic_cast<Player*>(gGame->players.At(i).Get()))
            if (PoolWString::Equals(player->Name, name))
                return i;
    return -1;
}

// Lets the list hand keys to the dialog, so Enter and Escape work while the list has the focus.
void ListKey(GameObject* target, int32_t key, int32_t)
{
    if (auto* dialog = dynamic_cast<PlayerDialog*>(target))
        dialog->OnKey(key);
}
} // namespace

PlayerDialog::PlayerDialog()
{
    Init();
}

void PlayerDialog::Init()
{
    x = 359.0f;
    y = 126.0f;
    width = kWidth;
    height = 515.0f;

    Handle<Label> header =
        CreateEmptyLabel(FontRef(GetFont(PoolString("Data\\Fonts\\georgia.font")).Get()), kWhite);
    header->SetText(GameText("profile header"), int32_t(kWidth - 80.0f));
    // The header wraps at 80 less than the dialog's width and is centred on the rounded gap.
    header->x = RoundHalfDown((kWidth - header->width) / 2.0f);
    header->y = 20.0f;
    AddChild(header);

    PlayerList = CreateListView();
    PlayerList->x = 52.0f;
    PlayerList->y = 80.0f;
    PlayerList->width = 200.0f;
    PlayerList->height = 200.0f;
    if (gGame)
    {
        for (int32_t i = 0; i < gGame->players.Count(); ++i)
            if (auto* player = dynamic_cast<Player*>(gGame->players.At(i).Get()))
                PlayerList->AddItem(player->Name);
        if (Player* current = gGame->currentPlayer.Get())
            PlayerList->SelectText(current->Name, 0);
    }
    // Starts from the list's selection, which was set just above from the current player.
    SelectedName = PlayerList->GetSelectedText();
    PlayerList->keyHandler.target = WeakHandle<>::FromIndex(ownHandle);
    PlayerList->keyHandler.function = &ListKey;
    PlayerList->onSelect = OwnCallback<PlayerDialog, &PlayerDialog::OnSelectionChanged>();
    AddChild(PlayerList);

    // Each button centred, not rounded, below the element before it.
    float below = PlayerList->y + PlayerList->height + 20.0f;
    const auto place = [&](Handle<Button>& button, const char* key, Callback onClick)
    {
        button = CreateDialogButton();
        button->text = GameText(key);
        button->onClick = onClick;
        button->x = (kWidth - button->width) / 2.0f;
        button->y = RoundHalfDown(below);
        below = button->y + button->height + 10.0f;
        AddChild(button);
    };
    place(newPlayerButton, "button new player", OwnCallback<PlayerDialog, &PlayerDialog::OnNewPlayerClicked>());
    place(deleteButton, "button delete", OwnCallback<PlayerDialog, &PlayerDialog::OnDeleteClicked>());
    place(okButton, "button ok", OwnCallback<PlayerDialog, &PlayerDialog::OnOkClicked>());
    place(cancelButton, "button cancel", OwnCallback<PlayerDialog, &PlayerDialog::OnCancelClicked>());
    takesFocus = true;
    modal = true;
}

void PlayerDialog::Update(float dt)
{
    Dialog::Update(dt);
    // Recomputed each frame, so the enabled flags follow the list without each handler updating
    // them.
    okButton->enabled = !SelectedName.IsEmpty();
    deleteButton->enabled = !PlayerList->GetSelectedText().IsEmpty();
    newPlayerButton->enabled = PlayerList->items.Count() < kMostPlayers;
    // Cancel is blocked only when a current player exists while the list is empty.
    cancelButton->enabled = !(gGame && gGame->currentPlayer.Get() && PlayerList->items.Count() == 0);
}

void PlayerDialog::OnKeyDown(int32_t key, int32_t)
{
    OnKey(key);
}

void PlayerDialog::OnKey(int32_t key)
{
    if (key == 13)
        OnOkClicked(okButton);
    else if (key == 27)
        OnCancelClicked(cancelButton);
}

void PlayerDialog::OnSelectionChanged(Handle<>)
{
    SelectedName = PlayerList->GetSelectedText();
    // Enabled here at once rather than at the next Update, so OK works in the same frame.
    okButton->enabled = true;
}

void PlayerDialog::OnOkClicked(Handle<> sender)
{
    if (!Enabled(sender) || SelectedName.IsEmpty() || !gGame)
        return;
    const int32_t found = FindPlayer(SelectedName);
    // A name not found in the players leaves the current player unchanged.
    if (found >= 0)
        gGame->currentPlayer = Handle<Player>(gGame->players.At(found).Slot(), true);
    // The players are saved even when no current player results.
    gGame->SavePlayers();
    Player* player = gGame->currentPlayer.Get();
    if (player == nullptr)
    {
        Close();
        return;
    }
    // Music volume goes to group 1 and effects to group 0.
    ApplyGroupVolume(player->MusicVolume, 1);
    ApplyGroupVolume(player->EffectsVolume, 0);
    // The display mode changes only when the player's flag differs from the present one.
    if ((FullScreenFlag != 0) != (player->FullScreen != 0))
    {
        // Gone at once rather than fading over the change of display.
        openValue = 0.0f;
        SetFullScreen(player->FullScreen != 0);
    }
    if (auto* menu = dynamic_cast<MainMenu*>(gGame->mainMenu.Get()))
    {
        menu->ShowGreeting();
        menu->RefreshComics(true);
    }
    Close();
}

void PlayerDialog::OnCancelClicked(Handle<> sender)
{
    if (!Enabled(sender))
        return;
    if (gGame)
        gGame->SavePlayers();
    Close();
}

void PlayerDialog::OnNewPlayerClicked(Handle<> sender)
{
    if (!Enabled(sender))
        return;
    Handle<NewPlayerDialog> dialog = CreateNewPlayerDialog();
    dialog->layer = 800;
    if (GameScreen* screen = CurrentScreen())
        screen->AddObject(dialog);
    dialog->Open();
    // The name box gets the keyboard at once.
    if (gGame)
        gGame->focusObject = dialog->nameBox;
}

void PlayerDialog::OnDeleteClicked(Handle<> sender)
{
    if (!Enabled(sender) || SelectedName.IsEmpty())
        return;
    PoolWString question = GameText("message delete user");
    question.Append(PoolWString(u" "));
    question.Append(SelectedName);
    question.Append(PoolWString(u"?"));
    Handle<MessageBox> box = CreateMessageBox(question);
    // Both answers come back to this dialog, which takes the focus back from the box.
    box->yesCallback = OwnCallback<PlayerDialog, &PlayerDialog::OnDeleteConfirmed>();
    box->noCallback = OwnCallback<PlayerDialog, &PlayerDialog::OnDeleteRefused>();
    box->layer = 800;
    if (GameScreen* screen = CurrentScreen())
        screen->AddObject(box);
    box->Open();
    if (gGame)
        gGame->focusObject = box;
}

void PlayerDialog::OnDeleteConfirmed(Handle<>)
{
    if (!gGame)
        return;
    const int32_t found = FindPlayer(SelectedName);
    if (found >= 0)
    {
        Handle<> doomed = gGame->players.At(found);
        // Deleting the current player first makes a neighbour current. With three players,
        // deleting index 2 picks index 1, and deleting index 0 or 1 picks the one after it. With
        // one player, a fresh unnamed player becomes current.
        if (doomed.Get() == gGame->currentPlayer.Get())
        {
            const int32_t count = gGame->players.Count();
            if (count == 1)
                gGame->currentPlayer = CreatePlayer();
            else
            {
                const int32_t next = found == count - 1 ? found - 1 : found + 1;
                gGame->currentPlayer = Handle<Player>(gGame->players.At(next).Slot(), true);
            }
        }
        const PoolWString name = static_cast<Player*>(doomed.Get())->Name;
        // Only the first list row with the name is removed.
        for (int32_t row = 0; row < PlayerList->items.Count(); ++row)
            if (PoolWString::Equals(PlayerList->items.At(row), name))
            {
                PlayerList->RemoveItem(row);
                break;
            }
        // Removed only after the neighbour was chosen, so the indices used above were still valid.
        gGame->players.RemoveAt(found);
        // A damaged players file can leave no current player: nothing is selected then.
        SelectedName = gGame->currentPlayer.Get() != nullptr ? gGame->currentPlayer->Name : PoolWString();
        // An unnamed current player selects nothing.
        if (!PlayerList->SelectText(SelectedName, 1))
            PlayerList->SetSelectedIndex(-1, 0);
    }
    // Saved even when the name was not found.
    gGame->SavePlayers();
    // Focus returns from the message box to this dialog.
    gGame->focusObject = Handle<>::FromIndex(ownHandle);
}

void PlayerDialog::OnDeleteRefused(Handle<>)
{
    if (gGame)
        gGame->focusObject = Handle<>::FromIndex(ownHandle);
}
} // namespace Game

Handle<Game::PlayerDialog> CreatePlayerDialog()
{
    return CreateObject<Game::PlayerDialog>();
}

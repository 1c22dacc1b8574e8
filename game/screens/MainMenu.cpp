/*
 * Builds the main menu once in Init and handles its six buttons. Init stores the menu's handle in
 * gGame->mainMenu, and OnPlay clears it when leaving for the map. OpenKept makes each kept dialog
 * on its first open and reuses it afterwards, moving focus to it before it opens. Update enables
 * the play button only while a current player exists. With no player, it makes a new-player dialog
 * once and focuses its name box. RefreshComics rebuilds the comics icons from the current player's
 * stats and marks newly unlocked pages as shown.
 */
#include "game/screens/MainMenu.h"

#include "game/app/Game.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/MessageBox.h"
#include "game/gui/ModeDialog.h"
#include "game/gui/NewPlayerDialog.h"
#include "game/gui/OptionsDialog.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/MenuComicsObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/screens/Player.h"
#include "game/screens/PlayerDialog.h"
#include "game/screens/ScoresDialog.h"

namespace Game
{
namespace
{
constexpr Color kCaptionBrown{{78, 31, 3, 255}};
constexpr FloatRect kPanel{337.0f, 200.0f, 350.0f, 540.0f};

// Binds a MainMenu member as a callback on the given menu handle.
template <void (MainMenu::*Method)(Handle<>)> Callback MenuCallback(const Handle<>& menu)
{
    return MakeCallback<MainMenu, Method>(menu);
}

// Returns empty text when gGame is null.
PoolWString MenuText(const char* key)
{
    return gGame ? gGame->strings.GetText(PoolString(key)) : PoolWString();
}

// Zeroes the fade together with setting the screen id; gGame must not be null here.
void RequestScreen(int32_t id)
{
    gGame->fade = 0.0f;
    gGame->requestedScreen = id;
}
} // namespace

MainMenu::MainMenu()
{
    Init();
}

void MainMenu::Init()
{
    background = MakeAnimation("data\\images\\mainmenu\\main_menu");
    // The big picture is drawn from its own texture, not through the shared atlas.
    if (AnimationResource* resource = background->resource.Get())
        resource->atlasAllowed = 0;
    panel.Load();

    // The greeting starts as a single space, and ShowGreeting then fills in the text and places
    // it.
    greeting = CreateLabel(PoolWString(u" "), DefaultFont(), kBlack);
    ShowGreeting();
    AddObject(greeting);

    Handle<AnimationObject> logo = CreateAnimationObject(PoolString("data\\images\\gui\\logo\\main_menu_logo"));
    // Centred on the playfield by its drawn picture, not by its box.
    const FloatRect box = FrameOf(Handle<Animation>(logo->animation.Slot(), true));
    // x is half of 1024 minus the object's width, rounded, less the drawn frame's left offset.
    logo->x = RoundHalfDown((1024.0f - logo->width) * 0.5f) - box.x;
    logo->y = RoundHalfDown(logo->y);
    AddObject(logo);

    // Every callback is bound to the menu's own handle, made from ownHandle, and the game's
    // main-menu field keeps the same handle.
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    // keys and callbacks are parallel arrays: entry i of each belongs to the i-th button from the
    // top.
    const char* const keys[] = {"button play",    "button profiles", "button mode",
                                "button options", "button scores",   "button exit"};
    const Callback callbacks[] = {MenuCallback<&MainMenu::OnPlay>(self),    MenuCallback<&MainMenu::OnProfiles>(self),
                                  MenuCallback<&MainMenu::OnMode>(self),    MenuCallback<&MainMenu::OnOptions>(self),
                                  MenuCallback<&MainMenu::OnScores>(self),  MenuCallback<&MainMenu::OnExit>(self)};
    const FontRef font(GetFont(PoolString("Data\\Fonts\\myriadpro24regular05.font")).Get());
    // Buttons stack from y 280 with a 10-pixel gap, each y rounded. A 60-high button puts the next
    // one at 350.
    float y = RoundHalfDown(280.0f);
    for (int i = 0; i < 6; ++i)
    {
        Handle<Button> button = CreateLargeMenuButton();
        button->text = MenuText(keys[i]);
        button->font = font;
        button->textColour = kCaptionBrown;
        button->onClick = callbacks[i];
        button->x = RoundHalfDown((1024.0f - button->width) * 0.5f);
        button->y = y;
        y = RoundHalfDown(y + button->height + 10.0f);
        AddObject(button);
        // Only the first button, play, is kept, so Update can enable or disable it.
        if (i == 0)
            playButton = button;
    }

    // Passing true saves the players' file, because newly shown pages have their shown flag set.
    RefreshComics(true);
    if (gGame)
        gGame->mainMenu = self;
}

void MainMenu::ShowGreeting()
{
    PoolWString text(u" ");
    // Without a current player, the text stays a single space.
    if (gGame && gGame->currentPlayer.Get())
    {
        text = MenuText("hello player");
        text.Append(PoolWString(u" "));
        text.Append(gGame->currentPlayer->Name);
    }
    greeting->SetText(text);
    greeting->x = RoundHalfDown((1024.0f - greeting->width) * 0.5f);
    greeting->y = RoundHalfDown(708.0f);
}

void MainMenu::RefreshComics(bool save)
{
    if (!gGame || !gGame->currentPlayer.Get())
        return;
    // Old comics icons are removed first, walking backwards so each removal leaves the indices
    // still to visit unchanged. Without this step, each refresh would add another set of icons.
    for (int32_t i = objects.Count() - 1; i >= 0; --i)
        if (dynamic_cast<MenuComicsObject*>(ObjectAt(i)))
            RemoveObjectAt(i);
    Handle<PlayerStats> stats = gGame->currentPlayer->GetCurrentStats();
    for (int32_t page = 0; page < MenuComicsObject::kPages; ++page)
    {
        // A page opens at once only if it is unlocked and already seen. An unlocked but unseen
        // page gets a closed icon that starts opening and is then marked seen, so it animates only
        // once.
        const bool unlocked = stats->ComicsUnlocked.At(page) != 0;
        const bool seen = stats->ComicsFirstShown.At(page) != 0;
        Handle<MenuComicsObject> icon = CreateMenuComicsObject(page, unlocked && seen);
        if (unlocked && !seen)
        {
            if (!icon->opening)
                icon->StartOpening();
            stats->ComicsFirstShown.At(page) = 1;
        }
        AddObject(icon);
    }
    // The shown flags change in memory either way; the file is written only when save is true.
    if (save)
        gGame->SavePlayers();
}

template <class D> void MainMenu::OpenKept(Handle<D>& dialog, Handle<D> (*create)())
{
    // The dialog is made and added only on first use; later opens reuse it.
    if (!dialog.Get())
    {
        dialog = create();
        AddObject(dialog);
    }
    // The dialog may close itself from inside Open; it stays alive through this call.
    Handle<D> keep = dialog;
    // Focus moves to the dialog before Open runs.
    if (gGame)
        gGame->focusObject = keep;
    keep->Open();
}

void MainMenu::OnPlay(Handle<>)
{
    RequestScreen(2000);
    // The menu stops naming itself in the game once it asks for the map.
    gGame->mainMenu = Handle<>();
}

void MainMenu::OnProfiles(Handle<>)
{
    OpenKept(playerDialog, &CreatePlayerDialog);
}

void MainMenu::OnMode(Handle<>)
{
    OpenKept(modeDialog, &CreateModeDialog);
}

void MainMenu::OnOptions(Handle<>)
{
    OpenKept(optionsDialog, &CreateOptionsDialog);
}

void MainMenu::OnScores(Handle<>)
{
    OpenKept(scoresDialog, &CreateScoresDialog);
}

void MainMenu::OnExit(Handle<>)
{
    const PoolWString question = MenuText("message accept exit");
    Handle<MessageBox> box = CreateMessageBox(question);
    box->yesCallback = MenuCallback<&MainMenu::OnExitConfirmed>(Handle<>::FromIndex(ownHandle));
    box->layer = 800;
    // The box is added to whichever screen is current, and it takes focus after it opens.
    if (auto* screen = static_cast<GameScreen*>(gGame->currentScreen.Get()))
        screen->AddObject(box);
    box->Open();
    gGame->focusObject = box;
}

void MainMenu::OnExitConfirmed(Handle<>)
{
    RequestScreen(9999);
}

void MainMenu::Update(float dt)
{
    GameScreen::Update(dt);
    const bool hasPlayer = gGame && gGame->currentPlayer.Get();
    // This is checked on every update, so the play button follows whether a current player exists.
    playButton->enabled = hasPlayer;
    // The dialog is made only once, because newPlayerDialog then holds it. Focus goes straight to
    // its name box.
    if (!hasPlayer && !newPlayerDialog.Get())
    {
        newPlayerDialog = CreateNewPlayerDialog(uint8_t{1});
        AddObject(newPlayerDialog);
        newPlayerDialog->Open();
        if (gGame)
            gGame->focusObject = newPlayerDialog->nameBox;
    }
}

void MainMenu::Draw(RenderQueue& queue)
{
    // The background and panel are drawn under the added objects.
    background->Draw(queue, FloatPoint{-171.0f, 0.0f}, kWhite);
    panel.Draw(queue, kPanel);
    GameScreen::Draw(queue);
}
} // namespace Game

Handle<Game::MainMenu> CreateMainMenu()
{
    return CreateObject<Game::MainMenu>();
}

Handle<Game::Button> CreateLargeMenuButton()
{
    return CreateButton("data\\images\\gui\\large_menu_button");
}

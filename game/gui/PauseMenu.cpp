/*
 * Builds the in-level pause menu with four staggered buttons, an animated logo and a frame, and
 * draws it with an eased dimming. Opening pauses the level and its sound effects, and closing
 * releases both. Restart and exit to the map first ask a message box placed above the menu, and
 * only the box's yes callback asks the game for a new screen. The options dialog is created on
 * first use, kept for later, and layered just above the menu.
 */
#include "game/gui/PauseMenu.h"

#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/MessageBox.h"
#include "game/level/Level.h"
#include "game/objects/CheckedCast.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"

namespace Game
{
namespace
{
constexpr FloatRect kFrame{337.0f, 250.0f, 350.0f, 400.0f};
// Button i waits kDelays[i] seconds before it shows or hides, so the four buttons appear one after
// another.
constexpr float kDelays[4] = {0.0f, 0.1f, 0.2f, 0.4f};

AmbientSoundManager* AmbientSounds()
{
    return gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
}

GameScreen* CurrentScreen()
{
    return gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
}
} // namespace

PauseMenu::PauseMenu()
{
    Init();
}

void PauseMenu::Init()
{
    x = 0.0f;
    y = 0.0f;
    width = 1024.0f;
    height = 768.0f;
    const FontRef font(GetFont(PoolString("Data\\Fonts\\myriadpro24regular05.font")).Get());
    struct Entry
    {
        Handle<AnimatedButton>* button;
        const char* key;
        Callback onClick;
    };
    const Entry entries[] = {
        {&continueButton, "pause continue", OwnCallback<PauseMenu, &PauseMenu::OnContinueClicked>()},
        {&restartButton, "pause restart", OwnCallback<PauseMenu, &PauseMenu::OnRestartClicked>()},
        {&optionsButton, "pause options", OwnCallback<PauseMenu, &PauseMenu::OnOptionsClicked>()},
        {&mapButton, "pause map", OwnCallback<PauseMenu, &PauseMenu::OnMapClicked>()},
    };
    // The buttons are stacked from y = 330 with 15 px gaps, each one centred across the 1024-wide
    // menu.
    float nextY = 330.0f;
    for (const Entry& entry : entries)
    {
        Handle<AnimatedButton>& button = *entry.button;
        button = CreateLargeMenuAnimatedButton();
        button->text = GameText(entry.key);
        button->font = font;
        button->textColour = Color{{90, 27, 4, 255}};
        button->onClick = entry.onClick;
        button->x = RoundHalfDown((1024.0f - button->width) * 0.5f);
        button->y = nextY;
        nextY = button->y + button->height + 15.0f;
        AddChild(button);
    }
    isOpen = false;
    modal = true;
    // The options dialog goes at layer + 1 and message boxes at 800, so both draw above the menu.
    layer = 760;
    logo = MakeAnimation("data\\images\\gui\\logo\\main_menu_logo");
}

void PauseMenu::ShowButtons(bool show)
{
    AnimatedButton* buttons[4] = {continueButton.Get(), restartButton.Get(), optionsButton.Get(),
                                  mapButton.Get()};
    for (int i = 0; i < 4; ++i)
    {
        buttons[i]->showTarget = show;
        // Setting delay and delayCap alike restarts each button's stagger on every show or hide.
        buttons[i]->delay = kDelays[i];
        buttons[i]->delayCap = kDelays[i];
    }
}

void PauseMenu::Open()
{
    Dialog::Open();
    ShowButtons(true);
    AmbientSoundManager* ambience = AmbientSounds();
    if (GameScreen* screen = LevelScreen(); screen != nullptr && !screen->paused)
    {
        screen->paused = true;
        if (ambience != nullptr)
            ambience->SetAmbienceVolume(true);
    }
    if (ambience != nullptr)
    {
        // The flag is set together with the pause call, and Close clears it in the same way.
        ambience->effectsPaused = true;
        ambience->PauseEffects(true);
    }
}

void PauseMenu::Close()
{
    Dialog::Close();
    ShowButtons(false);
    AmbientSoundManager* ambience = AmbientSounds();
    // Unlike the comic dialog, the menu frees the level whenever it closes.
    if (GameScreen* screen = LevelScreen(); screen != nullptr && screen->paused)
    {
        screen->paused = false;
        if (ambience != nullptr)
            ambience->SetAmbienceVolume(false);
    }
    if (ambience != nullptr)
    {
        ambience->effectsPaused = false;
        ambience->StopEffects();
    }
}

void PauseMenu::OnContinueClicked(Handle<>)
{
    Close();
}

void PauseMenu::Ask(const char* key, Callback yes)
{
    Handle<MessageBox> box = CreateMessageBox(GameText(key));
    box->yesCallback = yes;
    box->layer = 800;
    if (GameScreen* screen = CurrentScreen())
        screen->AddObject(box);
    box->Open();
    if (gGame != nullptr)
        gGame->focusObject = box;
}

void PauseMenu::OnRestartClicked(Handle<>)
{
    Ask("message accept restart", OwnCallback<PauseMenu, &PauseMenu::OnRestartConfirmed>());
}

void PauseMenu::OnRestartConfirmed(Handle<>)
{
    if (gGame == nullptr)
        return;
    // The same level, loaded afresh: the level screen's own number.
    if (const auto* level = dynamic_cast<const Level*>(gGame->levelScreen.Get()))
        gGame->requestedScreen = level->levelNumber + 100;
    // Setting fade to 0 together with requestedScreen lets the game carry out the switch.
    gGame->fade = 0.0f;
    if (AmbientSoundManager* ambience = AmbientSounds())
        ambience->StopEffects();
}

void PauseMenu::OnOptionsClicked(Handle<>)
{
    // The dialog is made only once and reused on later clicks, so it keeps the same object between
    // openings.
    if (optionsDialog.Get() == nullptr)
    {
        optionsDialog = CreateOptionsDialog();
        optionsDialog->layer = layer + 1;
        if (GameScreen* screen = CurrentScreen())
            screen->AddObject(optionsDialog);
    }
    Handle<OptionsDialog> dialog = optionsDialog;
    if (gGame != nullptr)
        gGame->focusObject = dialog;
    dialog->Open();
}

void PauseMenu::OnMapClicked(Handle<>)
{
    Ask("message exit to map", OwnCallback<PauseMenu, &PauseMenu::OnMapConfirmed>());
}

void PauseMenu::OnMapConfirmed(Handle<>)
{
    // The menu closes first, so the level and the effects are released before the screen switch is
    // requested.
    Close();
    if (gGame == nullptr)
        return;
    gGame->fade = 0.0f;
    gGame->requestedScreen = 2000;
    if (AmbientSoundManager* ambience = AmbientSounds())
        ambience->StopEffects();
}

void PauseMenu::Draw(RenderQueue& queue)
{
    if (openValue == 0.0f)
        return;
    // The dimming follows a sine ease from 0 to 1 scaled by openValue / 2. At openValue 0.5 the
    // ease is 0.5, which gives 127 × 63 / 255 = 31. At 1 it gives 255 × 127 / 255 = 127.
    const float e = openValue == 1.0f ? 1.0f : (mathSin(openValue * kPi - kHalfPi) + 1.0f) / 2.0f;
    const int32_t dim = int32_t(e * 255.0f) * int32_t(openValue * 0.5f * 255.0f) / 255;
    FillRect(queue, FloatRect{-171.0f, 0.0f, 1366.0f, 768.0f}, Color{{0, 0, 0, uint8_t(dim)}});

    // A plain fade, neither eased nor scaled.
    const Color savedTint = queue.tint;
    queue.tint = Color::WithAlpha(kWhite, openValue);
    frame.Draw(queue, kFrame, 1.0f, false);
    const FloatRect box = FrameOf(logo);
    // The logo's frame box centres it horizontally and places it 50 px below the top, taking the
    // box's own offsets into account.
    logo->Draw(queue,
               FloatPoint(RoundHalfDown((1024.0f - box.width) * 0.5f) - box.x, 50.0f + RoundHalfDown(box.y)),
               kWhite);
    Control::Draw(queue);
    queue.tint = savedTint;
}
} // namespace Game

Handle<Game::PauseMenu> CastToPauseMenu(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::PauseMenu>(slot, object);
}

Handle<Game::PauseMenu> CreatePauseMenu()
{
    return CreateObject<Game::PauseMenu>();
}

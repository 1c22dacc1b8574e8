#include "game/gui/Dialog.h"

#include "game/app/Game.h"
#include "game/gui/Button.h"
#include "game/objects/GameScreen.h"

namespace Game
{
Dialog::Dialog()
{
    Init();
}

void Dialog::Init()
{
    openValue = 0.0f;
    secondValue = 1.0f;
    open = false;
    escapeLatch = false;
}

void Dialog::OnKeyDown(int32_t key, int32_t)
{
    if (!escapeLatch && key == 27)
    {
        if (open)
            Close();
        else
            Open();
    }
    escapeLatch = true;
}

void Dialog::OnKeyUp(int32_t, int32_t)
{
    escapeLatch = false;
}

namespace
{
void SetChildButtonsClickable(Control& dialog, bool clickable)
{
    for (int32_t i = 0; i < dialog.children.items.Count(); ++i)
        if (auto* button = dynamic_cast<Button*>(dialog.children.items.ItemAt(i).Get()))
            button->clickable = clickable;
}

GameScreen* CurrentScreen()
{
    return gGame ? static_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
}
} // namespace

void Dialog::Open()
{
    if (open)
        return;
    open = true;
    shown = true;
    if (!modal)
        return;
    Handle<> self = Handle<>::FromIndex(ownHandle);
    if (GameScreen* screen = CurrentScreen())
        screen->modalStack.Append(self);
    if (gGame)
        gGame->focusObject = self;
    SetChildButtonsClickable(*this, true);
}

void Dialog::Close()
{
    if (!open)
        return;
    open = false;
    shown = false;
    if (!modal)
        return;
    if (GameScreen* screen = CurrentScreen())
    {
        const int32_t at = screen->modalStack.IndexOf(Handle<>::FromIndex(ownHandle));
        if (at >= 0)
            screen->modalStack.RemoveAt(at);
        if (gGame)
            gGame->focusObject = screen->modalStack.Count() > 0
                                     ? screen->modalStack.ItemAt(screen->modalStack.Count() - 1)
                                     : Handle<>();
    }
    SetChildButtonsClickable(*this, false);
}
} // namespace Game

#include "game/gui/PopUpWindow.h"

namespace Game
{
PopUpWindow::PopUpWindow(float lifetime, uint8_t closeButton)
{
    Init(lifetime, closeButton);
}

void PopUpWindow::Init(float lifetime, uint8_t)
{
    // -99 keeps the window until it is closed.
    this->lifetime = lifetime;
}
} // namespace Game

Handle<Game::PopUpWindow> CreatePopUpWindow(float lifetime, uint8_t closeButton)
{
    return CreateObject<Game::PopUpWindow>(lifetime, closeButton);
}

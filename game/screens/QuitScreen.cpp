#include "game/screens/QuitScreen.h"

namespace Game
{
QuitScreen::QuitScreen()
{
    Init();
}

void QuitScreen::Init() {}
} // namespace Game

Handle<Game::QuitScreen> CreateQuitScreen()
{
    return CreateObject<Game::QuitScreen>();
}

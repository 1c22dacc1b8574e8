#include "game/screens/StartScreen.h"

namespace Game
{
StartScreen::StartScreen()
{
    Init();
}

void StartScreen::Init() {}
} // namespace Game

Handle<Game::StartScreen> CreateStartScreen()
{
    return CreateObject<Game::StartScreen>();
}

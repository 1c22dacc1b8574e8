#include "game/screens/SplashScreen.h"

namespace Game
{
SplashScreen::SplashScreen()
{
    Init();
}

void SplashScreen::Init() {}
} // namespace Game

Handle<Game::SplashScreen> CreateSplashScreen()
{
    return CreateObject<Game::SplashScreen>();
}

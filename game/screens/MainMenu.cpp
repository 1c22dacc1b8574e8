#include "game/screens/MainMenu.h"

namespace Game
{
MainMenu::MainMenu()
{
    Init();
}

void MainMenu::Init() {}
} // namespace Game

Handle<Game::MainMenu> CreateMainMenu()
{
    return CreateObject<Game::MainMenu>();
}

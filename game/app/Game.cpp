#include "game/app/Game.h"

Game::Game* gGame = nullptr;

namespace Game
{
Game::Game()
{
    Init();
}

void Game::Init()
{
    objectIdCounter = 1;
    fade = -1.0f;
    expirienceManager = CreateObject<ExpirienceManager>();
}
} // namespace Game

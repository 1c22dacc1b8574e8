#include "game/app/Game.h"

#include "engine/app/Log.h"
#include "game/screens/Player.h"

Game::Game* gGame = nullptr;
uint8_t FullScreenFlag = 0;

namespace Game
{
Game::Game()
{
    Init();
}

Game::~Game()
{
    if (Player* player = currentPlayer.Get())
        player->fullScreen = FullScreenFlag != 0;
    // A failed save must not keep the members from being released.
    try
    {
        SavePlayers();
    }
    catch (...)
    {
        appLog("Game: saving the players failed");
    }
}

void Game::Init()
{
    objectIdCounter = 1;
    fade = -1.0f;
    requestedScreen = -65536;
    levelStart = false;
    expirienceManager = CreateObject<ExpirienceManager>();
}

void Game::SavePlayers() {}
} // namespace Game

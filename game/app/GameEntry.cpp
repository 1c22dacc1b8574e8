#include "engine/app/App.h"
#include "game/app/GameFailure.h"
#include "game/app/GameFrame.h"
#include "game/app/GameInput.h"
#include "game/app/GameLifecycle.h"

// The four entry points the engine calls; nothing else lives in this file, so that a test program
// can supply its own. A failure leaving one of them is reported (the file the game could not load)
// before it ends the program.

void GameInit()
{
    Game::GuardedGameCall([] { RunGameInit(); });
}

int GameMessage(int message, int wparam, int lparam)
{
    return Game::GuardedGameCall([&] { return HandleGameMessage(message, wparam, lparam); });
}

int GameFrame()
{
    return Game::GuardedGameCall([] { return RunGameFrame(); });
}

void GameDone()
{
    Game::GuardedGameCall([] { RunGameDone(); });
}

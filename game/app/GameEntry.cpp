#include "engine/app/App.h"
#include "game/app/GameFrame.h"
#include "game/app/GameInput.h"
#include "game/app/GameLifecycle.h"

// The four entry points the engine calls; nothing else lives in this file, so that a test program
// can supply its own.

void GameInit()
{
    RunGameInit();
}

int GameMessage(int message, int wparam, int lparam)
{
    return HandleGameMessage(message, wparam, lparam);
}

int GameFrame()
{
    return RunGameFrame();
}

void GameDone()
{
    RunGameDone();
}

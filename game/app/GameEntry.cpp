#include "engine/platform/App.h"

// Until the game proper exists, the program opens its window, draws nothing and
// ends when the window is closed.

void GameInit()
{
    appKQEngineInit(KQENGINE_VERSION);
}

int GameMessage(int, int, int)
{
    return 0;
}

int GameFrame()
{
    return 0;
}

void GameDone() {}

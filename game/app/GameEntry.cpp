#include "engine/render/Graphics.h"
#include "engine/app/App.h"

// Until the game proper exists, the program opens its window, shows an empty
// frame and ends when the window is closed.

void GameInit()
{
    appKQEngineInit(KQENGINE_VERSION);
    grInit(1024, 768, 32, false, -1, nullptr);
}

int GameMessage(int, int, int)
{
    return 0;
}

int GameFrame()
{
    if (grBeginScene())
        grEndScene(nullptr, nullptr);
    return 0;
}

void GameDone()
{
    grDone(false);
}

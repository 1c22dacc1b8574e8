#include "engine/app/App.h"

#include "engine/app/AppState.h"
#include "engine/app/MainLoop.h"

// Kept apart from the rest of the entry: only this file calls into the game.
int appMain(void*, void*, const char*, int, const char* appId)
{
    AppState& s = appState();
    if (appId && *appId)
    {
        s.className = appId;
        if (appCheckSingleInstance(appId))
            return 0;
    }
    if (appCreateWindow(GameMessage, nullptr) != 0)
        return 0;
    GameInit();
    appRunMainLoop(GameFrame);
    GameDone();
    appShutdown();
    return 0;
}

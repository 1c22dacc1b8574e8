/*
 * Implements the engine's four game entry points against one shared RecordingGame, logging each
 * call so a test can check the order and the arguments.
 */
#include "testkit/RecordingGame.h"

#include "engine/app/App.h"

RecordingGame& recordingGame()
{
    static RecordingGame game;
    return game;
}

void GameInit()
{
    RecordingGame& g = recordingGame();
    g.log.push_back("init");
    // The engine is initialised before the test's onInit hook runs, so the hook can already use
    // it.
    appKQEngineInit(KQENGINE_VERSION);
    if (g.onInit)
        g.onInit();
}

int GameMessage(int message, int wparam, int lparam)
{
    RecordingGame& g = recordingGame();
    g.log.push_back("msg " + std::to_string(message));
    g.messages.push_back({message, wparam, lparam});
    return 0;
}

int GameFrame()
{
    RecordingGame& g = recordingGame();
    ++g.frames;
    g.log.push_back("frame");
    // With no onFrame hook a frame returns 1. The hook gets the count including this frame, so the
    // first call sees 1.
    return g.onFrame ? g.onFrame(g.frames) : 1;
}

void GameDone()
{
    recordingGame().log.push_back("done");
}

/*
 * Runs a frame. Whole 17 ms steps are counted from the game clock, the game is updated and the
 * finished sound channels are swept once per step, and then the frame draws once. The clock is a
 * function pointer so that it can be replaced.
 */
#include "game/app/GameFrame.h"

#include "engine/app/Timer.h"
#include "engine/render/Graphics.h"
#include "game/app/Game.h"
#include "game/app/VideoMode.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/SoundManager.h"

uint8_t QuitFlag = 0;
uint8_t RedrawFlag = 0;
int64_t LastStepTime = 0;
int64_t (*GameClockMs)() = appGetTimeMs;

int32_t CountFixedSteps(int64_t now)
{
    int32_t steps = 0;
    // Worked: with LastStepTime at 1000 and now at 1040, steps are due at 1017 and 1034. That is 2
    // steps, LastStepTime becomes 1034 and the remaining 6 ms carry over.
    while (now >= LastStepTime + kStepMs)
    {
        if (steps == kMaxStepsPerFrame)
        {
            // The rest of the backlog is dropped.
            LastStepTime = now;
            break;
        }
        LastStepTime += kStepMs;
        ++steps;
    }
    return steps;
}

void RunFixedSteps()
{
    const int32_t steps = CountFixedSteps(GameClockMs());
    for (int32_t i = 0; i < steps; ++i)
    {
        if (gGame)
            gGame->Update(kStepSeconds);
        if (gSoundManager)
            gSoundManager->SweepFinishedChannels();
        RedrawFlag = 1;
    }
}

int32_t RunGameFrame()
{
    ApplyPendingVideoMode();
    RunFixedSteps();
    // RedrawFlag is never cleared here, so once the first step has run, every frame whose
    // BeginFrame succeeds draws.
    if (RedrawFlag && gRenderQueue && gRenderQueue->BeginFrame())
    {
        if (gGame)
            gGame->Render(*gRenderQueue);
        gRenderQueue->EndFrame();
        grEndScene(nullptr, nullptr);
    }
    return QuitFlag ? 1 : 0;
}

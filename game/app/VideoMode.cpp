/*
 * Picks the logical screen size for the desktop, creates the graphics device, and defers later
 * full-screen switches to the start of a frame. SetFullScreen records the wish and applies it at
 * once on the first call. Later calls set PendingVideoMode instead. ApplyPendingVideoMode consumes
 * that flag: it recreates the device, clears the frame atlas, releases unused particle files, and
 * calls the registered mode-change function.
 */
#include "game/app/VideoMode.h"

#include "engine/render/Graphics.h"
#include "game/app/GameInput.h"
#include "game/presentation/ParticleFileCache.h"
#include "game/presentation/RenderQueue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

uint8_t FullScreenFlag = 0;
uint8_t ShownFullScreenFlag = 0;
uint8_t VideoModeApplied = 0;
uint8_t PendingVideoMode = 0;
uint8_t WideScreenFlag = 0;
int32_t WideScreenOffset = 0;
ModeChangeTarget ModeChangeCallback;

VideoModeChoice ChooseVideoMode(int32_t desktopWidth, int32_t desktopHeight, bool fullScreen)
{
    VideoModeChoice choice;
    // A desktop that reports no height is taken as not wide.
    const float aspect = desktopHeight > 0 ? float(desktopWidth) / float(desktopHeight) : 0.0f;
    if (aspect > 1.5f && fullScreen)
    {
        // v is half the logical width for a 768-high screen at the desktop's aspect ratio, and
        // doubling it keeps the width even. For 16:9, v is 682.67, which rounds to 683, giving
        // width 1366 and offset 171. For 16:10, v is 614.4, which rounds to 614, giving width 1228
        // and offset 102.
        const float v = aspect * 384.0f;
        float d = std::floor(v);
        // A fraction of exactly 0.5 rounds down.
        if (v - d > 0.5f)
            d = std::ceil(v);
        // Desktops wider than 16:9 are capped at width 1366 and offset 171.
        choice.width = std::clamp(2 * int32_t(d), 768, 1366);
        choice.offset = (choice.width - 1024) / 2;
        choice.wide = true;
    }
    return choice;
}

void ApplyVideoMode(bool fullScreen)
{
    int w = 0, h = 0;
    grGetDesktopSize(&w, &h);
    const VideoModeChoice choice = ChooseVideoMode(w, h, fullScreen);
    bool shown = false;
    if (choice.wide)
    {
        WideScreenOffset = choice.offset;
        // The height is always 768; only the width grows. A return value of 0 from grInit counts
        // as a device that was made.
        shown = grInit(choice.width, 768, 32, fullScreen, -1, nullptr) == 0;
        WideScreenFlag = 1;
    }
    else
    {
        shown = grInit(1024, 768, 32, fullScreen, -1, nullptr) == 0;
        WideScreenFlag = 0;
        WideScreenOffset = 0;
    }
    // After a failed grInit, ShownFullScreenFlag keeps the mode of the last device that was made.
    if (shown)
        ShownFullScreenFlag = fullScreen ? 1 : 0;
}

void SetFullScreen(bool fullScreen)
{
    FullScreenFlag = fullScreen ? 1 : 0;
    std::memset(KeyStateTable, 0, sizeof(KeyStateTable));
    // After the first application, the device is recreated only between frames, by
    // ApplyPendingVideoMode.
    if (VideoModeApplied)
    {
        PendingVideoMode = 1;
        return;
    }
    ApplyVideoMode(fullScreen);
    VideoModeApplied = 1;
}

void ApplyPendingVideoMode()
{
    if (!PendingVideoMode)
        return;
    // The last recorded wish is used, so several switches within one frame cause a single
    // recreation.
    ApplyVideoMode(FullScreenFlag != 0);
    PendingVideoMode = 0;
    if (gRenderQueue)
        GetFrameAtlas()->Clear();
    if (gParticleFileCache)
        gParticleFileCache->ReleaseUnused();
    const int32_t slot = ModeChangeCallback.slot;
    // The function is called only when the slot is still a block slot whose entry has data.
    if (ModeChangeCallback.function && IsBlockSlot(slot) && MemoryManager::Entry(slot).data)
    {
        // Held for the call, so that the callee may drop the last other reference.
        Handle<> target = Handle<>::FromIndex(slot);
        ModeChangeCallback.function(target.Get(), FullScreenFlag);
    }
}

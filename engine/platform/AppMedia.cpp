/*
 * Keeps one process-wide table of sound and graphics hooks. The default hooks do nothing, report
 * nothing inited and zero the queried mode, so platform code can call any hook at any time.
 */
#include "engine/platform/AppMedia.h"

namespace
{

AppMediaLinks defaults()
{
    AppMediaLinks m;
    // PENDING(sound library): sndIsInited, sndPauseAll, sndCreateDevice,
    // sndUpdateStreams(0), sndDumpStatistics.
    m.soundInited = [] { return false; };
    m.pauseSounds = [](bool) {};
    m.createSoundDevice = [] {};
    m.updateStreams = [] {};
    m.dumpSounds = [] {};
    // PENDING(renderer): grIsInited, grEndScene(nullptr, nullptr), grDumpStatistics,
    // grReleaseResources + grRestoreResources, grWindowToGame, grGetMode.
    m.graphicsInited = [] { return false; };
    m.endScene = [] {};
    m.dumpGraphics = [] {};
    m.reloadGraphics = [] {};
    m.windowToGame = [](int&, int&, bool) {};
    m.getMode = [](int& w, int& h, bool& full)
    {
        w = 0;
        h = 0;
        full = false;
    };
    return m;
}

} // namespace

AppMediaLinks& appMedia()
{
    // Built from defaults() on first use; the returned reference lets a caller overwrite any hook.
    static AppMediaLinks links = defaults();
    return links;
}

void appResetMediaLinks()
{
    // Puts every hook back to its default and drops any replacement.
    appMedia() = defaults();
}

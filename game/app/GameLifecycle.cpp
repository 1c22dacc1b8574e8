#include "game/app/GameLifecycle.h"

#include "core/CharCaseTable.h"
#include "engine/app/App.h"
#include "engine/input/Mouse.h"
#include "engine/render/Graphics.h"
#include "game/app/Game.h"
#include "game/app/GameData.h"
#include "game/app/StartTables.h"
#include "game/presentation/RenderQueue.h"

#include <cstdint>
#include <vector>

namespace
{
// The window's icon, drawn by code: a green disc with a brown roof on a clear ground.
void* MakeProgramIcon()
{
    constexpr int kSize = 32;
    std::vector<uint8_t> rgba(kSize * kSize * 4, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            uint8_t* p = &rgba[(y * kSize + x) * 4];
            const int dx = x - 16, dy = y - 16;
            if (dx * dx + dy * dy > 15 * 15)
                continue;
            const bool roof = y >= 8 && y < 16 && (x - 16 < y - 8 + 1) && (16 - x < y - 8 + 1);
            const bool wall = y >= 16 && y < 24 && x >= 10 && x < 22;
            if (roof)
                p[0] = 140, p[1] = 70, p[2] = 30;
            else if (wall)
                p[0] = 230, p[1] = 210, p[2] = 160;
            else
                p[0] = 60, p[1] = 150, p[2] = 60;
            p[3] = 255;
        }
    return appCreateIcon(rgba.data(), kSize, kSize);
}
} // namespace

Handle<Game::Game> CreateGame()
{
    const int32_t slot = MemoryManager::Alloc(static_cast<int32_t>(sizeof(Game::Game)));
    BlockEntry& entry = MemoryManager::Entry(slot);
    entry.flags |= kBlockConstructed;
    gGame = static_cast<Game::Game*>(entry.data);
    __BaseClass__::constructingSlot = slot;
    try
    {
        ::new (entry.data) Game::Game();
    }
    catch (...)
    {
        __BaseClass__::constructingSlot = 0;
        gGame = nullptr;
        MemoryManager::FreeSlot(slot);
        throw;
    }
    __BaseClass__::constructingSlot = 0;
    return Handle<Game::Game>::Attach(slot);
}

void RunGameInit()
{
    appKQEngineInit(KQENGINE_VERSION);
    CharCaseTable::Get();
    gGameHandle = CreateGame();
    BuildStartCurves();
    BuildGoalTextKeys();
    gGame = gGameHandle.Get();
    BuildStartCurves();
    BuildGoalTextKeys();
    gRenderQueue = new RenderQueue();
    GameLoadData();
    appSetIcon(MakeProgramIcon(), 1);
}

void RunGameDone()
{
    // The game goes from here, saving as it goes: a fatal end in its release finds nothing to save.
    appSetFatalEndSave(nullptr);
    // The destructor runs through the last reference, which also frees the block: a destructor run
    // in place would otherwise run a second time when the data release drops the handle.
    gGameHandle = Handle<Game::Game>();
    gGame = nullptr;
    GameReleaseData();
    grDone(false);
}

void SetGameCursor(const PoolString& fileName)
{
    if (fileName.IsEmpty())
        appSetCursor(nullptr);
    else
        appLoadCursor(fileName.CStr());
}

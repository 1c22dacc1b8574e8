/*
 * Loads the game-wide data at start, releases it at exit and sweeps idle resources. GameLoadData
 * starts the particle library and makes the caches and managers. It then resets the input and
 * video state, creates the editor registry before the editors files are read, and loads the
 * animations and settings before StartUp. GameReleaseData clears the frame atlas and the tables
 * before it deletes the render queue and managers. Only after that does it drop the game's handle
 * and pointer.
 */
#include "game/app/GameData.h"

#include "engine/app/Timer.h"
#include "engine/particles/Pyro.h"
#include "game/app/Game.h"
#include "game/app/GameFrame.h"
#include "game/app/GameInput.h"
#include "game/app/SettingsTables.h"
#include "game/app/VideoMode.h"
#include "game/level/TerrainType.h"
#include "game/metadata/Metadata.h"
#include "game/presentation/ParticleFileCache.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundManager.h"
#include "game/types/EditorRegistry.h"

#include <cstring>

namespace
{
// Held only by its table: the table reference alone (or nothing) keeps it.
bool OnlyTableHolds(const SharedRecord* record)
{
    // A null record counts as held by nothing, so the sweep also removes an image entry that has
    // no record.
    if (!record)
        return true;
    const int32_t slot = record->resourceSlot;
    // Worked: an owner count of 1 plus a reference count of 0 gives 1, meaning only the table
    // holds it. Any further holder makes 2 and keeps the record.
    return ResourceTable::OwnerCount(slot) + ResourceTable::ReferenceCount(slot) <= 1;
}
} // namespace

void GameLoadData()
{
    pyroInit();
    gParticleFileCache = new ParticleFileCache(gPyroLibrary);
    gSoundManager = new SoundManager();
    std::memset(KeyStateTable, 0, sizeof(KeyStateTable));
    FullScreenFlag = 0;
    ShownFullScreenFlag = 0;
    PendingVideoMode = 0;
    LastStepTime = GameClockMs();
    LastPointerPosition = FloatPoint{-10000.0f, -10000.0f};
    WideScreenFlag = 0;
    WideScreenOffset = 0;
    Game::EditorRegistry::Create();
    RedrawFlag = 0;
    QuitFlag = 0;
    TypedCodeList.Clear();
    TypedBuffer = PoolString("");
    RegisterTerrainTypes();
    MetadataNative::LoadMetadata();
    Game::LoadEditorsFile(PoolString("Data\\settings\\editors.bin"));
    Game::LoadEditorsFile(PoolString("Data\\settings\\texts.bin"));
    Game::LoadEditorsFile(PoolString("Data\\settings\\objects.bin"));
    LoadAnimationsXml();
    Game::LoadSettingsTables();
    // StartUp runs only if the game object already exists.
    if (gGame)
        gGame->StartUp();
}

void GameReleaseData()
{
    if (gRenderQueue)
    {
        FrameAtlas* atlas = GetFrameAtlas();
        atlas->Clear();
        atlas->ReleasePage();
    }
    if (gParticleFileCache)
        gParticleFileCache->ReleaseUnused();
    ClearFontTable();
    ClearAnimationTable();
    ClearPassMapTable();
    ClearImageTable();
    ClearSoundTable();
    ClearSoundInstanceTable();
    if (gRenderQueue)
        gRenderQueue->ReleaseImageReferences();
    if (gParticleFileCache)
    {
        // pyroDone runs only when the cache exists, so it pairs with the pyroInit of a completed
        // load.
        pyroDone();
        delete gParticleFileCache;
        gParticleFileCache = nullptr;
    }
    if (gSoundManager)
        gSoundManager->Release();
    if (Game::g_EditorRegistry)
        Game::EditorRegistry::Destroy();
    delete gRenderQueue;
    gRenderQueue = nullptr;
    // The handle is released before gGame is cleared. After this, gGame does not point at the
    // freed object.
    gGameHandle = Handle<Game::Game>();
    gGame = nullptr;
    ModeChangeCallback = ModeChangeTarget{};
}

void ReleaseUnusedResources()
{
    if (gRenderQueue)
        gRenderQueue->SetTexture(nullptr);
    for (int32_t i = 0; i < AnimationTable.Count(); ++i)
    {
        AnimationResource* record = AnimationTable.EntryAt(i).record.Get();
        if (record && OnlyTableHolds(record))
            record->ReleaseImages();
    }
    for (int32_t i = 0; i < ImageTable.Count(); ++i)
    {
        if (!OnlyTableHolds(ImageTable.EntryAt(i).record.Get()))
            continue;
        // Removing an entry shifts the later ones down, so the index steps back to look at the
        // entry that moved into place i.
        RemoveImageTableEntry(i);
        --i;
    }
}

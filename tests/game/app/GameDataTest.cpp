/*
 * Checks the game's start-up load and its release. GameLoadData runs on a tree that holds only the
 * default font, with and without a players file, and the test checks the managers it creates, the
 * input state it resets, the editors files it asks for, the video mode, the sound volumes and the
 * first screen. GameReleaseData must then null every manager and bring the memory and resource
 * live counts back to where they were, even when nothing was loaded. ReleaseUnusedResources must
 * drop only the images nothing holds, and each dropped resource must load again when next asked
 * for.
 */
#include "game/app/GameData.h"
#include "core/ResourceTable.h"
#include "engine/render/RenderServices.h"
#include "game/app/Game.h"
#include "game/app/GameFrame.h"
#include "game/app/GameInput.h"
#include "game/app/GameLifecycle.h"
#include "game/app/VideoMode.h"
#include "game/level/TerrainType.h"
#include "game/presentation/AnimationResource.h"
#include "game/presentation/ParticleFileCache.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundManager.h"
#include "game/types/EditorRegistry.h"

#include "game/presentation/PresentationTestSupport.h"
#include "testkit/GameFontWriter.h"

#include "engine/files/Folders.h"
#include "game/screens/SplashScreen.h"

#include <filesystem>
#include <fstream>

namespace
{
const Color kWhite = prestest::Rgba(255, 255, 255, 255);

// Resets the globals that GameLoadData and GameReleaseData touch around each test, so no test sees
// another's game, queue, tables or typed codes.
class GameDataTest : public prestest::PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        // Gives the render services a non-null window: the fixture itself.
        grServices().appWindow = [this]() -> void* { return this; };
        VideoModeApplied = 0;
        PendingVideoMode = 0;
    }

    void TearDown() override
    {
        ClearAnimationTable();
        ClearImageTable();
        if (gRenderQueue)
        {
            // The queue is deleted only when a test left one; GameReleaseData nulls it in the
            // tests that run it.
            delete gRenderQueue;
            gRenderQueue = nullptr;
        }
        gGameHandle = Handle<Game::Game>();
        gGame = nullptr;
        VideoModeApplied = 0;
        PendingVideoMode = 0;
        TypedCodeList.Clear();
        TypedBuffer = PoolString("");
        PresentationTest::TearDown();
    }
};

TEST_F(GameDataTest, LoadOnAnEmptyTreeThenReleaseLeavesNothingBehind)
{
    // The default font is the one file the start cannot do without.
    folder.Put("data/fonts/font.font", testkit::GameFontXml(127, testkit::LatinGameFont(4, 8)));
    Put("data/fonts/font.png", testkit::LatinGameFontPage(4, 8));
    // Taken before anything is created, so the release at the end can be checked against them.
    const int32_t liveBlocks = gMemoryManager->liveCount;
    const int32_t liveRecords = gResourceTable->liveCount;
    gGameHandle = CreateGame();
    gRenderQueue = new RenderQueue();
    // Dirty input and loop state, which GameLoadData must reset (see the checks that follow).
    KeyStateTable[9] = 1;
    LastPointerPosition = FloatPoint{1.0f, 2.0f};
    QuitFlag = 1;
    RedrawFlag = 1;
    GameLoadData();

    EXPECT_NE(nullptr, gParticleFileCache);
    EXPECT_NE(nullptr, gSoundManager);
    EXPECT_NE(nullptr, Game::g_EditorRegistry);
    EXPECT_EQ(0, KeyStateTable[9]);
    EXPECT_EQ(-10000.0f, LastPointerPosition.x);
    EXPECT_EQ(0, QuitFlag);
    EXPECT_EQ(0, RedrawFlag);
    EXPECT_EQ(9, gTerrainTypeCount);
    // The editors files were asked for in their order, each read as empty.
    ASSERT_EQ(3, Game::g_EditorRegistry->files.Count());
    EXPECT_EQ(std::string("Data\\settings\\editors.bin"), Game::g_EditorRegistry->files.ItemAt(0).CStr());
    EXPECT_EQ(std::string("Data\\settings\\objects.bin"), Game::g_EditorRegistry->files.ItemAt(2).CStr());
    // The start-up ran last: the video mode is applied and the codes are registered.
    EXPECT_EQ(1, VideoModeApplied);
    EXPECT_EQ(4, TypedCodeList.Count());
    ASSERT_NE(nullptr, gGame->defaultFont.Get());
    // The game holds the font once; the table's entry is the only other holder.
    const int32_t fontSlot = gGame->defaultFont->resourceSlot;
    // The font's resource slot should show one reference and one owner.
    EXPECT_EQ(1, ResourceTable::ReferenceCount(fontSlot));
    EXPECT_EQ(1, ResourceTable::OwnerCount(fontSlot));
    // Without players: full screen, music 0.5, effects 1.0; the splash screen current and previous.
    int w = 0, h = 0, bpp = 0;
    bool fullScreen = false;
    grGetMode(&w, &h, &bpp, &fullScreen);
    EXPECT_TRUE(fullScreen);
    EXPECT_EQ(0, PendingVideoMode);
    EXPECT_EQ(0.5f, gSoundManager->musicVolume);
    EXPECT_EQ(1.0f, gSoundManager->effectsVolume);
    EXPECT_NE(nullptr, dynamic_cast<Game::SplashScreen*>(gGame->currentScreen.Get()));
    EXPECT_EQ(gGame->currentScreen.Slot(), gGame->previousScreen.Slot());
    EXPECT_EQ(Game::NoScreenRequest, gGame->requestedScreen);
    EXPECT_NE(nullptr, gGame->ambientSoundManager.Get());

    // The game is dropped before GameReleaseData, the same order TearDown and the next test use.
    gGameHandle = Handle<Game::Game>();
    gGame = nullptr;
    GameReleaseData();
    EXPECT_EQ(nullptr, gParticleFileCache);
    EXPECT_EQ(nullptr, gSoundManager);
    EXPECT_EQ(nullptr, Game::g_EditorRegistry);
    EXPECT_EQ(nullptr, gRenderQueue);
    // Cleared before the live counts are compared, so the codes registered at start-up are not
    // counted.
    TypedCodeList.Clear();
    TypedBuffer = PoolString("");
    EXPECT_EQ(liveBlocks, gMemoryManager->liveCount);
    EXPECT_EQ(liveRecords, gResourceTable->liveCount);
}

TEST_F(GameDataTest, ACurrentPlayerWithoutFullScreenStartsWindowedWithItsVolumes)
{
    folder.Put("data/fonts/font.font", testkit::GameFontXml(127, testkit::LatinGameFont(4, 8)));
    Put("data/fonts/font.png", testkit::LatinGameFontPage(4, 8));
    std::filesystem::create_directories(appGetUserFolder());
    // A current player "b" with fullscreen="0" and its own volumes; with it the start-up must come
    // up windowed and use those volumes rather than the defaults.
    std::ofstream(std::string(appGetUserFolder()) + "/players.xml", std::ios::binary)
        << "<players currentplayer=\"b\"><player name=\"b\" fullscreen=\"0\" musicvolume=\"0.25\""
           " effectsvolume=\"0.125\"/></players>";
    fileForgetListings();
    gGameHandle = CreateGame();
    gRenderQueue = new RenderQueue();
    GameLoadData();
    int w = 0, h = 0, bpp = 0;
    bool fullScreen = true;
    grGetMode(&w, &h, &bpp, &fullScreen);
    EXPECT_FALSE(fullScreen);
    EXPECT_EQ(1024, w);
    EXPECT_EQ(0.25f, gSoundManager->musicVolume);
    EXPECT_EQ(0.125f, gSoundManager->effectsVolume);
    gGameHandle = Handle<Game::Game>();
    gGame = nullptr;
    GameReleaseData();
}

// Release with nothing loaded must leave the managers null.
TEST_F(GameDataTest, ReleaseSkipsManagersThatDoNotExist)
{
    GameReleaseData();
    EXPECT_EQ(nullptr, gRenderQueue);
    EXPECT_EQ(nullptr, gSoundManager);
}

TEST_F(GameDataTest, TheSweepDropsIdleImagesAndIdleSheetsOnly)
{
    gRenderQueue = new RenderQueue();
    // The animation frame below is drawn into this open frame.
    ASSERT_TRUE(gRenderQueue->BeginFrame());
    Put("data/img/old.png", prestest::SolidPng(8, 8));
    Put("data/img/kept.png", prestest::SolidPng(8, 8));
    Put("data/anims/t_00.png", prestest::SolidPng(8, 8));
    folder.Put("data/anims/t.xml",
               "<animation name=\"a\"><frame><sprite width=\"8\" height=\"8\"/></frame></animation>");
    fileForgetListings();
    LoadAnimationFile(PoolString("data\\anims\\t.xml"));
    AnimationResource* anim = GetAnimation(PoolString("data\\anims\\a")).Get();
    ASSERT_NE(nullptr, anim);
    // Drawing a frame of the animation loads its picture t_00, making three images in all.
    anim->DrawFrame(*gRenderQueue, 0, {0, 0}, false, false, kWhite);
    GetImage(PoolString("data\\img\\old.png"));
    // Only "kept" is held through an ImageRef. Asked for as Kept.png, it is stored under the
    // lowercase key that the check after the sweep expects.
    ImageRef kept(GetImage(PoolString("data\\img\\Kept.png")).Get());
    ASSERT_EQ(3, ImageTable.Count());

    ReleaseUnusedResources();
    // Only the held image survives: old.png and the drawn t_00 are both dropped, while the
    // animation stays in its table.
    ASSERT_EQ(1, ImageTable.Count());
    EXPECT_EQ(std::string("data\\img\\kept.png"), ImageTable.EntryAt(0).key.CStr());
    EXPECT_EQ(1, AnimationTable.Count());

    // Both come back from their files when next asked for.
    EXPECT_NE(nullptr, GetImage(PoolString("data\\img\\old.png")).Get());
    anim->DrawFrame(*gRenderQueue, 0, {0, 0}, false, false, kWhite);
    // Redrawing and flushing reloads t_00, so old, kept and t_00 make three images again.
    gRenderQueue->Flush();
    EXPECT_EQ(3, ImageTable.Count());
}
} // namespace

/*
 * Prepares each test with the sample tree copied into the program folder, a sound device without
 * output and cleared video-mode flags. Load then builds the curves, goal text keys, game and
 * render queue that start-up builds, and runs GameLoadData over that tree. TearDown clears the
 * game handle and pointer, releases the data and the sound library, and resets typing and video
 * state before the base fixture's own teardown. Record looks up an editor the load registered and
 * gives null for an unknown name.
 */
#pragma once
// The sample tree written to a program folder and read through the whole data load, as the
// program reads it when it starts.
#include "tools/sampledata/SampleData.h"

#include "engine/data/Directories.h"
#include "engine/render/RenderServices.h"
#include "engine/sound/SoundLib.h"
#include "engine/sound/SoundLibEntry.h"
#include "engine/sound/SynchMutex.h"
#include "game/app/DataFileWalks.h"
#include "game/app/Game.h"
#include "game/app/GameData.h"
#include "game/app/GameInput.h"
#include "game/app/GameLifecycle.h"
#include "game/app/StartTables.h"
#include "game/app/ObjectsInfo.h"
#include "game/app/VideoMode.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/hud/ShopDialog.h"
#include "game/quests/Treasures.h"
#include "game/metadata/Metadata.h"
#include "game/presentation/Anm2Player.h"
#include "game/presentation/AnimationResource.h"
#include "game/presentation/FontResource.h"
#include "game/presentation/N_Animation.h"
#include "game/presentation/ParticleFileCache.h"
#include "game/presentation/ParticleFileResource.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundResource.h"
#include "game/presentation/Spline.h"
#include "game/types/Editor.h"
#include "game/types/EditorRegistry.h"
#include "host/SoundDevice.h"
#include "host/particles/PyroEmitter.h"

#include "game/presentation/PresentationTestSupport.h"

#include "SampleTreeCopy.h"
#include "testkit/LevelFileWriter.h"
#include "tools/sampledata/SampleStrings.h"

#include <gtest/gtest.h>

#include <string>

namespace sampletree
{
class SampleDataRead : public prestest::PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        // appWindow returns the fixture's own address, so it is never null.
        grServices().appWindow = [this]() -> void* { return this; };
        std::string error;
        // A failed copy stops SetUp and reports the writer's error.
        ASSERT_TRUE(sampletree::Put(folder.program, error)) << error;
        // Drops cached folder listings so the freshly written files are seen.
        fileForgetListings();
        // A sound device without output, mixed by the test.
        SoundLibState& state = sndState();
        // The mutex is set before the device; without output, the tests mix by calling the
        // device's mixer themselves.
        state.mutex = std::make_unique<gSynchMutex>();
        state.device = std::make_unique<host::SoundDevice>();
        state.device->OpenWithoutOutput();
        VideoModeApplied = 0;
        PendingVideoMode = 0;
    }

    void TearDown() override
    {
        // The game handle and pointer are cleared before the data is released and the sound
        // library shut down.
        gGameHandle = Handle<Game::Game>();
        gGame = nullptr;
        GameReleaseData();
        sndDone();
        VideoModeApplied = 0;
        PendingVideoMode = 0;
        // Typing state is global, so it is emptied for the next test.
        TypedCodeList.Clear();
        TypedBuffer = PoolString("");
        PresentationTest::TearDown();
    }

    void Load()
    {
        // What the game's initialisation builds before the data load.
        BuildStartCurves();
        BuildGoalTextKeys();
        gGameHandle = CreateGame();
        gRenderQueue = new RenderQueue();
        // Runs last, once the curves, goal text keys, game and render queue exist.
        GameLoadData();
    }

    static Game::Editor* Record(const char* name)
    {
        Game::Editor* found = nullptr;
        // TryGet leaves found null when the name is not registered.
        Game::g_EditorRegistry->editors.TryGet(PoolString(name), found);
        return found;
    }
};
} // namespace sampletree

/*
 * Loads a generated level with one placed record for every object kind the factory can resolve. It
 * checks that each record becomes a live object on a screen, that the screen updates and draws a
 * frame, and that releasing the screen returns the live block count to where it started. SetUp
 * builds the environment in dependency order: folder, renderer, block manager, engine, game,
 * editor registry, the animation families the objects load, curves, the particle library and its
 * cache, and effects. TearDown undoes this in reverse.
 */
#include "game/objects/GameScreen.h"

#include "game/app/Game.h"
#include "game/objects/PlacedClass.h"
#include "game/presentation/AnimationResource.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/EditorRegistry.h"
#include "engine/particles/Pyro.h"
#include "game/presentation/ParticleFileCache.h"
#include "testkit/EditorsFileWriter.h"
#include "testkit/StartEffects.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/RecordingDeviceFixture.h"

#include "testkit/LevelFixture.h"

#include "game/app/StartTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include "testkit/ScreenFixture.h"
#include "testkit/ShipAnimations.h"

namespace
{
using testkit::EditorElement;
using testkit::EditorsAttr;
using testkit::EditorsNode;

// A level file of the project's own with one placed record per kind of the object factory, read
// through the registry and made into live objects of a screen drawn on the recording device.
class LevelObjectsTest : public RenderTest
{
protected:
    void SetUp() override
    {
        folder.Create();
        RenderTest::SetUp();
        // The block manager is reset before the engine starts, so the counts the test compares
        // begin from this test's allocations.
        MemoryManager::ResetForTests();
        ASSERT_EQ(0, Init());
        game = ::CreateObject<Game::Game>();
        gGame = game.Get();
        Game::EditorRegistry::Create();
        // The map's attractions load their pictures.
        testkit::PutTitleScreenAnimations();
        testkit::PutMapObjectAnimations();
        testkit::PutBuildingAnimations();
        testkit::PutHouseIconAnimations();
        testkit::PutAnimalAndCharacterAnimations();
        testkit::PutShipAnimations();
        // Characters' quest icons draw with the start tables' curves.
        BuildStartCurves();
        // The skull waterfall starts its water as it is made.
        pyroInit();
        // The cache is built on gPyroLibrary, so pyroInit must run first; it is also published
        // globally for the objects to use.
        particleCache = std::make_unique<ParticleFileCache>(gPyroLibrary);
        gParticleFileCache = particleCache.get();
        testkit::PutStartEffects(folder);
    }

    void TearDown() override
    {
        // Unused particle files are released while the library still exists, and only then is the
        // library shut down.
        particleCache->ReleaseUnused();
        gParticleFileCache = nullptr;
        particleCache.reset();
        pyroDone();
        ClearAnimationTable();
        ClearSoundTable();
        ClearImageTable();
        Game::EditorRegistry::Destroy();
        gGame = nullptr;
        game = Handle<Game::Game>();
        // The block manager is reset only after the game handle is released.
        MemoryManager::ResetForTests();
        RenderTest::TearDown();
        folder.Destroy();
    }

    EngineFolder folder;
    Handle<Game::Game> game;
    std::unique_ptr<ParticleFileCache> particleCache;
};

TEST_F(LevelObjectsTest, EveryKindOfALevelFileBecomesAnObjectAndLeavesNothingBehind)
{
    // The kinds with a class, each with a variant that makes one (files carry no variants).
    struct Kind
    {
        int32_t typeId;
        int32_t variant;
    };
    std::vector<Kind> kinds;
    // Every type id from 2 to 199 is probed. Results that are not object editors are deleted and
    // skipped.
    for (int32_t id = 2; id < 200; ++id)
    {
        Game::Editor* made = Game::EditorRegistry::Get().CreateByType(id);
        auto* kind = dynamic_cast<Game::ObjectEditor*>(made);
        if (kind == nullptr)
        {
            delete made;
            continue;
        }
        // Variants 0, 1 and 10 are tried in order, and the first that resolves to a placed class
        // is kept. A kind for which none resolves is left out.
        for (int32_t variant : {0, 1, 10})
        {
            kind->variant = variant;
            if (Game::ResolvePlacedRecord(kind).type != Game::PlacedClass::None)
            {
                kinds.push_back({id, variant});
                break;
            }
        }
        // The editor is deleted whether or not a variant resolved.
        delete kind;
    }
    // The number of resolvable kinds is pinned, so any change to the factory's kinds shows up
    // here.
    ASSERT_EQ(kinds.size(), 115u);

    EditorsNode objects("editors");
    EditorsNode level = EditorElement("Levels\\level_01", 1);
    // Each kind gets a catalogue entry under a numbered name and a level record of type 3 naming
    // it. Record i sits at x=i*8, y=i*5, so the tenth (i=9) is at (72,45).
    for (size_t i = 0; i < kinds.size(); ++i)
    {
        const std::string name = "Objects\\Kind" + std::to_string(i);
        objects.Child(EditorElement(name, kinds[i].typeId));
        level.Child(EditorElement(name, 3)
                        .Attr("x", std::to_string(i * 8), EditorsAttr::Int)
                        .Attr("y", std::to_string(i * 5), EditorsAttr::Int));
    }
    folder.Put("data/settings/objects.bin", testkit::EditorsText(objects));
    folder.Put("data/settings/levels/level_01.bin", testkit::EditorsText(EditorsNode("level").Child(level)));
    // Cached listings are dropped so that the loader sees the two files just written.
    fileForgetListings();
    // The paths are spelled with different case than the written files ("Data" and "Levels"), and
    // the load is still expected to find them.
    Game::LoadEditorsFile(PoolString("Data\\settings\\objects.bin"));
    Game::LoadEditorsFile(PoolString("Data\\settings\\Levels\\level_01.bin"));
    Game::LevelEditor* record = Game::LevelEditor::GetOrCreate(PoolString("Levels\\level_01"));
    ASSERT_EQ(record->records.Count(), int32_t(kinds.size()));
    AnimationTable.Insert(PoolString("data\\images\\"), new AnimationResource(PoolString("data\\images\\")));

    // Taken before the screen exists, so everything the block below creates must be gone when the
    // block closes.
    const int32_t liveBefore = gMemoryManager->liveCount;
    {
        Handle<Game::GameScreen> screen = ::CreateObject<Game::GameScreen>();
        std::vector<Handle<Game::GameObject>> made;
        for (int32_t i = 0; i < record->records.Count(); ++i)
        {
            Game::GameObjectEditor* placed = record->records.At(i);
            ASSERT_NE(placed->prototype, nullptr) << i;
            placed->prototype->variant = kinds[size_t(i)].variant;
            // Each object is made by the screen from its prototype and its placement record; a
            // slot of 0 would mean no object was made.
            Handle<Game::GameObject> object = screen->CreateObject(placed->prototype, placed);
            ASSERT_GT(object.Slot(), 0) << "type " << kinds[size_t(i)].typeId;
            screen->AddObject(object);
            made.push_back(object);
        }
        // Beside them, what they put on the screen themselves (icons, bars, the first worker, the
        // hyena's animal, the druid's bear and the characters' quest icons).
        EXPECT_GE(screen->objects.Count(), int32_t(kinds.size()));
        for (const Handle<Game::GameObject>& object : made)
            EXPECT_GE(screen->objects.IndexOf(object), 0);
        // The test's own handles are dropped before the frame, so after the block the screen holds
        // the last references.
        made.clear();
        // One update and one drawn frame run every object's Update and Draw once.
        screen->Update(0.017f);
        RenderQueue queue;
        DrawsOfFrame([&] {
            ASSERT_TRUE(queue.BeginFrame());
            screen->Draw(queue);
            queue.EndFrame();
        });
    }
    // The screen and everything it made have been released at the end of the block.
    EXPECT_EQ(gMemoryManager->liveCount, liveBefore);
}
} // namespace

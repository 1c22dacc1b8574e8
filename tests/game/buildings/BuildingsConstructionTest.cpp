/*
 * Checks that each listed building class can be built through its creator function and released
 * again, on a fixture that starts the sound engine, the editor registry, the particle library and
 * a particle file cache, and stores the effect files and animations the buildings load as they are
 * made. Tests compare slot reference counts before and after, to show what each creator and cast
 * keeps hold of: the screen handed to the food sources, the factory handed to a cast, and the task
 * handed to the factory forwarders. Other tests cover creators that throw when slots run out, and
 * the main building stopping its sound loop on release.
 */
#include "engine/sound/SoundLib.h"
#include "game/types/Editor.h"
#include "game/types/EditorRegistry.h"
#include "engine/particles/Pyro.h"
#include "game/presentation/ParticleFileCache.h"
#include "testkit/ParticleSample.h"
#include "game/buildings/BoatStation.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/BuildingObject.h"
#include "game/buildings/Bush.h"
#include "game/buildings/DruidHut.h"
#include "game/buildings/Factory.h"
#include "game/buildings/FieldObj.h"
#include "game/buildings/FishingNet.h"
#include "game/buildings/FoodFactory.h"
#include "game/buildings/FoodFactory2.h"
#include "game/buildings/FoodFactory3.h"
#include "game/buildings/FoodSource.h"
#include "game/buildings/Grass.h"
#include "game/buildings/House.h"
#include "game/buildings/MainBuilding.h"
#include "game/buildings/Mushrooms.h"
#include "game/buildings/Nest.h"
#include "game/buildings/ShuttleStation.h"
#include "game/buildings/StoneFactory.h"
#include "game/buildings/StoneFactory2.h"
#include "game/buildings/ThatchedHut.h"
#include "game/buildings/Tree.h"
#include "game/buildings/WaterFactory.h"
#include "game/buildings/WaterFactory2.h"
#include "game/buildings/WheatField.h"
#include "game/buildings/WoodFactory.h"
#include "game/buildings/WoodFactory2.h"
#include "game/presentation/SoundResource.h"
#include "testkit/ClassTable.h"
#include "testkit/LevelFixture.h"
#include "testkit/EngineSoundFixture.h"
#include "game/types/EditorRegistry.h"

#include <gtest/gtest.h>

namespace
{
using namespace Game;

class BuildingsConstructionTest : public EngineSoundFixture
{
protected:
    void SetUp() override
    {
        EngineSoundFixture::SetUp();
        // Buildings bind their effects to records of the registry; the well starts its spring.
        EditorRegistry::Create();
        pyroInit();
        // The cache is built over gPyroLibrary, so pyroInit has to run first.
        particleCache = std::make_unique<ParticleFileCache>(gPyroLibrary);
        // Published as a global so the creators find it; TearDown clears this pointer before it
        // destroys the owning cache.
        gParticleFileCache = particleCache.get();
        // What the burning factories and the well start as they are made.
        const std::vector<uint8_t> effect = pyrotest::Write(
            {"glow", "dots", "dot", 8, 0xFFFFFFFFu, {{1, pyrotest::Flat(0.3f)}, {3, pyrotest::Flat(8.0f)}}});
        // The one written effect is stored under all three names, so each of these files loads the
        // same effect.
        for (const char* file : {"burn_tree", "smoke_tree", "waterspring"})
            folder.Put(std::string("data/particles/") + file + ".pyro", std::string(effect.begin(), effect.end()));
        // Every map object loads its icons, progress bar and ring images.
        testkit::PutMapObjectAnimations();
        testkit::PutBuildingAnimations();
        // The burnt look of a burnable factory whose record names no picture.
        testkit::PutAnimation("_fire");
        testkit::PutHouseIconAnimations();
    }
    // Teardown runs in the reverse order of SetUp: unused particle files are released and the
    // global pointer is cleared before the cache goes, and the particle library is shut down after
    // the cache is destroyed.
    void TearDown() override
    {
        ClearAnimationTable();
        particleCache->ReleaseUnused();
        gParticleFileCache = nullptr;
        particleCache.reset();
        pyroDone();
        EditorRegistry::Destroy();
        EngineSoundFixture::TearDown();
    }
    // Shared kind and placement records, passed by address to the creators that take them; they
    // live as long as the test.
    ObjectEditor kind;
    GameObjectEditor placement;
    std::unique_ptr<ParticleFileCache> particleCache;
};

// The fishing net's member-only part, as the fishing bonus builds it.
struct BareNet : FishingNet
{
    // The BaseOnly tag picks the FishingNet constructor for the member-only part; the construction
    // test builds it through the plain object creator.
    BareNet() : FishingNet(BaseOnly{}) {}
};

TEST_F(BuildingsConstructionTest, EveryClassBuildsAndReleasesThroughItsCreator)
{
    // Passed to every creator that takes a screen, and handed to the helper alongside the cases
    // because they all share it.
    Handle<> screen = CreateObject<GameObject>();
    const std::vector<ClassCase> cases = {
        {"BoatStation", [&] { return Handle<>(CreateBoatStation(&kind)); }},
        {"BuildPlace", [&] { return Handle<>(CreateBuildPlace(&kind, &placement)); }},
        {"Bush", [&] { return Handle<>(CreateBush(screen)); }},
        {"DruidHut", [] { return Handle<>(CreateDruidHut()); }},
        {"FieldObj", [&] { return Handle<>(CreateFieldObj(&kind, &placement)); }},
        {"FishingNet", [&] { return Handle<>(CreateFishingNet(screen, &kind, &placement)); }},
        {"FoodFactory", [] { return Handle<>(CreateFoodFactory(1)); }},
        {"FoodFactory2", [] { return Handle<>(CreateFoodFactory2()); }},
        {"FoodFactory3", [] { return Handle<>(CreateFoodFactory3()); }},
        {"Grass", [] { return Handle<>(CreateGrass(2, 1)); }},
        {"House", [] { return Handle<>(CreateHouse(2, 1)); }},
        {"MainBuilding", [&] { return Handle<>(CreateMainBuilding(&kind, &placement)); }},
        {"Mushrooms", [] { return Handle<>(CreateMushrooms()); }},
        {"Nest", [&] { return Handle<>(CreateNest(screen)); }},
        {"ShuttleStation", [&] { return Handle<>(CreateShuttleStation(&kind, &placement)); }},
        {"StoneFactory", [] { return Handle<>(CreateStoneFactory()); }},
        {"StoneFactory2", [] { return Handle<>(CreateStoneFactory2()); }},
        {"ThatchedHut", [&] { return Handle<>(CreateThatchedHut(&kind, &placement)); }},
        {"Tree", [&] { return Handle<>(CreateTree(&kind, &placement)); }},
        {"WaterFactory", [] { return Handle<>(CreateWaterFactory()); }},
        {"WaterFactory2", [] { return Handle<>(CreateWaterFactory2()); }},
        {"WheatField", [&] { return Handle<>(CreateWheatField(&kind)); }},
        {"WoodFactory", [] { return Handle<>(CreateWoodFactory(1)); }},
        {"WoodFactory2", [] { return Handle<>(CreateWoodFactory2()); }},
        {"House with the fire flag clear", [] { return Handle<>(CreateHouse(5, 0)); }},
        {"FishingNet without its body", [] { return Handle<>(CreateObject<BareNet>()); }},
    };
    ExpectEachBuildsAndReleases(cases, {&screen});
}

TEST_F(BuildingsConstructionTest, FoodSourcesKeepNoCountOfTheScreenOnceBuilt)
{
    Handle<> screen = CreateObject<GameObject>();
    Handle<Bush> bush = CreateBush(screen);
    Handle<Nest> nest = CreateNest(screen);
    Handle<FishingNet> net = CreateFishingNet(screen, &kind, &placement);
    // Three food sources were built on the screen, yet its count is still the test's own single
    // handle, so none of them keeps a counted reference to it.
    EXPECT_EQ(SlotCount(screen.Slot()), 1u);
}

TEST_F(BuildingsConstructionTest, FoodSourcesWithoutRoomForTheirIndicatorThrowAndGiveTheScreenBack)
{
    Handle<> screen = CreateObject<GameObject>();
    // The live object count is sampled before the failing creators run and checked after the
    // filler scope ends, so anything they half-made must have been freed.
    const int32_t live = gMemoryManager->liveCount;
    {
        // The filler takes free slots for the length of this scope, so the creators find no room
        // for their indicator.
        SlotFiller filler(1);
        ExpectThrowsZero([&] { CreateBush(screen); }, "Bush");
        ExpectThrowsZero([&] { CreateFishingNet(screen, &kind, &placement); }, "FishingNet");
        // After both throws the screen is back to the test's one reference.
        EXPECT_EQ(SlotCount(screen.Slot()), 1u);
    }
    EXPECT_EQ(gMemoryManager->liveCount, live);
}

TEST_F(BuildingsConstructionTest, MainBuildingStopsItsLoopBeforeItGoes)
{
    // Each pass starts a fresh loop; only when the channel is handed to the building must
    // releasing the building stop the sound.
    for (const bool withChannel : {true, false})
    {
        SCOPED_TRACE(withChannel);
        ChannelRef loop(new SoundChannel(StartLoop()));
        SoundLibEntry* sound = loop->engineSound;
        {
            Handle<MainBuilding> building = CreateMainBuilding(&kind, &placement);
            if (withChannel)
                building->runChannel = loop;
        }
        EXPECT_EQ(sndIsPlaying(sound), !withChannel);
        // In both passes a single reference is left on the loop's resource slot, so the building
        // kept no share of it.
        EXPECT_EQ(ResourceTable::ReferenceCount(loop->resourceSlot), 1);
    }
}

TEST_F(BuildingsConstructionTest, CastsToTreesAndBuildings)
{
    Handle<Tree> tree = CreateTree(&kind, &placement);
    Handle<FoodFactory> factory = CreateFoodFactory(0);
    Handle<Bush> bush = CreateBush(CreateObject<GameObject>());
    EXPECT_EQ(CastToTree(tree.Slot(), tree.Get()).Slot(), tree.Slot());
    EXPECT_EQ(CastToBuildingObject(factory.Slot(), factory.Get()).Slot(), factory.Slot());
    {
        Handle<BuildingObject> held = CastToBuildingObject(factory.Slot(), factory.Get());
        // A successful cast returns a counted handle: while it is held, the factory's count is 2.
        EXPECT_EQ(SlotCount(factory.Slot()), 2u);
    }
    // A cast to the wrong kind, or of slot 0 with a null pointer, yields an empty handle whose
    // slot is 0.
    EXPECT_EQ(CastToTree(factory.Slot(), factory.Get()).Slot(), 0);
    EXPECT_EQ(CastToBuildingObject(bush.Slot(), bush.Get()).Slot(), 0);
    EXPECT_EQ(CastToTree(0, nullptr).Slot(), 0);
    // Once the temporaries are gone each object is back to the one handle the test holds, so
    // failed casts keep no reference either.
    EXPECT_EQ(SlotCount(tree.Slot()), 1u);
    EXPECT_EQ(SlotCount(factory.Slot()), 1u);
    EXPECT_EQ(SlotCount(bush.Slot()), 1u);
}

TEST_F(BuildingsConstructionTest, ForwardersLeaveTheTaskCountAsItWas)
{
    Handle<StoneFactory> factory = CreateStoneFactory();
    Handle<> task = CreateObject<GameObject>();
    using Forwarder = int32_t (*)(__BaseClass__*, Handle<>);
    // Each forwarder takes the task handle by value; after every call the task must be back to one
    // reference, the local handle.
    for (Forwarder f : {&Factory::CallOnCollectArrive, &Factory::CallApplyGenerationSpeed, &Factory::CallOnCollectDone})
    {
        f(factory.Get(), task);
        EXPECT_EQ(SlotCount(task.Slot()), 1u);
    }
}
} // namespace

/*
 * Checks that every quest object class builds through its Create function and is released again,
 * that a few classes start in their expected state, and that handles passed to creators and call
 * forwarders keep their reference counts. The fixture prepares what construction reads: map-object
 * and bonus-button animations, the tutorial arrow, the editor registry, the particle library with
 * its file cache, the start effects and four small particle files for the bonuses. TearDown undoes
 * these steps in reverse order. The fixture's default kind and placement records are passed to
 * every creator that takes them.
 */
#include "game/types/Editor.h"
#include "game/types/EditorRegistry.h"
#include "game/quests/Almaz.h"
#include "game/quests/Altar.h"
#include "game/quests/Boiler.h"
#include "game/quests/Bonuses.h"
#include "game/quests/BrokenBoat.h"
#include "game/quests/CaveDoor.h"
#include "game/quests/Cole.h"
#include "game/quests/Delay.h"
#include "game/quests/Diamond.h"
#include "game/quests/FishingBonus.h"
#include "game/quests/ForestRestorator.h"
#include "game/quests/Fragment.h"
#include "game/quests/Gate.h"
#include "game/quests/Gate2.h"
#include "game/quests/Geyser.h"
#include "game/quests/Goaf.h"
#include "game/quests/Godsend.h"
#include "game/quests/Head_Falls.h"
#include "game/quests/Head_Falls2.h"
#include "game/quests/HiddenObjects.h"
#include "game/quests/Leaf.h"
#include "game/quests/List_in_Altar.h"
#include "game/quests/MagicAcorn.h"
#include "game/quests/QuestChest.h"
#include "game/quests/QuestCrateBox.h"
#include "game/quests/QuestFlowers.h"
#include "game/quests/QuestItem.h"
#include "game/quests/RoomTop.h"
#include "game/quests/SliderObject.h"
#include "game/quests/SnowMan.h"
#include "game/quests/SuperSpider.h"
#include "game/quests/SuperSpiderNest.h"
#include "game/quests/TimeArtefact.h"
#include "game/quests/Totem.h"
#include "game/quests/TreasureBonusChest.h"
#include "game/quests/TreasureChest.h"
#include "game/quests/Treasures.h"
#include "game/quests/Waymark.h"
#include "game/quests/YetiCave.h"
#include "engine/particles/Pyro.h"
#include "game/presentation/ParticleFileCache.h"
#include "testkit/StartEffects.h"
#include "testkit/ClassTable.h"
#include "testkit/LevelFixture.h"
#include "testkit/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace Game;

class QuestsConstructionTest : public GameFixture
{
protected:
    // Base setup runs first; the helpers below write into its folder.
    void SetUp() override
    {
        GameFixture::SetUp();
        // Every map object loads its icons, progress bar and ring images.
        testkit::PutMapObjectAnimations();
        // A treasure chest keeps an arrow to point at it once revealed.
        testkit::PutAnimation("data\\images\\gui\\tutorial\\arrow");
        // Scenes take their effects' settings from the registry; the skull waterfall starts
        // its water as it is made.
        EditorRegistry::Create();
        // The particle library is started before the cache built on gPyroLibrary; the global
        // pointer is how game code reaches that cache.
        pyroInit();
        particleCache = std::make_unique<ParticleFileCache>(gPyroLibrary);
        gParticleFileCache = particleCache.get();
        testkit::PutStartEffects(folder);
        // The bonuses' buttons; the forwarders start a bonus and show its effects.
        testkit::PutBonusButtonAnimations();
        // One small particle file, written once and stored under each of the four bonus effect
        // names, so every bonus effect the forwarders start finds a loadable file.
        const std::vector<uint8_t> dots =
            pyrotest::Write({"dots", "dots", "dot", 4, 0xFFFFFFFFu, {{1, pyrotest::Flat(0.3f)}}});
        for (const char* file : {"bonus_ready", "bonus_available", "bonus_start", "bonus_end"})
            folder.Put(std::string("data/particles/") + file + ".pyro", std::string(dots.begin(), dots.end()));
        // Drops cached directory listings so later lookups see the files just put.
        fileForgetListings();
    }
    // Reverse of SetUp: unused particles are released while the cache still exists, the global
    // pointer is cleared before the cache is destroyed, and only then is the particle library shut
    // down.
    void TearDown() override
    {
        particleCache->ReleaseUnused();
        gParticleFileCache = nullptr;
        particleCache.reset();
        pyroDone();
        EditorRegistry::Destroy();
        ClearAnimationTable();
        GameFixture::TearDown();
    }
    std::unique_ptr<ParticleFileCache> particleCache;
    // Default records shared by every creator that takes a kind or a placement; tests set fields
    // such as variant on kind before building.
    ObjectEditor kind;
    GameObjectEditor placement;
};

// Each case pairs a class name with a lambda that builds one instance; ExpectEachBuildsAndReleases
// runs them all and also receives the two handles some creators take as arguments.
TEST_F(QuestsConstructionTest, EveryClassBuildsAndReleasesThroughItsCreator)
{
    // screen goes to the fishing bonus, object to each treasure creator.
    Handle<> screen = CreateObject<GameObject>();
    Handle<> object = CreateObject<GameObject>();
    const std::vector<ClassCase> cases = {
        {"Almaz", [&] { return Handle<>(CreateAlmaz(&kind, &placement)); }},
        {"Altar", [&] { return Handle<>(CreateAltar(&kind, &placement)); }},
        {"Boiler", [] { return Handle<>(CreateBoiler()); }},
        {"ExtraWorkerBonus", [] { return Handle<>(CreateExtraWorkerBonus()); }},
        {"FreezeTimeBonus", [] { return Handle<>(CreateFreezeTimeBonus()); }},
        {"ResourcesGenerationSpeedBonus", [] { return Handle<>(CreateResourcesGenerationSpeedBonus()); }},
        {"ResourcesX2Bonus", [] { return Handle<>(CreateResourcesX2Bonus()); }},
        {"SpeedBonus", [] { return Handle<>(CreateSpeedBonus()); }},
        {"WorkSpeedBonus", [] { return Handle<>(CreateWorkSpeedBonus()); }},
        {"BrokenBoat", [] { return Handle<>(CreateBrokenBoat()); }},
        {"CaveDoor", [&] { return Handle<>(CreateCaveDoor(&kind)); }},
        {"Cole", [] { return Handle<>(CreateCole()); }},
        {"Diamond", [&] { return Handle<>(CreateDiamond(&kind)); }},
        {"FishingBonus", [&] { return Handle<>(CreateFishingBonus(screen, &kind, &placement)); }},
        {"ForestRestorator", [] { return Handle<>(CreateForestRestorator()); }},
        {"Fragment", [&] { return Handle<>(CreateFragment(&kind)); }},
        {"Gate", [&] { return Handle<>(CreateGate(&kind)); }},
        {"Gate2", [&] { return Handle<>(CreateGate2(&kind)); }},
        {"Geyser", [&] { return Handle<>(CreateGeyser(&kind)); }},
        {"Goaf", [&] { return Handle<>(CreateGoaf(&kind)); }},
        {"Godsend", [&] { return Handle<>(CreateGodsend(&kind, &placement)); }},
        {"Head_Falls", [] { return Handle<>(CreateHead_Falls()); }},
        {"Head_Falls2", [] { return Handle<>(CreateHead_Falls2()); }},
        {"HiddenPath", [&] { return Handle<>(CreateHiddenPath(&kind)); }},
        {"HiddenEntrance", [&] { return Handle<>(CreateHiddenEntrance(&kind)); }},
        {"Leaf", [&] { return Handle<>(CreateLeaf(&kind, &placement)); }},
        {"MagicAcorn", [&] { return Handle<>(CreateMagicAcorn(&placement)); }},
        {"QuestChest", [&] { return Handle<>(CreateQuestChest(&kind)); }},
        {"QuestCrateBox", [] { return Handle<>(CreateQuestCrateBox()); }},
        {"QuestFlowers", [&] { return Handle<>(CreateQuestFlowers(&kind)); }},
        {"RoomTop", [&] { return Handle<>(CreateRoomTop(&kind)); }},
        {"SliderObject", [&] { return Handle<>(CreateSliderObject(&kind, &placement)); }},
        {"SnowMan", [] { return Handle<>(CreateSnowMan()); }},
        {"SuperSpider", [&] { return Handle<>(CreateSuperSpider(&kind)); }},
        {"SuperSpiderNest", [] { return Handle<>(CreateSuperSpiderNest()); }},
        {"TimeArtefact", [&] { return Handle<>(CreateTimeArtefact(&kind)); }},
        {"Totem", [&] { return Handle<>(CreateTotem(&kind, &placement)); }},
        {"TreasureBonusChest", [&] { return Handle<>(CreateTreasureBonusChest(&kind, &placement)); }},
        {"TreasureChest", [&] { return Handle<>(CreateTreasureChest(&kind, &placement)); }},
        {"TreasureFood", [&] { return Handle<>(CreateTreasureFood(object, 0.5f)); }},
        {"TreasureWood", [&] { return Handle<>(CreateTreasureWood(object, 0.5f)); }},
        {"TreasureStone", [&] { return Handle<>(CreateTreasureStone(object, 0.5f)); }},
        {"TreasureSilver", [&] { return Handle<>(CreateTreasureSilver(object, 0.5f)); }},
        {"TreasureWater", [&] { return Handle<>(CreateTreasureWater(object, 0.5f)); }},
        {"TreasureKey", [&] { return Handle<>(CreateTreasureKey(object, 0.5f)); }},
        {"TreasureStone1Gate", [&] { return Handle<>(CreateTreasureStone1Gate(object, 0.5f)); }},
        {"TreasureStone2Gate", [&] { return Handle<>(CreateTreasureStone2Gate(object, 0.5f)); }},
        {"Waymark", [&] { return Handle<>(CreateWaymark(&kind)); }},
        {"YetiCave", [] { return Handle<>(CreateYetiCave()); }},
    };
    ExpectEachBuildsAndReleases(cases, {&screen, &object});
}

// Hidden paths start the same for variants 14, -1 and 13: layer -9, fully faded, not shown, no
// reveal pending, reveal time 6 s. A hidden entrance with variant 1 starts fully visible instead.
TEST_F(QuestsConstructionTest, HiddenObjectsStartFromTheirVariant)
{
    for (const int32_t variant : {14, -1, 13})
    {
        kind.variant = variant;
        Handle<HiddenPath> path = CreateHiddenPath(&kind);
        EXPECT_EQ(path->layer, -9) << variant;
        EXPECT_EQ(path->fade, 0.0f) << variant;
        EXPECT_FALSE(path->shown) << variant;
        EXPECT_FALSE(path->revealPending) << variant;
        EXPECT_EQ(path->revealTime, 6.0f) << variant;
    }
    kind.variant = 1;
    Handle<HiddenEntrance> entrance = CreateHiddenEntrance(&kind);
    EXPECT_EQ(entrance->fade, 1.0f);
    EXPECT_TRUE(entrance->shown);
    EXPECT_EQ(entrance->revealTime, 6.0f);

    // The yeti cave starts as a 25 x 25 box at the origin that takes no presses, does not glow on
    // hover and is not normally selectable.
    Handle<YetiCave> cave = CreateYetiCave();
    EXPECT_EQ(cave->x, 0.0f);
    EXPECT_EQ(cave->y, 0.0f);
    EXPECT_EQ(cave->width, 25.0f);
    EXPECT_EQ(cave->height, 25.0f);
    EXPECT_FALSE(cave->hittable);
    EXPECT_FALSE(cave->glowOnHover);
    EXPECT_FALSE(cave->NormalSelectable);
}

// Once the creator returns, the screen handle's slot count is 1 again, the reference held by this
// test alone.
TEST_F(QuestsConstructionTest, HandlesPassedInAreBackAtTheirCountOnceBuilt)
{
    // The secret-path effect launches at once and is tested with the spline effects.
    Handle<> screen = CreateObject<GameObject>();
    Handle<FishingBonus> bonus = CreateFishingBonus(screen, &kind, &placement);
    EXPECT_EQ(SlotCount(screen.Slot()), 1u);
}

// While the filler is in scope, the chest cannot get room for its indicator, so building it
// throws. The live allocation count after the scope shows that the partly built chest was freed.
TEST_F(QuestsConstructionTest, AChestWithoutRoomForItsIndicatorThrowsAndLeaksNothing)
{
    // Allocation count before the attempt; it must match once the filler's scope ends.
    const int32_t live = gMemoryManager->liveCount;
    {
        SlotFiller filler(1);
        ExpectThrowsZero([&] { CreateTreasureChest(&kind, &placement); }, "TreasureChest");
    }
    EXPECT_EQ(gMemoryManager->liveCount, live);
}

// Each forwarder takes the object through its base class plus a handle argument. After all five
// calls, the argument must be back to the single reference this test holds.
TEST_F(QuestsConstructionTest, ForwardersLeaveTheirArgumentCountAsItWas)
{
    Handle<SpeedBonus> bonus = CreateSpeedBonus();
    Handle<QuestChest> chest = CreateQuestChest(&kind);
    Handle<> argument = CreateObject<GameObject>();
    using Forwarder = int32_t (*)(__BaseClass__*, Handle<>);
    for (Forwarder f : {&Bonus::CallStart, &Bonus::CallShowEffectAt})
        f(bonus.Get(), argument);
    for (Forwarder f : {&QuestItem::CallOnWorkStart, &QuestItem::CallOnWorkProgress, &QuestItem::CallOnWorkDone})
        f(chest.Get(), argument);
    EXPECT_EQ(SlotCount(argument.Slot()), 1u);
}
} // namespace

/*
 * Tests for how a screen turns a kind record and a placement record into a game object.
 * `ResolvePlacedRecord` maps a record's type id and variant to a class, an argument form and a
 * number, and the expected results are held in `kRows`. `GameScreen::CreateObject` builds that
 * class and links both records to the new object, without adding it to the screen's list. Every
 * named class is then added, updated, drawn and released with the screen. The fixture builds the
 * editor registry, the animations, the curves and the particle effects before any object is made,
 * and takes them down in reverse order.
 */
#include "game/objects/GameScreen.h"
#include "engine/particles/Pyro.h"
#include "game/presentation/ParticleFileCache.h"
#include "testkit/StartEffects.h"

#include "game/ambience/Wisps.h"
#include "game/objects/PlacedClass.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/AnimationResource.h"
#include "game/presentation/DecorationComix.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/EditorRegistry.h"
#include "game/types/KindEditors.h"
#include "game/objects/CheckedCast.h"
#include "game/presentation/RenderQueue.h"
#include "testkit/GameFixture.h"
#include "testkit/ShipAnimations.h"

#include "testkit/LevelFixture.h"

#include "game/app/StartTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>
#include "testkit/ScreenFixture.h"

namespace
{
using A = Game::PlacedArgs;

// One expected outcome of `ResolvePlacedRecord` for a kind record of the given type id carrying
// the given variant.
struct Row
{
    // The id the registry makes a kind record for, through `Kind`.
    int32_t typeId;
    // Written into the record's `variant` before resolving, so one type id can lead to different
    // classes.
    int32_t variant;
    // Name `PlacedClassName` must give for the resolved class; the make-everything test skips rows
    // where it is empty.
    const char* name;
    // Which records and values the resolved class is built with.
    A args;
    // Expected `how.number`; only the `Number` rows use a non-zero value, e.g. {159, 3} expects 3.
    int32_t number;
};
// Some type ids appear in several rows to cover variant edges: type 53 expects `SuperRoadSnow` for
// variant 200 and `RoadSnow` for 199 and -5, and type 158 expects `Big_Bridge` for 20 and
// `Fragment` for 19 and -20.
const Row kRows[] = {
    {2, 7, "AnimationObject", A::ImagePath, 0},
    {6, 7, "Wave", A::EditorPlacement, 0},
    {7, 7, "Bridge", A::EditorPlacement, 0},
    {8, 41, "Avalanche", A::Nothing, 0},
    {8, 40, "RoadWoods", A::ScreenEditor, 0},
    {8, 42, "RoadWoods", A::ScreenEditor, 0},
    {9, 7, "Tree", A::EditorPlacement, 0},
    {10, 7, "Bush", A::Screen, 0},
    {11, 7, "MainBuilding", A::EditorPlacement, 0},
    {12, 7, "Lily", A::Editor, 0},
    {14, 7, "BuildPlace", A::EditorPlacement, 0},
    {18, 7, "Nest", A::Screen, 0},
    {19, 7, "Fire", A::EditorPlacement, 0},
    {20, 7, "RoadPit", A::Editor, 0},
    {21, 7, "RoadPuddle", A::Nothing, 0},
    {24, 7, "EditParticlesObject", A::EditorPlacement, 0},
    {25, 7, "Geyser", A::Editor, 0},
    {26, 7, "ShuttleStation", A::EditorPlacement, 0},
    {27, 7, "DecorationObject", A::ScreenEditorPlacement, 0},
    {28, 7, "FishingNet", A::ScreenEditorPlacement, 0},
    {29, 7, "QuestChest", A::Editor, 0},
    {30, 7, "RoadThorns", A::Screen, 0},
    {34, 7, "QuestFlowers", A::Editor, 0},
    {35, 7, "HiddenPath", A::Editor, 0},
    {36, 7, "HiddenEntrance", A::Editor, 0},
    {39, 7, "Totem", A::EditorPlacement, 0},
    {40, 7, "Gate", A::Editor, 0},
    {41, 7, "TreasureChest", A::EditorPlacement, 0},
    {42, 7, "Waymark", A::Editor, 0},
    {43, 7, "Wisps", A::Nothing, 0},
    {45, 7, "TutorialZone", A::Placement, 0},
    {46, 7, "WheatField", A::Editor, 0},
    {50, 7, "DecorationNPC", A::EditorPlacement, 0},
    {52, 7, "BearObstacle", A::Editor, 0},
    {53, 200, "SuperRoadSnow", A::Editor, 0},
    {53, 199, "RoadSnow", A::Editor, 0},
    {53, -5, "RoadSnow", A::Editor, 0},
    {56, 7, "TimeArtefact", A::Editor, 0},
    {58, 7, "DecorationElk", A::Editor, 0},
    {59, 7, "DecorationGoose", A::Editor, 0},
    {60, 7, "DecorationHedgehog", A::Editor, 0},
    {61, 7, "DecorationButterfly", A::Editor, 0},
    {62, 7, "DecorationStoat", A::Editor, 0},
    {63, 7, "DecorationJumpingStoat", A::Editor, 0},
    {64, 7, "FishSpawnZone", A::Nothing, 0},
    {65, 7, "DecorationRabbit", A::Editor, 0},
    {66, 7, "DecorationFrog", A::Editor, 0},
    {67, 7, "DecorationEagleNest", A::Editor, 0},
    {75, 7, "MagicAcorn", A::Placement, 0},
    {76, 7, "ForestRestorator", A::Nothing, 0},
    {77, 7, "RoadIce", A::Nothing, 0},
    {86, 7, "RoadStone", A::Editor, 0},
    {88, 7, "Pontoon", A::Editor, 0},
    {91, 7, "RopeBridge", A::EditorPlacement, 0},
    {94, 7, "QuestCrateBox", A::Nothing, 0},
    {95, 7, "StonePillar", A::Editor, 0},
    {96, 7, "MapAttraction", A::Editor, 0},
    {97, 7, "BrokenBoat", A::Nothing, 0},
    {98, 7, "LevelCompletedWorkerZone", A::Nothing, 0},
    {100, 7, "Mushrooms", A::Nothing, 0},
    {104, 7, "SpiderObstacle", A::Editor, 0},
    {105, 7, "CaveDoor", A::Editor, 0},
    {107, 7, "RoomTop", A::Editor, 0},
    {112, 7, "StoneFall", A::EditorPlacement, 0},
    {124, 7, "DruidBearPlayground", A::EditorPlacement, 0},
    {127, 7, "Cole", A::Nothing, 0},
    {134, 7, "Ship", A::Placement, 0},
    {135, 7, "SnowMan", A::Nothing, 0},
    {137, 7, "RoadWeb", A::Editor, 0},
    {138, 1, "DecorationLizzard", A::Editor, 0},
    {138, 2, "DecorationBeaver", A::Editor, 0},
    {138, 0, "", A::Nothing, 0},
    {138, 3, "", A::Nothing, 0},
    {139, 7, "SuperSpider", A::Editor, 0},
    {140, 7, "SuperSpiderNest", A::Nothing, 0},
    {141, 7, "StaticNPC", A::Editor, 0},
    {143, 7, "ThatchedHut", A::EditorPlacement, 0},
    {144, 7, "Lian", A::Editor, 0},
    {155, 7, "Trader", A::EditorPlacement, 0},
    {156, 7, "BoatStation", A::Editor, 0},
    {157, 1, "Head_Falls2", A::Nothing, 0},
    {157, 0, "Head_Falls", A::Nothing, 0},
    {157, 2, "Head_Falls", A::Nothing, 0},
    {158, 20, "Big_Bridge", A::Nothing, 0},
    {158, 19, "Fragment", A::Editor, 0},
    {158, -20, "Fragment", A::Editor, 0},
    {159, 0, "StatueWhole", A::Nothing, 0},
    {159, 1, "Statue_18lvl", A::Number, 1},
    {159, 3, "Statue_18lvl", A::Number, 3},
    {159, 4, "Statue_18lvl", A::Number, 4},
    {159, 5, "", A::Nothing, 0},
    {159, -1, "", A::Nothing, 0},
    {160, 7, "Altar", A::EditorPlacement, 0},
    {161, 7, "Azteck", A::EditorPlacement, 0},
    {162, 7, "Diamond", A::Editor, 0},
    {163, 7, "InfoZone", A::Placement, 0},
    {164, 7, "Damb", A::Editor, 0},
    {165, 7, "DambWater", A::Nothing, 0},
    {166, 7, "TreeObstacle", A::Nothing, 0},
    {167, 7, "Hyiena", A::EditorPlacement, 0},
    {168, 0, "HyienaWayPoint", A::Nothing, 0},
    {168, 1, "", A::Nothing, 0},
    {168, 1000, "DecorationComix", A::EditorPlacement, 0},
    {169, 7, "Wagon", A::Nothing, 0},
    {170, 7, "ElderHut", A::Nothing, 0},
    {171, 7, "Boiler", A::Nothing, 0},
    {172, 7, "ParsingShips", A::EditorPlacement, 0},
    {173, 7, "RandomGenerationNPC", A::Number, 7},
    {174, 1, "TrubesObstacles", A::EditorPlacement, 0},
    {174, 4, "TrubesObstacles", A::EditorPlacement, 0},
    {174, 7, "", A::Nothing, 0},
    {174, 0, "", A::Nothing, 0},
    {174, 10, "TreeOUT", A::Number, 0},
    {174, 11, "FieldObj", A::EditorPlacement, 0},
    {174, 12, "TreeOUT", A::Number, 1},
    {174, 13, "", A::Nothing, 0},
    {175, 7, "Big_Bridge", A::Nothing, 0},
    {176, 7, "RepairableBuilding", A::Editor, 0},
    {177, 7, "Canine", A::Editor, 0},
    {178, 7, "Leaf", A::EditorPlacement, 0},
    {179, 7, "ActiveShip", A::EditorPlacement, 0},
    {180, 7, "IceFloe", A::Editor, 0},
    {181, 7, "Mine", A::Editor, 0},
    {182, 7, "Goaf", A::Editor, 0},
    {183, 7, "Iceberg", A::Nothing, 0},
    {184, 7, "Gate2", A::Editor, 0},
    {185, 7, "YetiMapObject", A::EditorPlacement, 0},
    {186, 7, "YetiWaypoint", A::Nothing, 0},
    {187, 7, "YetiCaveObstacle", A::Nothing, 0},
    {188, 7, "YetiCave", A::Nothing, 0},
    {189, 7, "Almaz", A::EditorPlacement, 0},
    {190, 7, "TrolDruid", A::EditorPlacement, 0},
    {191, 7, "QueueHumans", A::EditorPlacement, 0},
    {192, 7, "Cocoon", A::EditorPlacement, 0},
    {193, 7, "TreasureBonusChest", A::EditorPlacement, 0},
    {194, 7, "Godsend", A::EditorPlacement, 0},
    {195, 7, "SliderObject", A::EditorPlacement, 0},
    {197, 7, "FishingBonus", A::ScreenEditorPlacement, 0},
    {198, 7, "DecorationPanda", A::EditorPlacement, 0},
    {199, 7, "DecorationPelican", A::EditorPlacement, 0},
};


// A record of a type id no kind class has.
struct OddEditor : Game::ObjectEditor
{
    // Holds any id so the resolver can be given type ids the registry never makes a record for.
    explicit OddEditor(int32_t id) : id(id) {}
    int32_t GetTypeId() const override { return id; }
    int32_t id;
};

class CreateObjectTest : public GameFixture
{
protected:
    void SetUp() override
    {
        // The base fixture runs first, so the game and memory manager exist before the registry
        // and the screen.
        GameFixture::SetUp();
        // `Kind` reads this registry, and `TearDown` destroys it after the screen is gone.
        Game::EditorRegistry::Create();
        // The map's attractions load their pictures.
        testkit::PutTitleScreenAnimations();
        // Each put fills the animation table that object constructors look names up in.
        testkit::PutMapObjectAnimations();
        testkit::PutBuildingAnimations();
        testkit::PutHouseIconAnimations();
        testkit::PutAnimalAndCharacterAnimations();
        testkit::PutShipAnimations();
        // Characters' quest icons draw with the start tables' curves.
        BuildStartCurves();
        // Chests and scenes start their effects as they are made.
        pyroInit();
        // The cache is built on `gPyroLibrary`, so `pyroInit` must come before it.
        particleCache = std::make_unique<ParticleFileCache>(gPyroLibrary);
        // Objects find the cache only through this global, which `TearDown` clears before
        // resetting the pointer.
        gParticleFileCache = particleCache.get();
        testkit::PutStartEffects(folder);
        // The screen is made last so that every table its objects load from already exists.
        screen = ::CreateObject<Game::GameScreen>();
    }
    void TearDown() override
    {
        // Teardown runs in reverse of `SetUp`. Dropping the screen first releases its objects
        // while the particle cache, pyro and animation table still exist.
        screen = Handle<Game::GameScreen>();
        // Unused effects are released before the cache that holds them is destroyed.
        particleCache->ReleaseUnused();
        gParticleFileCache = nullptr;
        particleCache.reset();
        pyroDone();
        ClearAnimationTable();
        Game::EditorRegistry::Destroy();
        GameFixture::TearDown();
    }

    // A record of the kind class registered under the type id.
    static std::unique_ptr<Game::ObjectEditor> Kind(int32_t typeId, int32_t variant = 0)
    {
        // The registry's result is owned here. It is null when no kind class is registered under
        // the id.
        std::unique_ptr<Game::ObjectEditor> record(
            static_cast<Game::ObjectEditor*>(Game::EditorRegistry::Get().CreateByType(typeId)));
        // The variant is written only into a record that exists, so an unknown id gives a null
        // pointer rather than a crash.
        if (record)
            record->variant = variant;
        return record;
    }

    Handle<Game::GameScreen> screen;
    std::unique_ptr<ParticleFileCache> particleCache;
};

TEST_F(CreateObjectTest, EveryRowOfTheTableWithItsVariantEdges)
{
    for (const Row& row : kRows)
    {
        // Puts the row's type and variant into every failure message inside the loop.
        SCOPED_TRACE(testing::Message() << "type " << row.typeId << " variant " << row.variant);
        std::unique_ptr<Game::ObjectEditor> record = Kind(row.typeId, row.variant);
        // The loop stops at the first row whose type id the registry cannot make, since nothing
        // could be resolved for it.
        ASSERT_NE(record, nullptr);
        const Game::PlacedCreation how = Game::ResolvePlacedRecord(record.get());
        EXPECT_STREQ(Game::PlacedClassName(how.type), row.name);
        EXPECT_EQ(how.args, row.args);
        EXPECT_EQ(how.number, row.number);
    }

    // Ids without a row, ids out of range and no record at all make nothing.
    for (int32_t id : {5, 13, 15, 16, 17, 22, 23, 31, 37, 38, 87, 123, 145, 146, 196})
        EXPECT_EQ(Game::ResolvePlacedRecord(Kind(id).get()).type, Game::PlacedClass::None) << id;
    // These ids come from `OddEditor` rather than the registry, so the resolver sees records whose
    // type id no class has.
    for (int32_t id : {200, 250, 1, 0, -3})
    {
        OddEditor odd(id);
        EXPECT_EQ(Game::ResolvePlacedRecord(&odd).type, Game::PlacedClass::None) << id;
    }
    // A null record must also resolve to `None` rather than be dereferenced.
    EXPECT_EQ(Game::ResolvePlacedRecord(nullptr).type, Game::PlacedClass::None);
}

TEST_F(CreateObjectTest, ANewObjectIsLinkedToItsRecordsAndStaysOutOfTheList)
{
    // A box offset by (-4, -6) shows that the object's origin is the placement moved by the box's
    // corner.
    auto* resource = new AnimationResource(PoolString("data\\images\\tree"));
    resource->box = FloatRect{-4.0f, -6.0f, 10.0f, 12.0f};
    AnimationTable.Insert(PoolString("data\\images\\tree"), resource);
    Game::ObjectEditor kind;
    kind.assetName = PoolString("Tree");
    Game::GameObjectEditor placement;
    placement.x = 30;
    placement.y = 40;
    // Live objects before creation, compared later to show that failed calls make nothing.
    const int32_t liveBefore = gMemoryManager->liveCount;

    Handle<Game::GameObject> object = screen->CreateObject(&kind, &placement);
    ASSERT_GT(object.Slot(), 0);
    // The returned handle is the only reference, since the screen keeps none until `AddObject`.
    EXPECT_EQ(CountOf(object.Slot()), 1u);
    EXPECT_EQ(object->editorRecord, &kind);
    EXPECT_EQ(object->placementRecord, &placement);
    // Creation writes the kind into the placement's `prototype` when the placement names none.
    EXPECT_EQ(placement.prototype, &kind);
    // The bounds were taken from the placement and the animation's box.
    EXPECT_EQ(object->x, 26.0f);
    EXPECT_EQ(object->y, 34.0f);
    EXPECT_EQ(object->width, 10.0f);
    EXPECT_EQ(screen->objects.Count(), 0);
    // The new object holds no counted reference back to the screen.
    EXPECT_EQ(CountOf(screen.Slot()), 1u);

    // A placement that names its prototype keeps it (a class that is not handed the placement).
    Game::GameObjectEditor kept;
    Game::ObjectEditor registered;
    kept.prototype = &registered;
    // The row {175, 7} resolves to `Big_Bridge` with `Nothing`, so the class is built without the
    // placement.
    std::unique_ptr<Game::ObjectEditor> bridge = Kind(175, 7);
    Handle<Game::GameObject> decoration = screen->CreateObject(bridge.get(), &kept);
    ASSERT_GT(decoration.Slot(), 0);
    // The placement is linked even though the class did not take it.
    EXPECT_EQ(decoration->placementRecord, &kept);
    // An existing prototype is not overwritten by the kind passed in.
    EXPECT_EQ(kept.prototype, &registered);

    // Nothing made and nothing linked: no record, a kind without a class, a variant without a row.
    std::unique_ptr<Game::ObjectEditor> worker = Kind(5);
    // The row {159, 5} resolves to no class name.
    std::unique_ptr<Game::ObjectEditor> statue = Kind(159, 5);
    Game::GameObjectEditor untouched;
    // Taken after the two objects above, which are still held.
    const int32_t made = gMemoryManager->liveCount;
    for (Game::ObjectEditor* record : {static_cast<Game::ObjectEditor*>(nullptr), worker.get(), statue.get()})
        EXPECT_EQ(screen->CreateObject(record, &untouched).Slot(), 0);
    // A failed call does not write the prototype.
    EXPECT_EQ(untouched.prototype, nullptr);
    // The two objects created above are still alive, so the count has grown by more than two.
    EXPECT_GT(made, liveBefore + 2);
    // The three failed calls made no live objects.
    EXPECT_EQ(gMemoryManager->liveCount, made);
}

TEST_F(CreateObjectTest, EveryClassIsMadeUpdatedDrawnAndReleased)
{
    // An empty-named resource under the images folder lets a kind with no asset name find its
    // animation.
    auto* resource = new AnimationResource(PoolString("data\\images\\"));
    AnimationTable.Insert(PoolString("data\\images\\"), resource);
    const int32_t liveBefore = gMemoryManager->liveCount;
    std::vector<std::unique_ptr<Game::ObjectEditor>> kinds;
    std::vector<std::unique_ptr<Game::GameObjectEditor>> placements;
    RenderQueue queue;
    int made = 0;
    for (const Row& row : kRows)
    {
        // Rows whose name is empty resolve to no class and cannot be made.
        if (row.name[0] == 0)
            continue;
        SCOPED_TRACE(testing::Message() << "type " << row.typeId << " variant " << row.variant);
        // Kinds and placements are kept alive in the vectors for as long as the objects that point
        // at them.
        kinds.push_back(Kind(row.typeId, row.variant));
        placements.push_back(std::make_unique<Game::GameObjectEditor>());
        Handle<Game::GameObject> object = screen->CreateObject(kinds.back().get(), placements.back().get());
        ASSERT_GT(object.Slot(), 0);
        const std::string name = row.name;
        // This relies on the Itanium C++ ABI name that GCC and Clang use for a class in namespace
        // `Game`; for example, `Tree` must give `N4Game4TreeE`.
        EXPECT_EQ(typeid(*object.Get()).name(), "N4Game" + std::to_string(name.size()) + name + "E");
        EXPECT_NE(object->placementRecord, nullptr);
        EXPECT_NE(object->editorRecord, nullptr);
        screen->AddObject(object);
        ++made;
    }
    // `made` counts only rows with a non-empty name.
    EXPECT_EQ(made, 132); // every row, variant edges included
    // One frame's update and draw run over every added object.
    screen->Update(0.017f);
    screen->Draw(queue);
    // Dropping the only handle releases the screen, and the objects added to it must go with it.
    screen = Handle<Game::GameScreen>();
    EXPECT_EQ(gMemoryManager->liveCount, liveBefore - 2); // the screen and its camera
}

TEST_F(CreateObjectTest, WispsKeepTheirOwnRecordAndLeaveTheLevelRecordAlone)
{
    std::unique_ptr<Game::ObjectEditor> registered = Kind(43);
    Game::GameObjectEditor placement;
    placement.prototype = registered.get();
    for (int pass = 0; pass < 2; ++pass)
    {
        Handle<Game::GameObject> wisps = screen->CreateObject(registered.get(), &placement);
        ASSERT_GT(CheckedCast<Game::Wisps>(wisps).Slot(), 0);
        EXPECT_EQ(wisps->editorRecord, &static_cast<Game::Wisps*>(wisps.Get())->ownRecord);
        EXPECT_EQ(placement.prototype, registered.get());
        screen->AddObject(wisps);
        // The level's screen goes; the level record stays for the next visit.
        screen = ::CreateObject<Game::GameScreen>();
    }
}

TEST_F(CreateObjectTest, AnEmptyAssetNameGivesTheImagesFolderAndAThrowPassesThrough)
{
    AnimationTable.Insert(PoolString("data\\images\\"), new AnimationResource(PoolString("data\\images\\")));
    Game::ObjectEditor kind;
    Game::GameObjectEditor placement;
    EXPECT_GT(screen->CreateObject(&kind, &placement).Slot(), 0);

    // A missing animation throws out of the constructor: nothing is linked.
    kind.assetName = PoolString("missing");
    Game::GameObjectEditor other;
    const int32_t live = gMemoryManager->liveCount;
    EXPECT_THROW(screen->CreateObject(&kind, &other), int);
    EXPECT_EQ(other.prototype, nullptr);
    EXPECT_EQ(gMemoryManager->liveCount, live);
    EXPECT_EQ(CountOf(screen.Slot()), 1u);
}
} // namespace

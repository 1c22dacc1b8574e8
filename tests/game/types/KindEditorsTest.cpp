/*
 * Tests the registry's table from type id to record class across every record kind. It checks that
 * each id makes exactly its class, that unknown ids and second factories are refused, and that
 * each kind sets its used-cell list count, reach tracking and property flags. It also checks that
 * a class's own GetOrCreate agrees with its factory and replaces a record of another class, and
 * that prototypes loaded from text or binary editors files keep only the lists their class made.
 * The tests walk two static tables: Kinds, with one row per class in ascending id order, and
 * kGroups, which splits the object kinds by list count and reach tracking.
 */
#include "game/types/KindEditors.h"

#include "EditorsFileTest.h"
#include "game/objects/GameShortcuts.h"

#include <concepts>
#include <memory>
#include <typeinfo>
#include <vector>

using namespace Game;
using testkit::EditorElement;
using testkit::EditorsNode;

namespace
{
// Whether the class has a get-or-create of its own (not one inherited from its base).
template <class C> constexpr bool kOwnGetOrCreate = requires(const PoolString& n)
{
    {
        // The result must be exactly C*. A GetOrCreate inherited from a base returns the base's
        // pointer type and fails this check, so only a class that declares its own counts.
        C::GetOrCreate(n)
        } -> std::same_as<C*>;
};

// One row per registered class. The test compares created records against its type_info, and name
// serves both as the diagnostic label and as the record name in the file tests.
struct Kind
{
    int32_t id;
    const char* name;
    const std::type_info* type;
    bool ownGetOrCreate;
    // Points at GetOrCreateOf<C>, which returns null for classes that have no GetOrCreate of their
    // own.
    Editor* (*getOrCreate)(const PoolString&);
};

template <class C> Editor* GetOrCreateOf(const PoolString& name)
{
    // if constexpr discards the call for classes without their own GetOrCreate, so the template
    // still compiles for every row of the table.
    if constexpr (kOwnGetOrCreate<C>)
        return C::GetOrCreate(name);
    else
        return nullptr;
}

// Stringizes the class name into the row, so the name used to register and find a record matches
// the class it should become.
#define K(id, C)                                                                                             \
    Kind                                                                                                     \
    {                                                                                                        \
        id, #C, &typeid(C), kOwnGetOrCreate<C>, &GetOrCreateOf<C>                                            \
    }

// Every class with its id.
const std::vector<Kind>& Kinds()
{
    // Ids ascend with gaps, for example no 32, 33 or 44. EveryTypeIdCreatesItsClass pairs row i
    // with the registry's entry i, so this order must match the registry's key order. The vector
    // is built once, on the first call.
    static const std::vector<Kind> kinds = {K(1, LevelEditor),
                                            K(2, ObjectEditor),
                                            K(3, GameObjectEditor),
                                            K(4, FontEditor),
                                            K(5, WorkerEditor),
                                            K(6, WaveEditor),
                                            K(7, BridgeEditor),
                                            K(8, RoadWoodsEditor),
                                            K(9, TreeEditor),
                                            K(10, BushEditor),
                                            K(11, MainBuildingEditor),
                                            K(12, LilyEditor),
                                            K(13, HouseEditor),
                                            K(14, BuildPlaceEditor),
                                            K(15, FoodFactoryEditor),
                                            K(16, WoodFactoryEditor),
                                            K(17, StoneFactoryEditor),
                                            K(18, NestEditor),
                                            K(19, FireEditor),
                                            K(20, RoadPitEditor),
                                            K(21, RoadPuddleEditor),
                                            K(22, ParticlesEditor),
                                            K(23, MapPointEditor),
                                            K(24, EditParticlesObjectEditor),
                                            K(25, GeyserEditor),
                                            K(26, ShuttleStationEditor),
                                            K(27, DecorationEditor),
                                            K(28, FishingNetEditor),
                                            K(29, QuestChestEditor),
                                            K(30, RoadThornsEditor),
                                            K(31, FishermanEditor),
                                            K(34, QuestFlowersEditor),
                                            K(35, HiddenPathEditor),
                                            K(36, HiddenEntranceEditor),
                                            K(37, BearFeederEditor),
                                            K(38, DruidHutEditor),
                                            K(39, TotemEditor),
                                            K(40, GateEditor),
                                            K(41, TreasureChestEditor),
                                            K(42, WaymarkEditor),
                                            K(43, WispsEditor),
                                            K(45, TutorialZoneEditor),
                                            K(46, WheatFieldEditor),
                                            K(50, DecorationNPCEditor),
                                            K(52, BearObstacleEditor),
                                            K(53, RoadSnowEditor),
                                            K(56, TimeArtefactEditor),
                                            K(58, DecorationElkEditor),
                                            K(59, DecorationGooseEditor),
                                            K(60, DecorationHedgehogEditor),
                                            K(61, DecorationButterflyEditor),
                                            K(62, DecorationStoatEditor),
                                            K(63, DecorationJumpingStoatEditor),
                                            K(64, FishSpawnZoneEditor),
                                            K(65, DecorationRabbitEditor),
                                            K(66, DecorationFrogEditor),
                                            K(67, DecorationEagleNestEditor),
                                            K(75, MagicAcornEditor),
                                            K(76, ForestRestoratorEditor),
                                            K(77, RoadIceEditor),
                                            K(86, RoadStoneEditor),
                                            K(87, FrozenKeyEditor),
                                            K(88, PontoonEditor),
                                            K(91, RopeBridgeEditor),
                                            K(94, QuestCrateBoxEditor),
                                            K(95, StonePillarEditor),
                                            K(96, MapAttractionEditor),
                                            K(97, BrokenBoatEditor),
                                            K(98, LevelCompletedWorkerZoneEditor),
                                            K(100, MushroomsEditor),
                                            K(104, SpiderObstacleEditor),
                                            K(105, CaveDoorEditor),
                                            K(107, RoomTopEditor),
                                            K(112, StoneFallEditor),
                                            K(123, DruidBearEditor),
                                            K(124, DruidBearPlaygroundEditor),
                                            K(127, ColePlaceEditor),
                                            K(134, ShipEditor),
                                            K(135, SnowManEditor),
                                            K(137, RoadWebEditor),
                                            K(138, DecorationLizzardEditor),
                                            K(139, SuperSpiderEditor),
                                            K(140, SuperSpiderNestEditor),
                                            K(141, StaticNPCEditor),
                                            K(143, ThatchedHutEditor),
                                            K(144, LianEditor),
                                            K(145, WaterFactoryEditor),
                                            K(146, WaterFactory2Editor),
                                            K(155, TraderEditor),
                                            K(156, BoatStationEditor),
                                            K(157, Head_FallsEditor),
                                            K(158, FragmentEditor),
                                            K(159, StatueWholeEditor),
                                            K(160, AltarEditor),
                                            K(161, AzteckEditor),
                                            K(162, DiamondEditor),
                                            K(163, InfoZoneEditor),
                                            K(164, DambEditor),
                                            K(165, DambWaterEditor),
                                            K(166, TreeObstacleEditor),
                                            K(167, HyienaEditor),
                                            K(168, HyienaWaypointEditor),
                                            K(169, WagonEditor),
                                            K(170, ElderHutEditor),
                                            K(171, BoilerEditor),
                                            K(172, ParsingShipsEditor),
                                            K(173, RandomGenerationNPCEditor),
                                            K(174, TribesEditor),
                                            K(175, BigBridgeEditor),
                                            K(176, RepairableBuildingEditor),
                                            K(177, CanineEditor),
                                            K(178, LeafEditor),
                                            K(179, ActiveShipEditor),
                                            K(180, IceFloeEditor),
                                            K(181, MineEditor),
                                            K(182, GoafEditor),
                                            K(183, IcebergEditor),
                                            K(184, Gate2Editor),
                                            K(185, YetiEditor),
                                            K(186, YetiWaypointEditor),
                                            K(187, YetiCaveObstacleEditor),
                                            K(188, YetiCaveEditor),
                                            K(189, AlmazEditor),
                                            K(190, TrolDruidEditor),
                                            K(191, QueueHumansEditor),
                                            K(192, CocoonEditor),
                                            K(193, TreasureBonusChestEditor),
                                            K(194, GodsendEditor),
                                            K(195, SliderObjectEditor),
                                            K(196, AdditionObvesEditor),
                                            K(197, FishingBonusEditor),
                                            K(198, DecorationPandaEditor),
                                            K(199, DecorationPelicanEditor)};
    return kinds;
}
#undef K

// Used-cell lists and reach tracking of the kinds, grouped as the kinds share them.
struct Group
{
    // Expected number of used-cell lists for every id in the group.
    int32_t lists;
    // Expected value of TracksReach and of the kTrackReach property flag.
    bool trackReach;
    std::vector<int32_t> ids;
};
// Covers the 129 kinds other than ids 1 to 4. Summing the groups gives 31+13 = 44 kinds with no
// lists, 1+30 = 31 with one, 49 with two, 2 with three and 3 with four. Of these, 13+30+49+2+3 =
// 97 track reach.
const Group kGroups[] = {
    {0, false, {5,  6,  12, 22, 23, 24, 25, 27, 35,  36,  43,  45,  58,  59,  60, 61,
                62, 63, 64, 65, 66, 67, 96, 97, 107, 123, 138, 163, 196, 198, 199}},
    {0, true, {31, 56, 141, 143, 160, 161, 171, 185, 188, 189, 190, 191, 192}},
    {1, false, {50}},
    {1, true, {10, 11, 13,  14,  15,  16,  17,  18,  28,  37,  38,  39,  42,  46,  76,
               95, 98, 100, 124, 127, 135, 145, 146, 155, 159, 169, 170, 173, 174, 197}},
    {2, true, {7,   8,   9,   20,  21,  26,  29,  30,  34,  40,  41,  52,  75,  77,  86,  87,  94,
               104, 105, 112, 137, 139, 140, 144, 156, 157, 158, 162, 164, 165, 166, 167, 168, 172,
               175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 186, 187, 193, 194, 195}},
    {3, true, {19, 134}},
    {4, true, {53, 88, 91}},
};
} // namespace

TEST_F(EditorsFileTest, EveryTypeIdCreatesItsClass)
{
    const IntMap<EditorFactory>& factories = Registry().factories;
    // The table and the factory map must have the same size before the loop below indexes both by
    // the same position.
    ASSERT_EQ(factories.Count(), int32_t(Kinds().size()));
    ASSERT_EQ(factories.Count(), 133);
    for (size_t i = 0; i < Kinds().size(); ++i)
    {
        const Kind& k = Kinds()[i];
        EXPECT_EQ(factories.EntryAt(int32_t(i)).key, k.id) << k.name;
        // Each id must create its exact class, not a base, and report that same id back.
        const std::unique_ptr<Editor> made(Registry().CreateByType(k.id));
        ASSERT_NE(made, nullptr) << k.name;
        EXPECT_EQ(typeid(*made), *k.type) << k.name;
        EXPECT_EQ(made->GetTypeId(), k.id) << k.name;
    }
    // Refused ids cover zero, a negative id, gaps inside the range (32, 154) and an id past the
    // last (200).
    for (int32_t id : {0, -1, 32, 154, 200})
        EXPECT_EQ(Registry().CreateByType(id), nullptr) << id;
    const std::unique_ptr<Editor> plain(Registry().CreateByType(2));
    // The factory for id 2 is expected to give a record equal to a default-constructed
    // ObjectEditor.
    EXPECT_EQ(Dump(*plain), Dump(ObjectEditor()));
}

TEST_F(EditorsFileTest, SecondFactoryForAnIdIsRefused)
{
    // Registering a factory whose id is already taken is expected to be refused, both for a kind
    // (Fire, id 19) and for the plain prototype (id 2).
    EXPECT_TRUE(ThrowsZero([&] { Registry().RegisterFactory(FireEditor::Create); }));
    EXPECT_TRUE(ThrowsZero([&] { Registry().RegisterFactory(CreateObjectEditor); }));
    EXPECT_EQ(Registry().factories.Count(), 133);
    // Lookup returns a pointer to the stored factory, so the first factory registered for 19 must
    // still be in place.
    EXPECT_EQ(*Registry().factories.Lookup(19), &FireEditor::Create);
}

TEST_F(EditorsFileTest, KindsSetTheirListsAndReachTracking)
{
    int32_t withLists[5] = {};
    int32_t tracking = 0;
    int32_t kinds = 0;
    for (const Group& g : kGroups)
    {
        for (int32_t id : g.ids)
        {
            const std::unique_ptr<Editor> made(Registry().CreateByType(id));
            // Every grouped kind must derive from ObjectEditor, since the list and reach queries
            // live there.
            auto* kind = dynamic_cast<ObjectEditor*>(made.get());
            ASSERT_NE(kind, nullptr) << id;
            EXPECT_EQ(kind->UsedCellListCount(), g.lists) << id;
            EXPECT_EQ(kind->TracksReach(), g.trackReach) << id;
            for (int32_t flag = 0; flag < ObjectEditor::kPropertyFlagCount; ++flag)
            {
                // The world map's points and attractions share a flag; attractions and particle
                // effects are entered in their screen's level record.
                int32_t expected = flag == ObjectEditor::kTrackReach ? g.trackReach : 0;
                if (flag == ObjectEditor::kMapSign)
                    expected = id == 23 || id == 96;
                if (flag == ObjectEditor::kLevelRecord)
                    expected = id == 24 || id == 96;
                EXPECT_EQ(kind->propertyFlags[flag], expected) << id << " flag " << flag;
            }
            for (int32_t l = 0; l < kind->UsedCellListCount(); ++l)
                EXPECT_EQ(kind->usedCells.At(l).GrowthStep(), 16) << id;
            ++kinds;
            ++withLists[kind->UsedCellListCount()];
            tracking += kind->TracksReach();
            // Among the grouped kinds, only DecorationNPCEditor (id 50) has lists without tracking
            // reach.
            if (kind->UsedCellListCount() > 0 && !kind->TracksReach())
            {
                EXPECT_EQ(typeid(*kind), typeid(DecorationNPCEditor));
            }
        }
    }
    // These totals repeat the group sums, so a kind that gets a wrong count fails here even if it
    // was placed in the wrong group.
    EXPECT_EQ(kinds, 129);
    EXPECT_EQ(withLists[0], 44);
    EXPECT_EQ(withLists[1], 31);
    EXPECT_EQ(withLists[2], 49);
    EXPECT_EQ(withLists[3], 2);
    EXPECT_EQ(withLists[4], 3);
    EXPECT_EQ(tracking, 97);
    // Built directly rather than through the registry: the worker kind and the plain prototype
    // both have no lists and no tracking.
    for (Editor* e : {static_cast<Editor*>(new WorkerEditor()), static_cast<Editor*>(new ObjectEditor())})
    {
        const std::unique_ptr<Editor> owned(e);
        EXPECT_EQ(static_cast<ObjectEditor*>(e)->UsedCellListCount(), 0);
        EXPECT_FALSE(static_cast<ObjectEditor*>(e)->TracksReach());
    }
}

TEST_F(EditorsFileTest, PrototypesKeepTheListsTheirClassMade)
{
    // Gives x the same value as index, so the dump shows which entries were kept at which index.
    auto used = [](const char* index) { return EditorsNode("used").Attr("x", index).Attr("index", index); };
    EditorsNode root("editors");
    root.Child(
        EditorElement("Snow", 53).Child(used("3")).Child(used("4")).Child(used("-1")).Child(used("0")));
    // Goose (id 59) has no lists, so both of its entries are dropped.
    root.Child(EditorElement("Goose", 59).Child(used("0")).Child(used("1")));
    root.Child(
        EditorElement("Pit", 20).Child(used("1")).Child(used("2")).Child(EditorsNode("used").Attr("x", "9")));
    // This test writes the text form of the file, and ObjectsFileWithEveryKindLoads writes the
    // binary form. The same Load call reads both.
    PutData("Data\\settings\\objects.bin", testkit::EditorsText(root));
    Load("Data\\settings\\objects.bin");

    auto* snow = dynamic_cast<RoadSnowEditor*>(Find("Snow"));
    ASSERT_NE(snow, nullptr);
    EXPECT_NE(Dump(*snow).find("flags=3; used=[0:0;][][][3:0;]"), std::string::npos) << Dump(*snow);
    auto* goose = dynamic_cast<DecorationGooseEditor*>(Find("Goose"));
    ASSERT_NE(goose, nullptr);
    EXPECT_NE(Dump(*goose).find("flags= used= "), std::string::npos) << Dump(*goose);
    // A "used" element without an index is dropped.
    auto* pit = dynamic_cast<RoadPitEditor*>(Find("Pit"));
    ASSERT_NE(pit, nullptr);
    EXPECT_NE(Dump(*pit).find("flags=3; used=[][1:0;] "), std::string::npos) << Dump(*pit);
}

TEST_F(EditorsFileTest, KindGetOrCreateMatchesTheFactory)
{
    std::vector<int32_t> without;
    for (const Kind& k : Kinds())
    {
        // Classes without their own GetOrCreate are collected and compared as a whole list after
        // the loop.
        if (!k.ownGetOrCreate)
        {
            without.push_back(k.id);
            continue;
        }
        const PoolString name(k.name);
        // The first call by name must create and register a record of exactly this class.
        Editor* byName = k.getOrCreate(name);
        ASSERT_NE(byName, nullptr) << k.name;
        EXPECT_EQ(typeid(*byName), *k.type) << k.name;
        EXPECT_EQ(Find(k.name), byName) << k.name;
        const std::unique_ptr<Editor> byType(Registry().CreateByType(k.id));
        // A record from the factory has no name, so the name is set here to let the two dumps
        // compare equal. LevelEditor fails this cast, and its dump has no name field.
        if (auto* prototype = dynamic_cast<ObjectEditor*>(byType.get()))
            prototype->name = name;
        EXPECT_EQ(Dump(*byName), Dump(*byType)) << k.name;
        // A second call with the same name must return the record already registered, not a new
        // one.
        EXPECT_EQ(k.getOrCreate(name), byName) << k.name;
    }
    // Those of the game-object record, the worker and the druid's bear are plain functions.
    const std::vector<int32_t> expected = {3, 5, 16, 17, 31, 35, 36, 37, 87, 123};
    EXPECT_EQ(without, expected);
    EXPECT_NE(dynamic_cast<WorkerEditor*>(GetOrCreateWorkerEditor(PoolString("Worker"))), nullptr);
    EXPECT_NE(dynamic_cast<DruidBearEditor*>(GetOrCreateDruidBearEditor(PoolString("Bear"))), nullptr);
    // An empty name is expected to give null rather than a record.
    EXPECT_EQ(GetOrCreateWorkerEditor(PoolString("")), nullptr);
}

TEST_F(EditorsFileTest, KindGetOrCreateReplacesOnlyAnotherClass)
{
    ObjectEditor* plain = ObjectEditor::GetOrCreate(PoolString("Objects\\MainBuilding"));
    // Changes a field on the plain record, so the replacement can be seen to start from its class
    // defaults instead of copying this field.
    plain->hotSpotX = 0.1f;
    MainBuildingEditor* main = MainBuildingEditor::GetOrCreate(PoolString("Objects\\MainBuilding"));
    // 0.5 is the class default, not the 0.1 written above, so the replacement is a new record that
    // keeps only the name.
    EXPECT_EQ(main->hotSpotX, 0.5f);
    EXPECT_EQ(main->UsedCellListCount(), 1);
    EXPECT_STREQ(main->name.CStr(), "Objects\\MainBuilding");
    // A record that is already a subclass satisfies the base's GetOrCreate, so the
    // MainBuildingEditor is returned and not replaced. The registry still holds one entry.
    EXPECT_EQ(ObjectEditor::GetOrCreate(PoolString("Objects\\MainBuilding")), main);
    EXPECT_EQ(Registry().editors.Count(), 1);
}

TEST_F(EditorsFileTest, ObjectsFileWithEveryKindLoads)
{
    EditorsNode root("editors");
    for (const Kind& k : Kinds())
    {
        // The level, game-object and font kinds are left out, so the file holds 130 records: 133
        // minus 3, the plain prototype (id 2) included.
        if (k.id == 1 || k.id == 3 || k.id == 4)
            continue;
        EditorsNode record = EditorElement(k.name, k.id);
        for (int32_t index = 0; index < 4; ++index)
            record.Child(
                EditorsNode("used").Attr("x", std::to_string(index)).Attr("index", std::to_string(index)));
        root.Child(record);
    }
    PutData("Data\\settings\\objects.bin", testkit::EditorsBinary(root));
    EXPECT_EQ(Load("Data\\settings\\objects.bin"), 0);
    EXPECT_EQ(Registry().editors.Count(), 130);
    for (const Kind& k : Kinds())
    {
        if (k.id == 1 || k.id == 3 || k.id == 4)
            continue;
        auto* read = dynamic_cast<ObjectEditor*>(Find(k.name));
        ASSERT_NE(read, nullptr) << k.name;
        EXPECT_EQ(read->GetTypeId(), k.id) << k.name;
        EXPECT_EQ(typeid(*read), *k.type) << k.name;
        // A fresh record from the factory gives the expected list count and tracking to compare
        // the loaded record against.
        const std::unique_ptr<Editor> fresh(Registry().CreateByType(k.id));
        const int32_t lists = static_cast<ObjectEditor&>(*fresh).UsedCellListCount();
        ASSERT_EQ(read->UsedCellListCount(), lists) << k.name;
        EXPECT_EQ(read->TracksReach(), static_cast<ObjectEditor&>(*fresh).TracksReach()) << k.name;
        for (int32_t l = 0; l < lists; ++l)
        {
            ASSERT_EQ(read->usedCells.At(l).Count(), 1) << k.name;
            // Each list keeps only the entry whose index equals its own position, and x equals
            // that index.
            EXPECT_EQ(read->usedCells.At(l).At(0).x, l) << k.name;
        }
    }
}

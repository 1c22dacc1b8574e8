/*
 * Lists every object kind once and turns each row into a class derived from ObjectEditor. The
 * table macro takes another macro and applies it to every row. Here it declares each class; in
 * KindEditors.cpp the same rows define the members and register each Create with the registry. The
 * id in the first column is what GetTypeId reports, so RegisterFactory enters the factory under
 * it, and LoadEditorsFile and LevelEditor::Read find the class from an element's type attribute. A
 * kind is added or changed by editing its row; its constructor, id and factory follow from that
 * row.
 */
#pragma once

#include "game/types/Editor.h"

// Every object kind: type id, class, number of used-cell lists, whether the
// level tracks the reach of its objects, and its get-or-create (Member: a
// static GetOrCreate; Free: a function named GetOrCreate + class; None).
// Ids are what the data files, the registry and the object factory share.
#define VG_EDITOR_KINDS(X)                                                                                   \
    X(5, WorkerEditor, 0, false, Free)                                                                       \
    X(6, WaveEditor, 0, false, Member)                                                                       \
    X(7, BridgeEditor, 2, true, Member)                                                                      \
    X(8, RoadWoodsEditor, 2, true, Member)                                                                   \
    X(9, TreeEditor, 2, true, Member)                                                                        \
    X(10, BushEditor, 1, true, Member)                                                                       \
    X(11, MainBuildingEditor, 1, true, Member)                                                               \
    X(12, LilyEditor, 0, false, Member)                                                                      \
    X(13, HouseEditor, 1, true, Member)                                                                      \
    X(14, BuildPlaceEditor, 1, true, Member)                                                                 \
    X(15, FoodFactoryEditor, 1, true, Member)                                                                \
    X(16, WoodFactoryEditor, 1, true, None)                                                                  \
    X(17, StoneFactoryEditor, 1, true, None)                                                                 \
    X(18, NestEditor, 1, true, Member)                                                                       \
    X(19, FireEditor, 3, true, Member)                                                                       \
    X(20, RoadPitEditor, 2, true, Member)                                                                    \
    X(21, RoadPuddleEditor, 2, true, Member)                                                                 \
    X(22, ParticlesEditor, 0, false, Member)                                                                 \
    X(23, MapPointEditor, 0, false, Member)                                                                  \
    X(24, EditParticlesObjectEditor, 0, false, Member)                                                       \
    X(25, GeyserEditor, 0, false, Member)                                                                    \
    X(26, ShuttleStationEditor, 2, true, Member)                                                             \
    X(27, DecorationEditor, 0, false, Member)                                                                \
    X(28, FishingNetEditor, 1, true, Member)                                                                 \
    X(29, QuestChestEditor, 2, true, Member)                                                                 \
    X(30, RoadThornsEditor, 2, true, Member)                                                                 \
    X(31, FishermanEditor, 0, true, None)                                                                    \
    X(34, QuestFlowersEditor, 2, true, Member)                                                               \
    X(35, HiddenPathEditor, 0, false, None)                                                                  \
    X(36, HiddenEntranceEditor, 0, false, None)                                                              \
    X(37, BearFeederEditor, 1, true, None)                                                                   \
    X(38, DruidHutEditor, 1, true, Member)                                                                   \
    X(39, TotemEditor, 1, true, Member)                                                                      \
    X(40, GateEditor, 2, true, Member)                                                                       \
    X(41, TreasureChestEditor, 2, true, Member)                                                              \
    X(42, WaymarkEditor, 1, true, Member)                                                                    \
    X(43, WispsEditor, 0, false, Member)                                                                     \
    X(45, TutorialZoneEditor, 0, false, Member)                                                              \
    X(46, WheatFieldEditor, 1, true, Member)                                                                 \
    X(50, DecorationNPCEditor, 1, false, Member)                                                             \
    X(52, BearObstacleEditor, 2, true, Member)                                                               \
    X(53, RoadSnowEditor, 4, true, Member)                                                                   \
    X(56, TimeArtefactEditor, 0, true, Member)                                                               \
    X(58, DecorationElkEditor, 0, false, Member)                                                             \
    X(59, DecorationGooseEditor, 0, false, Member)                                                           \
    X(60, DecorationHedgehogEditor, 0, false, Member)                                                        \
    X(61, DecorationButterflyEditor, 0, false, Member)                                                       \
    X(62, DecorationStoatEditor, 0, false, Member)                                                           \
    X(63, DecorationJumpingStoatEditor, 0, false, Member)                                                    \
    X(64, FishSpawnZoneEditor, 0, false, Member)                                                             \
    X(65, DecorationRabbitEditor, 0, false, Member)                                                          \
    X(66, DecorationFrogEditor, 0, false, Member)                                                            \
    X(67, DecorationEagleNestEditor, 0, false, Member)                                                       \
    X(75, MagicAcornEditor, 2, true, Member)                                                                 \
    X(76, ForestRestoratorEditor, 1, true, Member)                                                           \
    X(77, RoadIceEditor, 2, true, Member)                                                                    \
    X(86, RoadStoneEditor, 2, true, Member)                                                                  \
    X(87, FrozenKeyEditor, 2, true, None)                                                                    \
    X(88, PontoonEditor, 4, true, Member)                                                                    \
    X(91, RopeBridgeEditor, 4, true, Member)                                                                 \
    X(94, QuestCrateBoxEditor, 2, true, Member)                                                              \
    X(95, StonePillarEditor, 1, true, Member)                                                                \
    X(96, MapAttractionEditor, 0, false, Member)                                                             \
    X(97, BrokenBoatEditor, 0, false, Member)                                                                \
    X(98, LevelCompletedWorkerZoneEditor, 1, true, Member)                                                   \
    X(100, MushroomsEditor, 1, true, Member)                                                                 \
    X(104, SpiderObstacleEditor, 2, true, Member)                                                            \
    X(105, CaveDoorEditor, 2, true, Member)                                                                  \
    X(107, RoomTopEditor, 0, false, Member)                                                                  \
    X(112, StoneFallEditor, 2, true, Member)                                                                 \
    X(123, DruidBearEditor, 0, false, Free)                                                                  \
    X(124, DruidBearPlaygroundEditor, 1, true, Member)                                                       \
    X(127, ColePlaceEditor, 1, true, Member)                                                                 \
    X(134, ShipEditor, 3, true, Member)                                                                      \
    X(135, SnowManEditor, 1, true, Member)                                                                   \
    X(137, RoadWebEditor, 2, true, Member)                                                                   \
    X(138, DecorationLizzardEditor, 0, false, Member)                                                        \
    X(139, SuperSpiderEditor, 2, true, Member)                                                               \
    X(140, SuperSpiderNestEditor, 2, true, Member)                                                           \
    X(141, StaticNPCEditor, 0, true, Member)                                                                 \
    X(143, ThatchedHutEditor, 0, true, Member)                                                               \
    X(144, LianEditor, 2, true, Member)                                                                      \
    X(145, WaterFactoryEditor, 1, true, Member)                                                              \
    X(146, WaterFactory2Editor, 1, true, Member)                                                             \
    X(155, TraderEditor, 1, true, Member)                                                                    \
    X(156, BoatStationEditor, 2, true, Member)                                                               \
    X(157, Head_FallsEditor, 2, true, Member)                                                                \
    X(158, FragmentEditor, 2, true, Member)                                                                  \
    X(159, StatueWholeEditor, 1, true, Member)                                                               \
    X(160, AltarEditor, 0, true, Member)                                                                     \
    X(161, AzteckEditor, 0, true, Member)                                                                    \
    X(162, DiamondEditor, 2, true, Member)                                                                   \
    X(163, InfoZoneEditor, 0, false, Member)                                                                 \
    X(164, DambEditor, 2, true, Member)                                                                      \
    X(165, DambWaterEditor, 2, true, Member)                                                                 \
    X(166, TreeObstacleEditor, 2, true, Member)                                                              \
    X(167, HyienaEditor, 2, true, Member)                                                                    \
    X(168, HyienaWaypointEditor, 2, true, Member)                                                            \
    X(169, WagonEditor, 1, true, Member)                                                                     \
    X(170, ElderHutEditor, 1, true, Member)                                                                  \
    X(171, BoilerEditor, 0, true, Member)                                                                    \
    X(172, ParsingShipsEditor, 2, true, Member)                                                              \
    X(173, RandomGenerationNPCEditor, 1, true, Member)                                                       \
    X(174, TribesEditor, 1, true, Member)                                                                    \
    X(175, BigBridgeEditor, 2, true, Member)                                                                 \
    X(176, RepairableBuildingEditor, 2, true, Member)                                                        \
    X(177, CanineEditor, 2, true, Member)                                                                    \
    X(178, LeafEditor, 2, true, Member)                                                                      \
    X(179, ActiveShipEditor, 2, true, Member)                                                                \
    X(180, IceFloeEditor, 2, true, Member)                                                                   \
    X(181, MineEditor, 2, true, Member)                                                                      \
    X(182, GoafEditor, 2, true, Member)                                                                      \
    X(183, IcebergEditor, 2, true, Member)                                                                   \
    X(184, Gate2Editor, 2, true, Member)                                                                     \
    X(185, YetiEditor, 0, true, Member)                                                                      \
    X(186, YetiWaypointEditor, 2, true, Member)                                                              \
    X(187, YetiCaveObstacleEditor, 2, true, Member)                                                          \
    X(188, YetiCaveEditor, 0, true, Member)                                                                  \
    X(189, AlmazEditor, 0, true, Member)                                                                     \
    X(190, TrolDruidEditor, 0, true, Member)                                                                 \
    X(191, QueueHumansEditor, 0, true, Member)                                                               \
    X(192, CocoonEditor, 0, true, Member)                                                                    \
    X(193, TreasureBonusChestEditor, 2, true, Member)                                                        \
    X(194, GodsendEditor, 2, true, Member)                                                                   \
    X(195, SliderObjectEditor, 2, true, Member)                                                              \
    X(196, AdditionObvesEditor, 0, false, Member)                                                            \
    X(197, FishingBonusEditor, 1, true, Member)                                                              \
    X(198, DecorationPandaEditor, 0, false, Member)                                                          \
    X(199, DecorationPelicanEditor, 0, false, Member)

namespace Game
{
// A Member row gets a static GetOrCreate declared in its class. KindEditors.cpp defines it, with
// the matching macro, as a call to GetOrCreateEditor for the class. That call returns the record
// of that class registered under the name, or replaces a record of another class found there. Most
// rows use Member.
#define VG_GET_OR_CREATE_Member(Class) static Class* GetOrCreate(const PoolString& name);
// A Free row adds nothing to the class; its get-or-create is a plain function declared at the end
// of this header. Only WorkerEditor (5) and DruidBearEditor (123) are Free.
#define VG_GET_OR_CREATE_Free(Class)
// A None row has no get-or-create at all: WoodFactoryEditor (16), StoneFactoryEditor (17),
// FishermanEditor (31), HiddenPathEditor (35), HiddenEntranceEditor (36), BearFeederEditor (37)
// and FrozenKeyEditor (87). Their records still come from the factories when a data file names
// their id.
#define VG_GET_OR_CREATE_None(Class)
// Each class adds only a constructor, a GetTypeId that returns the row's id in place of the 2
// ObjectEditor reports, and a static Create, which is the factory the registry stores; Read and
// every field come from ObjectEditor. The constructor passes the lists and reach columns to
// SetKindDefaults. For X(19, FireEditor, 3, true, Member), a new FireEditor holds three empty
// used-cell lists, keeps used elements with index 0 to 2, and TracksReach returns true. The two
// columns are independent: DecorationNPCEditor (50) has one list without reach, while
// FishermanEditor (31) and several others have reach with no lists.
#define VG_DECLARE_KIND(id, Class, lists, reach, getOrCreate)                                                \
    class Class : public ObjectEditor                                                                        \
    {                                                                                                        \
    public:                                                                                                  \
        Class();                                                                                             \
        int32_t GetTypeId() const override;                                                                  \
        static Editor* Create();                                                                             \
        VG_GET_OR_CREATE_##getOrCreate(Class)                                                                \
    };
// Ids run in ascending order, none repeats, and none takes 1 to 4, the ids LevelEditor,
// ObjectEditor, GameObjectEditor and FontEditor report. Gaps such as 32, 33 and 44 have no class.
// CreateByType returns null for them, and both loaders pass such elements over, though the
// elements nested inside them are still read. A row with 0 lists takes no used element at all,
// since every index is out of range.
VG_EDITOR_KINDS(VG_DECLARE_KIND)
#undef VG_DECLARE_KIND
#undef VG_GET_OR_CREATE_Member
#undef VG_GET_OR_CREATE_Free
#undef VG_GET_OR_CREATE_None
} // namespace Game

// The kinds whose get-or-create is a plain function.
Game::WorkerEditor* GetOrCreateWorkerEditor(const PoolString& name);
// Both functions return the record registered under the name if it is of the requested class;
// otherwise they destroy what is there and register a new one. An empty name gives null.
Game::DruidBearEditor* GetOrCreateDruidBearEditor(const PoolString& name);

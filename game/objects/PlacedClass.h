#pragma once

#include <cstdint>

#include "core/Handle.h"

namespace Game
{
class GameObject;
class GameObjectEditor;
class ObjectEditor;

// Every class that a placed record can make, in the order of the object factory's table.
#define VG_PLACED_CLASSES(X) \
    X(AnimationObject) \
    X(Wave) \
    X(Bridge) \
    X(Avalanche) \
    X(RoadWoods) \
    X(Tree) \
    X(Bush) \
    X(MainBuilding) \
    X(Lily) \
    X(BuildPlace) \
    X(Nest) \
    X(Fire) \
    X(RoadPit) \
    X(RoadPuddle) \
    X(EditParticlesObject) \
    X(Geyser) \
    X(ShuttleStation) \
    X(DecorationObject) \
    X(FishingNet) \
    X(QuestChest) \
    X(RoadThorns) \
    X(QuestFlowers) \
    X(HiddenPath) \
    X(HiddenEntrance) \
    X(Totem) \
    X(Gate) \
    X(TreasureChest) \
    X(Waymark) \
    X(Wisps) \
    X(TutorialZone) \
    X(WheatField) \
    X(DecorationNPC) \
    X(BearObstacle) \
    X(SuperRoadSnow) \
    X(RoadSnow) \
    X(TimeArtefact) \
    X(DecorationElk) \
    X(DecorationGoose) \
    X(DecorationHedgehog) \
    X(DecorationButterfly) \
    X(DecorationStoat) \
    X(DecorationJumpingStoat) \
    X(FishSpawnZone) \
    X(DecorationRabbit) \
    X(DecorationFrog) \
    X(DecorationEagleNest) \
    X(MagicAcorn) \
    X(ForestRestorator) \
    X(RoadIce) \
    X(RoadStone) \
    X(Pontoon) \
    X(RopeBridge) \
    X(QuestCrateBox) \
    X(StonePillar) \
    X(MapAttraction) \
    X(BrokenBoat) \
    X(LevelCompletedWorkerZone) \
    X(Mushrooms) \
    X(SpiderObstacle) \
    X(CaveDoor) \
    X(RoomTop) \
    X(StoneFall) \
    X(DruidBearPlayground) \
    X(Cole) \
    X(Ship) \
    X(SnowMan) \
    X(RoadWeb) \
    X(DecorationLizzard) \
    X(DecorationBeaver) \
    X(SuperSpider) \
    X(SuperSpiderNest) \
    X(StaticNPC) \
    X(ThatchedHut) \
    X(Lian) \
    X(Trader) \
    X(BoatStation) \
    X(Head_Falls2) \
    X(Head_Falls) \
    X(Big_Bridge) \
    X(Fragment) \
    X(StatueWhole) \
    X(Statue_18lvl) \
    X(Altar) \
    X(Azteck) \
    X(Diamond) \
    X(InfoZone) \
    X(Damb) \
    X(DambWater) \
    X(TreeObstacle) \
    X(Hyiena) \
    X(HyienaWayPoint) \
    X(DecorationComix) \
    X(Wagon) \
    X(ElderHut) \
    X(Boiler) \
    X(ParsingShips) \
    X(RandomGenerationNPC) \
    X(TrubesObstacles) \
    X(TreeOUT) \
    X(FieldObj) \
    X(RepairableBuilding) \
    X(Canine) \
    X(Leaf) \
    X(ActiveShip) \
    X(IceFloe) \
    X(Mine) \
    X(Goaf) \
    X(Iceberg) \
    X(Gate2) \
    X(YetiMapObject) \
    X(YetiWaypoint) \
    X(YetiCaveObstacle) \
    X(YetiCave) \
    X(Almaz) \
    X(TrolDruid) \
    X(QueueHumans) \
    X(Cocoon) \
    X(TreasureBonusChest) \
    X(Godsend) \
    X(SliderObject) \
    X(FishingBonus) \
    X(DecorationPanda) \
    X(DecorationPelican)

// The same without the wisps, whose creator is overloaded.
#define VG_PLACED_CLASSES_BUT_WISPS(X) \
    X(AnimationObject) \
    X(Wave) \
    X(Bridge) \
    X(Avalanche) \
    X(RoadWoods) \
    X(Tree) \
    X(Bush) \
    X(MainBuilding) \
    X(Lily) \
    X(BuildPlace) \
    X(Nest) \
    X(Fire) \
    X(RoadPit) \
    X(RoadPuddle) \
    X(EditParticlesObject) \
    X(Geyser) \
    X(ShuttleStation) \
    X(DecorationObject) \
    X(FishingNet) \
    X(QuestChest) \
    X(RoadThorns) \
    X(QuestFlowers) \
    X(HiddenPath) \
    X(HiddenEntrance) \
    X(Totem) \
    X(Gate) \
    X(TreasureChest) \
    X(Waymark) \
    X(TutorialZone) \
    X(WheatField) \
    X(DecorationNPC) \
    X(BearObstacle) \
    X(SuperRoadSnow) \
    X(RoadSnow) \
    X(TimeArtefact) \
    X(DecorationElk) \
    X(DecorationGoose) \
    X(DecorationHedgehog) \
    X(DecorationButterfly) \
    X(DecorationStoat) \
    X(DecorationJumpingStoat) \
    X(FishSpawnZone) \
    X(DecorationRabbit) \
    X(DecorationFrog) \
    X(DecorationEagleNest) \
    X(MagicAcorn) \
    X(ForestRestorator) \
    X(RoadIce) \
    X(RoadStone) \
    X(Pontoon) \
    X(RopeBridge) \
    X(QuestCrateBox) \
    X(StonePillar) \
    X(MapAttraction) \
    X(BrokenBoat) \
    X(LevelCompletedWorkerZone) \
    X(Mushrooms) \
    X(SpiderObstacle) \
    X(CaveDoor) \
    X(RoomTop) \
    X(StoneFall) \
    X(DruidBearPlayground) \
    X(Cole) \
    X(Ship) \
    X(SnowMan) \
    X(RoadWeb) \
    X(DecorationLizzard) \
    X(DecorationBeaver) \
    X(SuperSpider) \
    X(SuperSpiderNest) \
    X(StaticNPC) \
    X(ThatchedHut) \
    X(Lian) \
    X(Trader) \
    X(BoatStation) \
    X(Head_Falls2) \
    X(Head_Falls) \
    X(Big_Bridge) \
    X(Fragment) \
    X(StatueWhole) \
    X(Statue_18lvl) \
    X(Altar) \
    X(Azteck) \
    X(Diamond) \
    X(InfoZone) \
    X(Damb) \
    X(DambWater) \
    X(TreeObstacle) \
    X(Hyiena) \
    X(HyienaWayPoint) \
    X(DecorationComix) \
    X(Wagon) \
    X(ElderHut) \
    X(Boiler) \
    X(ParsingShips) \
    X(RandomGenerationNPC) \
    X(TrubesObstacles) \
    X(TreeOUT) \
    X(FieldObj) \
    X(RepairableBuilding) \
    X(Canine) \
    X(Leaf) \
    X(ActiveShip) \
    X(IceFloe) \
    X(Mine) \
    X(Goaf) \
    X(Iceberg) \
    X(Gate2) \
    X(YetiMapObject) \
    X(YetiWaypoint) \
    X(YetiCaveObstacle) \
    X(YetiCave) \
    X(Almaz) \
    X(TrolDruid) \
    X(QueueHumans) \
    X(Cocoon) \
    X(TreasureBonusChest) \
    X(Godsend) \
    X(SliderObject) \
    X(FishingBonus) \
    X(DecorationPanda) \
    X(DecorationPelican)

enum class PlacedClass : int32_t
{
    None,
#define VG_PLACED_ENUM(Class) Class,
    VG_PLACED_CLASSES(VG_PLACED_ENUM)
#undef VG_PLACED_ENUM
};

// What the class's creator is given, in this order: the screen's handle, the editor record, the
// placement record; or the image path; or one int (`number`).
enum class PlacedArgs : uint8_t
{
    Nothing,
    ImagePath,
    Editor,
    EditorPlacement,
    Placement,
    Screen,
    ScreenEditor,
    ScreenEditorPlacement,
    Number,
};

struct PlacedCreation
{
    PlacedClass type = PlacedClass::None;
    PlacedArgs args = PlacedArgs::Nothing;
    // The variant, the statue's part number or the tree's number, for PlacedArgs::Number.
    int32_t number = 0;
};

// The class a kind's record makes, chosen by its type id and, for a few kinds, its variant
// (compared as a signed int). None for a null record and for ids and variants the table lacks.
PlacedCreation ResolvePlacedRecord(const ObjectEditor* editor);

const char* PlacedClassName(PlacedClass type);

// Runs the creator of the resolved class with what it takes: the screen's handle, the records,
// the image path or the number. None for PlacedClass::None.
Handle<GameObject> CreatePlacedObject(const PlacedCreation& how, const Handle<>& screen, ObjectEditor* editor,
                                      GameObjectEditor* placement);
} // namespace Game

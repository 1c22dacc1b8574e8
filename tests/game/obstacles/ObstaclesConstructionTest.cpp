/*
 * Checks the obstacle creators and the state they leave behind. Every class must build through its
 * creator and release again; road obstacles must hold no extra count on their screen and must
 * throw without leaking when no slot is free. Staged structures and dynamic obstacles must start
 * with the expected click, glow, selection and footprint flags, the Ship and IceFloe casts must
 * match only their own class, and the static work forwarders must not keep the task handle. The
 * fixture loads map-object and ship animations and the editor registry before each test and
 * removes them in reverse order afterwards.
 */
#include "game/types/Editor.h"
#include "game/level/ObjectSelection.h"
#include "game/obstacles/Avalanche.h"
#include "game/obstacles/BearObstacle.h"
#include "game/obstacles/Big_Bridge.h"
#include "game/obstacles/Bridge.h"
#include "game/obstacles/Canine.h"
#include "game/obstacles/Cocoon.h"
#include "game/obstacles/Damb.h"
#include "game/obstacles/DambWater.h"
#include "game/obstacles/DynamicObstacle.h"
#include "game/obstacles/DynamicObstaclesManager.h"
#include "game/obstacles/ElderHut.h"
#include "game/obstacles/Fire.h"
#include "game/obstacles/IceFloe.h"
#include "game/obstacles/Iceberg.h"
#include "game/obstacles/Lian.h"
#include "game/obstacles/Mine.h"
#include "game/obstacles/ParsingShips.h"
#include "game/obstacles/PartialStructure.h"
#include "game/obstacles/Pontoon.h"
#include "game/obstacles/RepairableBuilding.h"
#include "game/obstacles/RoadIce.h"
#include "game/obstacles/RoadObstacle.h"
#include "game/obstacles/RoadPit.h"
#include "game/obstacles/RoadPuddle.h"
#include "game/obstacles/RoadSnow.h"
#include "game/obstacles/RoadStone.h"
#include "game/obstacles/RoadThorns.h"
#include "game/obstacles/RoadWeb.h"
#include "game/obstacles/RoadWoods.h"
#include "game/obstacles/Rock.h"
#include "game/obstacles/RopeBridge.h"
#include "game/obstacles/Ship.h"
#include "game/obstacles/SpiderObstacle.h"
#include "game/obstacles/StatueWhole.h"
#include "game/obstacles/Statue_18lvl.h"
#include "game/obstacles/StoneFall.h"
#include "game/obstacles/StonePillar.h"
#include "game/obstacles/SuperRoadSnow.h"
#include "game/obstacles/TreeOUT.h"
#include "game/obstacles/TreeObstacle.h"
#include "game/obstacles/TrubesObstacles.h"
#include "game/obstacles/Wagon.h"
#include "game/obstacles/YetiCaveObstacle.h"
#include "game/objects/GameShortcuts.h"
#include "testkit/ClassTable.h"
#include "testkit/LevelFixture.h"
#include "testkit/ShipAnimations.h"
#include "testkit/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace Game;

class ObstaclesConstructionTest : public GameFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the animations, then the registry the ship reads its
        // effect settings from.
        GameFixture::SetUp();
        // Every map object loads its icons, progress bar and ring images.
        testkit::PutMapObjectAnimations();
        testkit::PutShipAnimations();
        // The ship takes its effects' settings from the registry.
        EditorRegistry::Create();
    }
    void TearDown() override
    {
        // Torn down in reverse of SetUp, with the base fixture last.
        EditorRegistry::Destroy();
        ClearAnimationTable();
        GameFixture::TearDown();
    }
    // Shared by every creator that takes a kind or placement; the first test changes kind.variant.
    ObjectEditor kind;
    GameObjectEditor placement;
};

TEST_F(ObstaclesConstructionTest, EveryClassBuildsAndReleasesThroughItsCreator)
{
    // The parent handle given to RoadThorns and RoadWoods, also handed to the helper beside the
    // cases.
    Handle<> screen = CreateObject<GameObject>();
    const std::vector<ClassCase> cases = {
        {"Avalanche", [] { return Handle<>(CreateAvalanche()); }},
        {"BearObstacle", [&] { return Handle<>(CreateBearObstacle(&kind)); }},
        {"Big_Bridge", [] { return Handle<>(CreateBig_Bridge()); }},
        {"Bridge", [&] { return Handle<>(CreateBridge(&kind, &placement)); }},
        {"Canine", [&] { return Handle<>(CreateCanine(&kind)); }},
        {"Cocoon", [&] { return Handle<>(CreateCocoon(&kind, &placement)); }},
        {"Damb", [&] { return Handle<>(CreateDamb(&kind)); }},
        {"DambWater", [] { return Handle<>(CreateDambWater()); }},
        {"DynamicObstaclesManager", [] { return Handle<>(CreateDynamicObstaclesManager()); }},
        {"ElderHut", [] { return Handle<>(CreateElderHut()); }},
        {"Fire", [&] { return Handle<>(CreateFire(&kind, &placement)); }},
        {"IceFloe", [&] { return Handle<>(CreateIceFloe(&kind)); }},
        {"Iceberg", [] { return Handle<>(CreateIceberg()); }},
        {"Lian", [&] { return Handle<>(CreateLian(&kind)); }},
        {"Mine", [&] { return Handle<>(CreateMine(&kind)); }},
        {"ParsingShips", [&] { return Handle<>(CreateParsingShips(&kind, &placement)); }},
        {"Pontoon", [&] { return Handle<>(CreatePontoon(&kind)); }},
        {"RepairableBuilding", [&] { return Handle<>(CreateRepairableBuilding(&kind)); }},
        {"RoadIce", [] { return Handle<>(CreateRoadIce()); }},
        {"RoadPit", [&] { return Handle<>(CreateRoadPit(&kind)); }},
        {"RoadPuddle", [] { return Handle<>(CreateRoadPuddle()); }},
        {"RoadSnow", [&] { return Handle<>(CreateRoadSnow(&kind)); }},
        {"RoadStone", [&] { return Handle<>(CreateRoadStone(&kind)); }},
        {"RoadThorns", [&] { return Handle<>(CreateRoadThorns(screen)); }},
        {"RoadWeb", [&] { return Handle<>(CreateRoadWeb(&kind)); }},
        {"RoadWoods", [&] { return Handle<>(CreateRoadWoods(screen, &kind)); }},
        {"Rock", [] { return Handle<>(CreateRock()); }},
        {"RopeBridge", [&] { return Handle<>(CreateRopeBridge(&kind, &placement)); }},
        {"Ship", [&] { return Handle<>(CreateShip(&placement)); }},
        {"SpiderObstacle", [&] { return Handle<>(CreateSpiderObstacle(&kind)); }},
        {"StatueWhole", [] { return Handle<>(CreateStatueWhole()); }},
        {"Statue_18lvl", [] { return Handle<>(CreateStatue_18lvl(2)); }},
        {"StoneFall", [&] { return Handle<>(CreateStoneFall(&kind, &placement)); }},
        {"StonePillar", [&] { return Handle<>(CreateStonePillar(&kind)); }},
        {"SuperRoadSnow", [&] { return Handle<>(CreateSuperRoadSnow(&kind)); }},
        {"TreeOUT", [] { return Handle<>(CreateTreeOUT(2)); }},
        {"TreeObstacle", [] { return Handle<>(CreateTreeObstacle()); }},
        {"TrubesObstacles", [&] { return Handle<>(CreateTrubesObstacles(&kind, &placement)); }},
        {"Wagon", [] { return Handle<>(CreateWagon()); }},
        {"YetiCaveObstacle", [] { return Handle<>(CreateYetiCaveObstacle()); }},
    };
    ExpectEachBuildsAndReleases(cases, {&screen});
    // RoadSnow is also built with variants 3, 4, 0 and the negative -1, each through the same
    // shared kind.
    for (const int32_t variant : {0, 3, 4, -1})
    {
        kind.variant = variant;
        ExpectEachBuildsAndReleases({{"RoadSnow " + std::to_string(variant), [&] { return Handle<>(CreateRoadSnow(&kind)); }}},
                                    {});
    }
}

TEST_F(ObstaclesConstructionTest, RoadObstaclesKeepNoCountOfTheScreenAndThrowWithoutRoom)
{
    Handle<> screen = CreateObject<GameObject>();
    {
        Handle<RoadWoods> woods = CreateRoadWoods(screen, &kind);
        Handle<RoadThorns> thorns = CreateRoadThorns(screen);
        // Two road obstacles made on the screen leave its count at 1, so neither keeps a
        // reference.
        EXPECT_EQ(SlotCount(screen.Slot()), 1u);
    }
    // Taken after both scoped handles are gone, as the baseline for the failed creation.
    const int32_t live = gMemoryManager->liveCount;
    {
        // While the filler holds its slots, CreateRoadWoods must throw, checked through
        // ExpectThrowsZero, and the screen's count must stay at 1.
        SlotFiller filler(1);
        ExpectThrowsZero([&] { CreateRoadWoods(screen, &kind); }, "RoadWoods");
        EXPECT_EQ(SlotCount(screen.Slot()), 1u);
    }
    // The failed creation left no live object behind once the filler was gone.
    EXPECT_EQ(gMemoryManager->liveCount, live);
}

TEST_F(ObstaclesConstructionTest, StagedStructuresStartHittableAndDynamicObstaclesOutOfTheWay)
{
    // Each creator's result is held as a PartialStructure handle, so the flags are read through
    // the common base.
    const std::vector<std::pair<const char*, Handle<PartialStructure>>> staged = {
        {"Avalanche", CreateAvalanche()},
        {"Big_Bridge", CreateBig_Bridge()},
        {"Canine", CreateCanine(&kind)},
        {"Iceberg", CreateIceberg()},
        {"Mine", CreateMine(&kind)},
        {"StatueWhole", CreateStatueWhole()},
        // The west statue: the north and east ones stand whole and never take a click.
        {"Statue_18lvl", CreateStatue_18lvl(1)},
        {"RepairableBuilding", CreateRepairableBuilding(&kind)},
        {"IceFloe", CreateIceFloe(&kind)},
        {"ParsingShips", CreateParsingShips(&kind, &placement)},
        {"ElderHut", CreateElderHut()},
        {"Wagon", CreateWagon()},
    };
    for (const auto& [name, s] : staged)
    {
        // The avalanche lies hidden and the gate block buried until they show themselves.
        const bool hidden = std::string(name) == "Avalanche" || std::string(name) == "Canine";
        EXPECT_EQ(s->hittable, !hidden) << name;
        EXPECT_EQ(s->glowOnHover, !hidden) << name;
        EXPECT_EQ(s->NormalSelectable, !hidden) << name;
        EXPECT_TRUE(s->TutorialDoneWhenEmpty) << name;
        // The mine alone takes the ordinary ring.
        EXPECT_EQ(s->Selection->big, std::string(name) != "Mine") << name;
    }
    // Dynamic obstacles start fully out of the way: no hits, no glow, not blocking, not
    // selectable, with their footprint in its absent state.
    const std::vector<std::pair<const char*, Handle<DynamicObstacle>>> dynamic = {
        {"StoneFall", CreateStoneFall(&kind, &placement)},
        {"SuperRoadSnow", CreateSuperRoadSnow(&kind)},
    };
    for (const auto& [name, d] : dynamic)
    {
        EXPECT_FALSE(d->hittable) << name;
        EXPECT_FALSE(d->glowOnHover) << name;
        EXPECT_FALSE(d->blocking) << name;
        EXPECT_FALSE(d->NormalSelectable) << name;
        EXPECT_EQ(d->footprintState, d->absentFootprint) << name;
    }
}

TEST_F(ObstaclesConstructionTest, ShipAndIceFloeCastsHoldForTheRealClasses)
{
    Handle<Ship> ship = CreateShip(&placement);
    Handle<IceFloe> floe = CreateIceFloe(&kind);
    // A cast to the object's own class returns the same slot; a cast to another class returns slot
    // 0. The counts staying at 1 show the casts keep no reference.
    EXPECT_EQ(CastToShip(ship.Slot(), ship.Get()).Slot(), ship.Slot());
    EXPECT_EQ(CastToIceFloe(floe.Slot(), floe.Get()).Slot(), floe.Slot());
    EXPECT_EQ(CastToShip(floe.Slot(), floe.Get()).Slot(), 0);
    EXPECT_EQ(SlotCount(ship.Slot()), 1u);
    EXPECT_EQ(SlotCount(floe.Slot()), 1u);
}

TEST_F(ObstaclesConstructionTest, ForwardersLeaveTheTaskCountAsItWas)
{
    // A structure without dust: the wagon's work start would raise its dust.
    Handle<Mine> mine = CreateMine(&kind);
    Handle<StoneFall> fall = CreateStoneFall(&kind, &placement);
    Handle<> task = CreateObject<GameObject>();
    using Forwarder = int32_t (*)(__BaseClass__*, Handle<>);
    for (Forwarder f : {&PartialStructure::CallOnWorkStart, &PartialStructure::CallOnWorkProgress, &PartialStructure::CallOnWorkDone})
        f(mine.Get(), task);
    for (Forwarder f : {&DynamicObstacle::CallOnWorkStart, &DynamicObstacle::CallOnWorkProgress, &DynamicObstacle::CallOnWorkDone})
        f(fall.Get(), task);
    // After all six forwarder calls the task's count is back to 1, so none of them held on to it.
    EXPECT_EQ(SlotCount(task.Slot()), 1u);
}
} // namespace

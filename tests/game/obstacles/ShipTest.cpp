#include "game/obstacles/Ship.h"

#include "core/MemoryManager.h"
#include "game/ambience/BoatWave.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/ObjectSelection.h"
#include "game/level/Task.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/units/ActiveObject.h"
#include "testkit/DebugLog.h"
#include "testkit/ShipAnimations.h"
#include "testkit/UnitLevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace Game;

class ShipVoyageTest : public testkit::UnitLevelTest
{
protected:
    void SetUp() override
    {
        UnitLevelTest::SetUp();
        // Every stage picture 200 x 100 with its box at (0, 0), unless the case leaves them out.
        if (withPictures)
            for (const char* name : testkit::kShipAnimations)
                PutFramedAnimation(name, {1, 200, 100, 0, 0});
        for (const char* effect : {"build_dust.pyro", "slip_1.pyro", "slip_2.pyro"})
            PutEffect(effect);
        for (const char* sound : {"work_finish", "ship_descent", "ship_morlans_happy"})
            PutSound(sound);
        PutOrientedAnimation("data\\images\\unit\\idle");
    }
    void TearDown() override
    {
        ship = Handle<Ship>();
        UnitLevelTest::TearDown();
    }

    // A ship of order 1 with its corner at the point.
    Ship& PlaceShip(FloatPoint at, bool decor = false)
    {
        ObjectEditor* kind = Kind(134);
        GameObjectEditor* placement = objects.Placement(kind);
        placement->order = 1;
        placement->decor = decor;
        ship = CreateShip(placement);
        return Place(ship, kind, {at.x, at.y, 200, 100});
    }

    // One progress call at the fraction and, when asked, the end of the job.
    void Work(float fraction, bool finish)
    {
        Handle<Task> step = MakeTask4(Handle<>(), PoolString("build"), 10.0f, 1);
        step->elapsed = fraction * 10.0f;
        ship->OnWorkProgress(step);
        if (finish)
            ship->OnWorkDone(step);
    }

    // The alphas of the pictures a draw of the ship puts on the screen, one per quad.
    std::vector<uint32_t> DrawnAlphas(GameObject& object)
    {
        std::vector<uint32_t> alphas;
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     object.Draw(*queue);
                     queue->Flush();
                 }))
            for (size_t v = 0; v < d.vertices.size(); v += 6)
                alphas.push_back(d.vertices[v].diffuse >> 24);
        return alphas;
    }

    // The top-left corner of the first quad a draw of the object puts on the screen.
    FloatPoint DrawnCorner(GameObject& object)
    {
        FloatPoint corner{1e9f, 1e9f};
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     object.Draw(*queue);
                     queue->Flush();
                 }))
            for (const host::RecordedVertex& v : d.vertices)
            {
                corner.x = std::min(corner.x, v.x);
                corner.y = std::min(corner.y, v.y);
            }
        return corner;
    }

    std::vector<std::string> PointsOf(const ObjectEditor& kind)
    {
        std::vector<std::string> points;
        for (int32_t i = 0; i < kind.workerPoints.Count(); ++i)
        {
            const WorkPoint& p = kind.workerPoints.ItemAt(i);
            points.push_back(std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.orientation));
        }
        return points;
    }

    Handle<Ship> ship;
    bool withPictures = true;
};

class ShipWithoutPicturesTest : public ShipVoyageTest
{
protected:
    void SetUp() override
    {
        withPictures = false;
        ShipVoyageTest::SetUp();
    }
};

TEST_F(ShipVoyageTest, TheHullGrowsOverThreeJobsCrossFadingItsPictures)
{
    LoadLevel(20);
    AddSpline("ship_path_0_1", {{300, 400}, {700, 400}});
    Ship& s = PlaceShip({200, 350});
    EXPECT_EQ(s.stage, 0);
    EXPECT_EQ(s.Info, &BalanceRow("ship stage0"));
    EXPECT_EQ(std::string(s.InfoKey.CStr()), "ship stage0 info");
    EXPECT_GE(s.bobPhase, 0.0f);
    EXPECT_LE(s.bobPhase, 3.1415927f);
    EXPECT_TRUE(s.Selection->big);
    EXPECT_TRUE(s.blocking);
    EXPECT_EQ(s.launchSpeed, 15.0f);
    EXPECT_EQ(s.sailSpeed, 50.0f);
    EXPECT_EQ(s.stageImages.Count(), 9);
    EXPECT_EQ(static_cast<Animation*>(s.stageImages.ItemAt(7).Get())->playMode, 3);
    EXPECT_EQ(static_cast<Animation*>(s.stageImages.ItemAt(8).Get())->playMode, 3);

    // The first update puts the slipway points on the prototype, each taken; the ship's centre sits
    // on the launch path's start.
    Step();
    EXPECT_EQ(PointsOf(*s.editorRecord), (std::vector<std::string>{"15,148,1", "32,161,1", "61,167,1"}));
    EXPECT_EQ(s.WorkPointBusy.Count(), 3);
    EXPECT_EQ(s.WorkPointBusy.ItemAt(2), 1);
    EXPECT_EQ(s.placementRecord->x, 200);
    EXPECT_EQ(s.placementRecord->y, 350);
    EXPECT_EQ(s.x, 200.0f);

    // Between jobs only the stage's picture shows; half way through, it and the next at half alpha.
    EXPECT_EQ(DrawnAlphas(s), (std::vector<uint32_t>{255}));
    Work(0.5f, false);
    EXPECT_EQ(s.WorkTimer, 0.5f);
    EXPECT_EQ(DrawnAlphas(s), (std::vector<uint32_t>{127, 127}));
    // A job without a duration reports -1: the factors 2 and -1 wrap to 254 and 1.
    for (const float duration : {0.0f, -2.0f})
    {
        s.OnWorkProgress(MakeTask4(Handle<>(), PoolString("build"), duration, 1));
        EXPECT_EQ(s.WorkTimer, -1.0f);
        EXPECT_EQ(DrawnAlphas(s), (std::vector<uint32_t>{254, 1}));
    }

    Work(1.0f, true);
    EXPECT_EQ(s.stage, 1);
    EXPECT_EQ(s.stageProgress, 0.0f);
    EXPECT_EQ(s.WorkTimer, -1.0f);
    EXPECT_EQ(s.Info, &BalanceRow("ship stage1"));
    EXPECT_EQ(std::string(s.InfoKey.CStr()), "ship stage1 info");
    EXPECT_EQ(SoundNames().back(), "work_finish");
    Work(1.0f, true);
    EXPECT_EQ(std::string(s.InfoKey.CStr()), "ship stage2 info");

    // The last hull job: the loading points and the second footprint; the launch is the ship's own.
    const size_t before = Sounds().size();
    Work(1.0f, true);
    EXPECT_EQ(s.stage, 3);
    EXPECT_EQ(s.Info, &BalanceRow("ship stage3"));
    EXPECT_FALSE(s.NormalSelectable);
    EXPECT_EQ(s.footprintState, 1);
    EXPECT_EQ(PointsOf(*s.editorRecord), (std::vector<std::string>{"158,9,5", "193,33,5", "116,59,6"}));
    std::vector<std::string> played;
    for (size_t i = before; i < Sounds().size(); ++i)
        played.push_back(Sounds()[i].name);
    EXPECT_EQ(played, (std::vector<std::string>{"ship_descent", "work_finish"}));
}

TEST_F(ShipVoyageTest, TheLaunchSlidesAtTheStageRowsSpeedAndEndsInTheLoadingStage)
{
    LoadLevel(20);
    AddSpline("ship_path_0_1", {{300, 400}, {700, 400}});
    BalanceRow("ship stage3").timeCost = 200.0f;
    Ship& s = PlaceShip({200, 350});
    Step();
    s.stage = 3;
    s.Info = &BalanceRow("ship stage3");
    bool shookEarly = false;
    bool waveAfterAQuarter = false;
    int32_t frames = 0;
    while (s.stage == 3 && frames < 1000)
    {
        Step();
        ++frames;
        EXPECT_EQ(s.launchSpeed, 200.0f);
        if (s.stage != 3)
            break;
        if (s.travelled <= 100.0f)
        {
            // The first quarter shakes within a pixel, with the launch effects on.
            shookEarly = shookEarly || std::fabs(s.shipPosition.y - 400.0f) > 0.0f;
            EXPECT_LE(std::fabs(s.shipPosition.y - 400.0f), 1.0f);
            EXPECT_TRUE(s.launchEffect1->started);
            EXPECT_FALSE(s.boatWave->active);
        }
        else
        {
            waveAfterAQuarter = waveAfterAQuarter || (s.boatWave->active && s.boatWave->imageType == 2);
            EXPECT_EQ(s.shipPosition.y, 400.0f);
        }
        // The picture's centre follows the path.
        EXPECT_EQ(s.placementRecord->x, int32_t(s.shipPosition.x - 100.0f));
    }
    EXPECT_TRUE(shookEarly);
    EXPECT_TRUE(waveAfterAQuarter);
    // Ramp 0.25 a second: 25 t^2 pixels after t seconds, the 400 pixels in about 4 s.
    EXPECT_NEAR(float(frames) * 0.017f, 4.0f, 0.1f);
    EXPECT_EQ(s.stage, 4);
    EXPECT_EQ(s.Info, &BalanceRow("ship stage resource 0"));
    EXPECT_EQ(std::string(s.InfoKey.CStr()), "ship stage0 resource info");
    EXPECT_TRUE(s.NormalSelectable);
    EXPECT_FALSE(s.boatWave->active);
    EXPECT_EQ(s.travelled, 0.0f);
}

TEST_F(ShipVoyageTest, OnLevelTwentyTheCrewRocksAboardAndSailsAwayWithTheShip)
{
    LoadLevel(20);
    AddSpline("ship_path_0_1", {{300, 400}, {700, 400}});
    AddSpline("ship_path_1_1", {{700, 400}, {1500, 400}});
    Ship& s = PlaceShip({200, 350});
    Step();
    // Afloat at the end of the launch path.
    s.stage = 6;
    s.shipPosition = {700, 400};
    const auto unitAt = [&](FloatPoint at)
    {
        Handle<ActiveObject> unit = CreateObject<ActiveObject>();
        unit->animations.Insert(PoolString("idle"), CreateObject<OrientedAnimation>(PoolString("data\\images\\unit\\idle")));
        unit->idleName = PoolString("idle");
        unit->SelectAnimation(unit->idleName);
        AddUnit(unit, at);
        unit->width = 20;
        unit->height = 20;
        return unit;
    };
    Handle<ActiveObject> aboard = unitAt({650, 380});
    Handle<ActiveObject> ashore = unitAt({400, 600});
    Step();
    ASSERT_EQ(aboard->ship.Slot(), s.ownHandle);
    ASSERT_EQ(ashore->ship.Slot(), s.ownHandle);
    // The ship now covers (600, 350) to (800, 450).
    ASSERT_EQ(s.x, 600.0f);

    // Loading: those on board rock with the ship, the others stand still.
    EXPECT_FALSE(s.sailing);
    EXPECT_EQ(s.crewBob.y, s.bobOffset.y);
    ASSERT_NE(s.crewBob.y, 0.0f);
    FloatPoint corner = DrawnCorner(*aboard.Get());
    EXPECT_FLOAT_EQ(corner.y, 380.0f + s.crewBob.y);
    EXPECT_FLOAT_EQ(corner.x, 650.0f);
    corner = DrawnCorner(*ashore.Get());
    EXPECT_FLOAT_EQ(corner.x, 400.0f);
    EXPECT_FLOAT_EQ(corner.y, 600.0f);

    // The crew's joy starts the voyage: locked input, the happy sound, stage 8.
    s.stage = 7;
    s.OnWorkStart(Handle<>());
    EXPECT_EQ(s.stage, 8);
    EXPECT_TRUE(level->inputRestricted);
    EXPECT_EQ(SoundNames().back(), "ship_morlans_happy");
    Step(119);
    // The offset is taken before the frame's sailing step: it is a frame behind the ship.
    const float before = s.shipPosition.x;
    Step();
    ASSERT_TRUE(s.sailing);
    EXPECT_GT(s.shipPosition.x, before);
    EXPECT_GT(before, 700.0f);
    EXPECT_EQ(s.crewOffset.x, before - 700.0f);
    EXPECT_EQ(s.crewOffset.y, 0.0f);
    EXPECT_TRUE(s.boatWave->active);
    EXPECT_EQ(s.boatWave->imageType, 1);
    // Everyone moves along; only those whose rectangle still meets the ship's rock as well.
    const bool overlaps = aboard->x < s.x + s.width && s.x < aboard->x + aboard->width;
    corner = DrawnCorner(*aboard.Get());
    EXPECT_FLOAT_EQ(corner.x, 650.0f + s.crewOffset.x);
    EXPECT_FLOAT_EQ(corner.y, 380.0f + (overlaps ? s.crewBob.y : 0.0f));
    corner = DrawnCorner(*ashore.Get());
    EXPECT_FLOAT_EQ(corner.x, 400.0f + s.crewOffset.x);
    EXPECT_FLOAT_EQ(corner.y, 600.0f);

    // The crew's job ending under way changes nothing of the voyage.
    const float progress = s.stageProgress;
    s.OnWorkDone(Handle<>());
    EXPECT_EQ(s.stage, 8);
    EXPECT_EQ(s.stageProgress, progress);
    EXPECT_FALSE(s.NormalSelectable);
    Step();
    EXPECT_TRUE(s.boatWave->active);

    // The same on another level: no offsets.
    level->levelNumber = 5;
    corner = DrawnCorner(*aboard.Get());
    EXPECT_FLOAT_EQ(corner.x, 650.0f);
    EXPECT_FLOAT_EQ(corner.y, 380.0f);
    level->levelNumber = 20;
    level->RemoveObject(aboard);
    level->RemoveObject(ashore);
}

TEST_F(ShipVoyageTest, EachStageOrdersItsOwnWork)
{
    LoadLevel(20);
    Ship& s = PlaceShip({200, 350});
    const auto workOf = [&](int32_t stage) -> std::string
    {
        s.stage = stage;
        s.Info = &BalanceRow("ship stage0");
        BalanceRow("ship stage0").peopleCost = 2;
        auto* queueOfWorkers = dynamic_cast<GlobalTaskManager*>(level->workerQueue.Get());
        const int32_t before = queueOfWorkers->jobs.Count();
        s.StartAction();
        if (queueOfWorkers->jobs.Count() == before)
            return "none";
        auto* job = static_cast<GlobalTask*>(queueOfWorkers->jobs.ItemAt(before).Get());
        EXPECT_EQ(job->workTasks.Count(), 2);
        auto* first = static_cast<Task*>(static_cast<Task*>(job->workTasks.ItemAt(0).Get())->subTasks.ItemAt(0).Get());
        auto* second = static_cast<Task*>(static_cast<Task*>(job->workTasks.ItemAt(1).Get())->subTasks.ItemAt(0).Get());
        // Only the first unit's work calls the ship back.
        EXPECT_TRUE(first->onStart.IsSet() && first->onProgress.IsSet() && first->onEnd.IsSet());
        EXPECT_FALSE(second->onEnd.IsSet());
        EXPECT_EQ(first->workFlag, 1);
        const std::string name = first->name.CStr();
        queueOfWorkers->jobs.Clear();
        s.WorkTimer = -1.0f;
        return name;
    };
    EXPECT_EQ(workOf(0), "build");
    EXPECT_EQ(workOf(2), "build");
    EXPECT_EQ(workOf(3), "none");
    EXPECT_EQ(workOf(4), "action");
    EXPECT_EQ(workOf(6), "action");
    EXPECT_EQ(workOf(8), "none");
    // The crew's work: the lowest bit of the stepped seed mixed with itself shifted by 15.
    gMemoryManager->randomSeed = 1;
    const uint32_t next = 1u * 214013u + 2531011u;
    gMemoryManager->randomSeed = 1;
    EXPECT_EQ(workOf(7), ((next ^ (next >> 15)) & 1) == 0 ? "happy1" : "happy2");
}

TEST_F(ShipVoyageTest, ADecorShipRocksInPlaceAndNeverTakesAClick)
{
    LoadLevel(20);
    AddSpline("ship_path_0_1", {{300, 400}, {700, 400}});
    Ship& s = PlaceShip({200, 350}, true);
    EXPECT_FALSE(s.NormalSelectable);
    EXPECT_FALSE(s.hittable);
    EXPECT_FALSE(s.blocking);
    Step(30);
    EXPECT_EQ(s.placementRecord->x, 200);
    EXPECT_EQ(s.placementRecord->y, 350);
    EXPECT_EQ(s.shipPosition.x, 0.0f);
    EXPECT_FALSE(s.NormalSelectable);
    EXPECT_EQ(s.bobOffset.y, std::sin(s.bobPhase) * 2.0f);
    // Picture 7 at the placement plus the bob.
    const FloatPoint corner = DrawnCorner(s);
    EXPECT_FLOAT_EQ(corner.x, 200.0f);
    EXPECT_FLOAT_EQ(corner.y, 350.0f + s.bobOffset.y);
}
TEST_F(ShipVoyageTest, UntilItsLaunchPathIsThereTheShipIsNotDrawnAndTakesNoPress)
{
    LoadLevel(20);
    Ship& s = PlaceShip({200, 350});
    Step(5);
    // Not at the screen's corner: where it was placed, unseen and unpressable.
    EXPECT_EQ(s.placementRecord->x, 200);
    EXPECT_EQ(s.placementRecord->y, 350);
    EXPECT_TRUE(DrawnAlphas(s).empty());
    EXPECT_FALSE(s.hittable);

    AddSpline("ship_path_0_1", {{300, 400}, {700, 400}});
    Step();
    EXPECT_EQ(s.placementRecord->x, 200);
    EXPECT_EQ(s.placementRecord->y, 350);
    EXPECT_EQ(DrawnAlphas(s), (std::vector<uint32_t>{255}));
    EXPECT_TRUE(s.hittable);
}

TEST_F(ShipWithoutPicturesTest, AShipWithoutItsPicturesDrawsNothingAndSaysSoOncePerPicture)
{
    LoadLevel(20);
    AddSpline("ship_path_0_1", {{300, 400}, {700, 400}});
    const std::string before = testkit::DebugLog();
    Ship& s = PlaceShip({200, 350});
    const std::string log = testkit::DebugLog();
    EXPECT_EQ(s.stageImages.Count(), 9);
    // Stage 3 and 4 share their picture: eight names, one line each.
    std::vector<std::string> missing = testkit::MissingFiles(log);
    missing.erase(missing.begin(), missing.begin() + long(testkit::MissingFiles(before).size()));
    std::erase_if(missing, [](const std::string& file) { return file.find("\\ship\\") == std::string::npos; });
    EXPECT_EQ(8u, missing.size());
    EXPECT_EQ(1, std::count_if(missing.begin(), missing.end(),
                               [](const std::string& file) { return file.ends_with("stage_3"); }));
    for (int32_t stage : {0, 4, 8})
    {
        s.stage = stage;
        Step(3);
        EXPECT_TRUE(DrawnAlphas(s).empty()) << stage;
    }
}

TEST_F(ShipVoyageTest, TheCrewsInputLockEndsOnceTheShipHasLeftAndLeavesAnotherOwnersLockAlone)
{
    LoadLevel(20);
    AddSpline("ship_path_0_1", {{300, 400}, {700, 400}});
    AddSpline("ship_path_1_1", {{700, 400}, {1500, 400}});
    Ship& s = PlaceShip({200, 350});
    Step();
    s.stage = 7;
    s.OnWorkStart(Handle<>());
    ASSERT_EQ(s.stage, 8);
    EXPECT_TRUE(level->inputRestricted);
    // Locked while the ship is on the screen, open once it has left.
    const auto sailOff = [&](Ship& sailing)
    {
        for (int i = 0; i < 2000 && sailing.placementRecord->x < 1024; ++i)
        {
            EXPECT_EQ(sailing.placementRecord->x < 1024, level->inputRestricted);
            Step();
        }
        return sailing.placementRecord->x >= 1024;
    };
    ASSERT_TRUE(sailOff(s));
    Step();
    EXPECT_FALSE(level->inputRestricted);

    // A lock someone else holds when the crew boards is not the ship's to give back.
    Ship& other = PlaceShip({200, 350});
    Step();
    level->HoldInput(level->ownHandle);
    other.stage = 7;
    other.OnWorkStart(Handle<>());
    for (int i = 0; i < 2000 && other.placementRecord->x < 1024; ++i)
        Step();
    Step();
    EXPECT_TRUE(level->inputRestricted);
    level->ReleaseInput(level->ownHandle);
    EXPECT_FALSE(level->inputRestricted);
}
} // namespace

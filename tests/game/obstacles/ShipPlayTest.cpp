// The slipway ship played as the player plays it: the level and its ship read from the level's
// files, every job ordered by a press at the ship, worked by the main building's walking workers,
// the goals counted on the goals panel; and level 21, where the finished ship sails away at once
// dragging its fire along.
#include "tests/game/obstacles/RoadObstacleLevel.h"

#include "game/ambience/AmbientSoundManager.h"
#include "game/ambience/BoatWave.h"
#include "game/hud/ShopDialog.h"
#include "game/obstacles/Fire.h"
#include "game/obstacles/Ship.h"
#include "game/types/KindEditors.h"
#include "testkit/ShipAnimations.h"
#include "testkit/ShopPictures.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace roadtest;

constexpr const char* kShipRows[] = {"ship stage0",           "ship stage1",           "ship stage2",
                                     "ship stage3",           "ship stage resource 0", "ship stage resource 1",
                                     "ship stage resource 2", "ship end"};

// What a fire of the first kind loads when it is made.
constexpr const char* kFirePictures[] = {
    "data\\images\\objects\\fire\\empty",           "data\\images\\objects\\fire\\fire",
    "data\\images\\objects\\fire\\empty_big",       "data\\images\\objects\\fire\\fire_big",
    "data\\images\\objects\\fire\\empty_fire_trol", "data\\images\\objects\\fire\\fire_trol",
    "data\\images\\objects\\fire\\snow",            "data\\images\\objects\\fire\\snow_place",
    "data\\images\\objects\\fire\\snow_big",        "data\\images\\objects\\fire\\snow_place_big",
    "data\\images\\objects\\fire\\light",           "data\\images\\gui\\tutorial\\arrow"};

using Points = std::vector<std::vector<int32_t>>;
const Points kSlipwayPoints = {{15, 148, 1}, {32, 161, 1}, {61, 167, 1}};
const Points kCrewPoints = {{105, 70, 2}, {129, 65, 2}, {120, 80, 1}, {106, 85, 1}};

class ShipPlayTest : public RoadObstacleLevelTest
{
protected:
    void SetUp() override
    {
        RoadObstacleLevelTest::SetUp();
        // Every stage picture 200 x 100 with its box at (0, 0): the ship's centre is its corner
        // plus (100, 50).
        for (const char* name : testkit::kShipAnimations)
            PutFramedAnimation(name, {1, 200.0f, 100.0f, 0.0f, 0.0f});
        for (const char* name : kFirePictures)
            PutFramedAnimation(name, {1, 40.0f, 30.0f, 0.0f, 0.0f});
        for (const char* effect : {"slip_1.pyro", "slip_2.pyro", "fire.pyro", "coal.pyro", "fire_big.pyro"})
            PutEffect(effect);
        for (const char* sound : {"ship_descent", "ship_morlans_happy", "fire_start"})
            PutSound(sound);
        testkit::PutShopAnimations();
        shipKind = GetOrCreateEditor<ShipEditor>(PoolString("Objects\\ship"));
        shipKind->enterPoints.Append({100, 120, 4, false});
        // The catalogue's prototype comes with the slipway's points.
        for (const std::vector<int32_t>& p : kSlipwayPoints)
            shipKind->workerPoints.Append({p[0], p[1], p[2], false});
        fireKind = GetOrCreateEditor<FireEditor>(PoolString("Objects\\fire"));
        fireKind->enterPoints.Append({20, 40, 4, false});
        fireKind->workerPoints.Append({20, 40, 4, false});
    }
    void TearDown() override
    {
        if (game.Get() != nullptr)
            game->ambientSoundManager = Handle<>();
        ambience = Handle<AmbientSoundManager>();
        RoadObstacleLevelTest::TearDown();
    }

    // Loads the level with the main building and three workers, the counters, the three ship goals
    // and the ship's rows (one wood, one worker and a second of work each; two workers for
    // the crew), and an ambience that is never quiet.
    void Open(int32_t number)
    {
        Start(number);
        QuietStoneFall();
        People(3.0f);
        for (int32_t i = 0; i < 2; ++i)
        {
            Handle<Worker> worker = CreateWorker();
            AddUnit(worker, {110.0f + 10.0f * float(i), 140.0f});
            main->workers.Append(worker);
        }
        PutEffect("goal_completed.pyro");
        PutGoalsPanel();
        // The level clock stands still: the time panel's stars stay out of this.
        level->timeStopped = true;
        Goal(70, 1);
        Goal(129, 3);
        Goal(128, 1);
        for (const char* key : kShipRows)
        {
            ObjectInfo& row = BalanceRow(key);
            row.ResetData();
            row.peopleCost = 1;
            row.timeCost = 1.0f;
            row.woodCost = 1;
        }
        // The launch's speed: the 400 pixels of the slipway in about four seconds.
        BalanceRow("ship stage3").timeCost = 200.0f;
        BalanceRow("ship stage3").peopleCost = 0;
        BalanceRow("ship end").peopleCost = 2;
        Give(20);
        ambience = CreateAmbientSoundManager();
        game->ambientSoundManager = ambience;
        ambience->voices.Append(GetSound(PoolString("ship_descent"))->PlayAt(512.0f, true));
    }

    // An object of the kind at the point, made by the level's creation switch.
    GameObject& Make(ObjectEditor* kind, int32_t x, int32_t y, const std::function<void(GameObjectEditor&)>& more = {})
    {
        GameObjectEditor* placement = objects.Placement(kind);
        placement->x = x;
        placement->y = y;
        if (more)
            more(*placement);
        Handle<GameObject> made = level->CreateObject(kind, placement);
        EXPECT_NE(made.Get(), nullptr);
        level->AddObject(made);
        level->RegisterObject(made);
        CurrentLevelMap()->Refresh(true, false);
        return *made.Get();
    }

    // The ship of order 1 with its corner at (200, 350).
    Ship& PutShip()
    {
        auto* ship = dynamic_cast<Ship*>(&Make(shipKind, 200, 350, [](GameObjectEditor& p) { p.order = 1; }));
        if (ship == nullptr)
            throw 0;
        return *ship;
    }

    Points PointsOf(const ObjectEditor& kind)
    {
        Points points;
        for (int32_t i = 0; i < kind.workerPoints.Count(); ++i)
        {
            const WorkPoint& p = kind.workerPoints.ItemAt(i);
            points.push_back({p.x, p.y, p.orientation});
        }
        return points;
    }

    int32_t Wood() { return Stock()[1]; }

    // An unlit fire place at the far corner, its lighting one wood and one worker.
    Fire& PutFarFire()
    {
        ObjectInfo& row = BalanceRow("fire");
        row.ResetData();
        row.peopleCost = 1;
        row.timeCost = 1.0f;
        row.woodCost = 1;
        auto* fire = dynamic_cast<Fire*>(&Make(fireKind, 940, 700));
        if (fire == nullptr)
            throw 0;
        return *fire;
    }

    // The player's order at the ship: the steps of its first unit.
    std::vector<std::string> OrderShip(Ship& ship)
    {
        Order(ship);
        return StepsOfOrder(ship);
    }

    // From the level's load to the loaded ship with the crew's job next, all by presses and the
    // level's own update.
    void BuildLaunchAndLoad(Ship& ship)
    {
        const int32_t finishes = Count("work_finish");
        EXPECT_EQ(ship.stage, 0);
        // The first update puts the slipway points on the shared prototype, each taken, whatever an
        // earlier ship left there; the ship's centre sits on the slipway's start.
        Step();
        EXPECT_EQ(PointsOf(*shipKind), kSlipwayPoints);
        EXPECT_EQ(ship.WorkPointBusy.Count(), 3);
        EXPECT_EQ(ship.placementRecord->x, 200);
        EXPECT_EQ(ship.placementRecord->y, 350);
        GoalItem& hull = LevelGoal(70);
        GoalItem& load = LevelGoal(129);
        GoalItem& voyage = LevelGoal(128);
        EXPECT_EQ(ship.goalLink.Get(), &hull);

        // Three hull jobs, each cross-fading the picture into the next while it is worked.
        for (int32_t stage = 0; stage < 3; ++stage)
        {
            const int32_t wood = Wood();
            ASSERT_EQ(OrderShip(ship), (std::vector<std::string>{"", "build"}));
            EXPECT_EQ(Wood(), wood - 1);
            StepUntil([&] { return ship.stageProgress > 0.4f; });
            const auto alpha = [](float f) { return uint32_t(int32_t(f * 255.0f) & 255); };
            EXPECT_EQ(DrawnAlphas(ship),
                      (std::vector<uint32_t>{alpha(1.0f - ship.stageProgress), alpha(ship.stageProgress)}));
            StepUntil([&] { return ship.stage == stage + 1; });
            ASSERT_EQ(ship.stage, stage + 1);
            EXPECT_EQ(Count("work_finish"), finishes + stage + 1);
        }
        // The hull counts once and its goal is dropped; the launch needs nobody and takes no press.
        EXPECT_EQ(hull.GetProgress(), 1);
        EXPECT_EQ(ship.goalLink.Get(), nullptr);
        Press(Inside(ship));
        EXPECT_EQ(QueuedJob(ship), nullptr);
        StepUntil([&] { return ship.stage == 4; }, 400);
        ASSERT_EQ(ship.stage, 4);
        EXPECT_EQ(ship.x, 600.0f);
        EXPECT_EQ(ship.goalLink.Get(), &load);
        EXPECT_EQ(hull.GetProgress(), 1);

        // Three loading jobs, one count each; the last takes the voyage's goal.
        for (int32_t stage = 4; stage < 7; ++stage)
        {
            ASSERT_EQ(OrderShip(ship), (std::vector<std::string>{"", "action"}));
            StepUntil([&] { return ship.stage == stage + 1; });
            ASSERT_EQ(ship.stage, stage + 1);
            EXPECT_EQ(load.GetProgress(), stage - 3);
        }
        EXPECT_EQ(ship.goalLink.Get(), &voyage);
        EXPECT_EQ(PointsOf(*shipKind), kCrewPoints);
    }

    // From the level's load to the voyage's goal.
    void PlayThrough(Ship& ship)
    {
        const int32_t finishes = Count("work_finish");
        BuildLaunchAndLoad(ship);
        if (HasFatalFailure())
            return;
        GoalItem& hull = LevelGoal(70);
        GoalItem& load = LevelGoal(129);
        GoalItem& voyage = LevelGoal(128);

        // The crew's job with a far fire's lighting ordered after it and the shop open.
        Fire& other = PutFarFire();
        const int32_t wood = Wood();
        const uint32_t seed = gMemoryManager->randomSeed * 214013u + 2531011u;
        const std::vector<std::string> crew = OrderShip(ship);
        EXPECT_EQ(crew, (std::vector<std::string>{"", ((seed ^ (seed >> 15)) & 1) == 0 ? "happy1" : "happy2"}));
        Order(other);
        ASSERT_NE(QueuedJob(other), nullptr);
        EXPECT_EQ(Wood(), wood - 2);
        Handle<ShopDialog> shop = CastToShopDialog(dynamic_cast<GUI*>(level->panel.Get())->shopDialog);
        ASSERT_NE(shop.Get(), nullptr);
        shop->Open();
        ASSERT_TRUE(shop->isOpen);
        StepUntil([&] { return ship.stage == 8; });
        ASSERT_EQ(ship.stage, 8);
        EXPECT_EQ(SoundNames().back(), "ship_morlans_happy");
        EXPECT_TRUE(level->inputRestricted);
        EXPECT_FALSE(shop->isOpen);
        // The fire's order is withdrawn and paid back; the crew's own goes on.
        EXPECT_EQ(other.WorkTimer, -1.0f);
        EXPECT_EQ(QueuedJob(other), nullptr);
        EXPECT_EQ(Wood(), wood - 1);
        // Its units work on: the timer runs and the end comes.
        Step();
        EXPECT_GT(ship.WorkTimer, 0.0f);
        StepUntil([&] { return ship.WorkTimer < 0.0f; });
        EXPECT_EQ(ship.stage, 8);
        EXPECT_EQ(ship.stageProgress, 1.0f);
        EXPECT_EQ(Wood(), wood - 1);
        EXPECT_EQ(Count("work_finish"), finishes + 7);

        // The voyage counts in the frame that takes the ship's corner off the screen.
        int32_t frames = 0;
        while (voyage.GetProgress() == 0 && frames < 1500)
        {
            EXPECT_LT(ship.placementRecord->x, 1024);
            Step();
            ++frames;
        }
        EXPECT_EQ(voyage.GetProgress(), 1);
        EXPECT_GE(ship.placementRecord->x, 1024);
        EXPECT_EQ(ship.goalLink.Get(), nullptr);
        Step(10);
        EXPECT_EQ(voyage.GetProgress(), 1);
        EXPECT_EQ(hull.GetProgress(), 1);
        EXPECT_EQ(load.GetProgress(), 3);
    }

    ObjectEditor* shipKind = nullptr;
    ObjectEditor* fireKind = nullptr;
    Handle<AmbientSoundManager> ambience;
};

TEST_F(ShipPlayTest, BuiltLaunchedLoadedAndSailedByThePlayersOrdersTheSameOnASecondLoad)
{
    for (int32_t load = 0; load < 2; ++load)
    {
        SCOPED_TRACE(load);
        Open(20);
        Ship& ship = PutShip();
        AddSpline("ship_path_0_1", {{300, 400}, {700, 400}});
        AddSpline("ship_path_1_1", {{700, 400}, {1500, 400}});
        // A second load finds the crew's points the first voyage left on the prototype.
        if (load == 1)
        {
            EXPECT_EQ(PointsOf(*shipKind), kCrewPoints);
        }
        PlayThrough(ship);
    }
}

// A ship that cannot sail off the screen, having no sail path or one that ends on the screen: the
// crew's lock lasts only until the ship can sail no further, where the voyage's goal counts.
TEST_F(ShipPlayTest, ACrewWhoseShipCannotLeaveTheScreenGetsTheInputBackAndCountsTheVoyage)
{
    struct Case
    {
        const char* what;
        std::vector<IntPoint> sailPath;
    };
    const Case cases[] = {{"no sail path", {}},
                          {"a sail path ending on the screen", {{700, 400}, {850, 420}}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Open(20);
        Ship& ship = PutShip();
        AddSpline("ship_path_0_1", {{300, 400}, {700, 400}});
        if (!c.sailPath.empty())
            AddSpline("ship_path_1_1", c.sailPath);
        BuildLaunchAndLoad(ship);
        if (HasFatalFailure())
            return;
        GoalItem& voyage = LevelGoal(128);
        Fire& other = PutFarFire();
        Order(ship);
        StepUntil([&] { return ship.stage == 8; });
        ASSERT_EQ(ship.stage, 8);

        // Sailed as far as it goes: the goal counts once and the level takes presses again.
        StepUntil([&] { return voyage.GetProgress() > 0 && !level->inputRestricted; }, 600);
        EXPECT_FALSE(level->inputRestricted);
        EXPECT_EQ(voyage.GetProgress(), 1);
        EXPECT_EQ(ship.goalLink.Get(), nullptr);
        EXPECT_LT(ship.placementRecord->x, 1024);
        Order(other);
        EXPECT_NE(QueuedJob(other), nullptr);
    }
}

// A crew step of no duration reports no progress: the voyage counts all the same once the ship has
// sailed off with its crew.
TEST_F(ShipPlayTest, ACrewStepWithoutDurationStillCountsTheVoyage)
{
    Open(20);
    BalanceRow("ship end").timeCost = 0.0f;
    Ship& ship = PutShip();
    AddSpline("ship_path_0_1", {{300, 400}, {700, 400}});
    AddSpline("ship_path_1_1", {{700, 400}, {1500, 400}});
    BuildLaunchAndLoad(ship);
    if (HasFatalFailure())
        return;
    GoalItem& voyage = LevelGoal(128);
    Order(ship);
    StepUntil([&] { return ship.stage == 8; });
    ASSERT_EQ(ship.stage, 8);
    StepUntil([&] { return voyage.GetProgress() > 0; }, 1500);
    EXPECT_EQ(voyage.GetProgress(), 1);
    EXPECT_GE(ship.placementRecord->x, 1024);
    EXPECT_FALSE(level->inputRestricted);
    Step(10);
    EXPECT_EQ(voyage.GetProgress(), 1);
}

// The crew's work may start while its order still waits in the queue (a hand still on the way):
// the other orders are withdrawn and paid back, the crew's own is not.
TEST_F(ShipPlayTest, TheCrewsStartWithdrawsTheOtherOrdersButNeverItsOwn)
{
    Open(20);
    Ship& ship = PutShip();
    AddSpline("ship_path_0_1", {{300, 400}, {700, 400}});
    AddSpline("ship_path_1_1", {{300, 400}, {1500, 400}});
    Step();
    // Loaded, with the crew's job next.
    ship.stage = 7;
    ship.Info = &BalanceRow("ship end");
    ship.InstallWorkPoints(2);
    Fire& other = PutFarFire();
    const int32_t wood = Wood();
    Order(ship);
    Order(other);
    EXPECT_EQ(Wood(), wood - 2);
    GlobalTask* crew = QueuedJob(ship);
    ASSERT_NE(crew, nullptr);
    ASSERT_EQ(ship.WorkTimer, 0.0f);
    const Handle<> first = dynamic_cast<Task*>(crew->workTasks.ItemAt(0).Get())->subTasks.ItemAt(0);
    dynamic_cast<Task*>(first.Get())->onStart.Invoke(first);
    EXPECT_EQ(ship.stage, 8);
    EXPECT_EQ(QueuedJob(ship), crew);
    EXPECT_GT(ship.WorkTimer, 0.0f);
    EXPECT_EQ(QueuedJob(other), nullptr);
    EXPECT_EQ(other.WorkTimer, -1.0f);
    EXPECT_EQ(Wood(), wood - 1);
    // The crew arrives and works to the end, its progress kept for the voyage's goal.
    StepUntil([&] { return ship.WorkTimer < 0.0f; });
    EXPECT_EQ(ship.WorkTimer, -1.0f);
    EXPECT_EQ(ship.stage, 8);
    EXPECT_EQ(ship.stageProgress, 1.0f);
    EXPECT_EQ(Wood(), wood - 1);
}

TEST_F(ShipPlayTest, OnLevel21TheFinishedShipSailsAtOnceDraggingItsFireAndNeverCountsTheHull)
{
    Open(21);
    Ship& ship = PutShip();
    auto* fire = dynamic_cast<Fire*>(&Make(fireKind, 50, 650, [](GameObjectEditor& p) { p.tag = PoolString("ship"); }));
    ASSERT_NE(fire, nullptr);
    AddSpline("ship_path", {{600, 400}, {1300, 400}});
    EXPECT_EQ(ship.stage, 8);
    EXPECT_FALSE(ship.NormalSelectable);
    EXPECT_EQ(ship.goalLink.Get(), &LevelGoal(70));
    Step();
    EXPECT_EQ(Under(Inside(ship)), nullptr);
    Press(Inside(ship));
    EXPECT_EQ(QueuedJob(ship), nullptr);

    // Under way at once; while the bow wave runs the fire keeps (100, 100) from the ship's corner.
    int32_t dragged = 0;
    for (int32_t frame = 0; frame < 1200; ++frame)
    {
        Step();
        ASSERT_EQ(ship.stage, 8);
        if (ship.boatWave->active)
        {
            ++dragged;
            EXPECT_EQ(fire->placementRecord->x, ship.placementRecord->x + 100);
            EXPECT_EQ(fire->placementRecord->y, ship.placementRecord->y + 100);
            EXPECT_EQ(fire->x, float(ship.placementRecord->x + 100));
            EXPECT_EQ(fire->y, float(ship.placementRecord->y + 100));
        }
    }
    EXPECT_GT(dragged, 500);
    EXPECT_GE(ship.placementRecord->x, 1024);
    // Past the path's end the wave is over and the fire stays where it was left.
    EXPECT_FALSE(ship.boatWave->active);
    EXPECT_EQ(ship.stageProgress, 0.0f);
    EXPECT_EQ(LevelGoal(70).GetProgress(), 0);
    EXPECT_EQ(ship.goalLink.Get(), &LevelGoal(70));
}
} // namespace

// The orders of the obstacles, bridges and repairables: what each class's click queues (the steps
// of each unit, their names, times and flags, the queue and the callbacks), what it pays and how
// a withdrawn order pays back.
#include "game/buildings/BuildingLevelFixture.h"

#include "core/MemoryManager.h"
#include "game/app/StartTables.h"
#include "game/buildings/DruidHut.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/TaskCreators.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/Avalanche.h"
#include "game/obstacles/BearObstacle.h"
#include "game/obstacles/Big_Bridge.h"
#include "game/obstacles/Bridge.h"
#include "game/obstacles/Canine.h"
#include "game/obstacles/Cocoon.h"
#include "game/obstacles/Damb.h"
#include "game/obstacles/DynamicObstacle.h"
#include "game/obstacles/ElderHut.h"
#include "game/obstacles/Fire.h"
#include "game/obstacles/IceFloe.h"
#include "game/obstacles/Iceberg.h"
#include "game/obstacles/Lian.h"
#include "game/obstacles/Mine.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/obstacles/ParsingShips.h"
#include "game/obstacles/PartialStructure.h"
#include "game/obstacles/Pontoon.h"
#include "game/obstacles/RepairableBuilding.h"
#include "game/obstacles/RoadIce.h"
#include "game/obstacles/RoadPit.h"
#include "game/obstacles/RoadPuddle.h"
#include "game/obstacles/RoadSnow.h"
#include "game/obstacles/RoadStone.h"
#include "game/obstacles/RoadThorns.h"
#include "game/obstacles/RoadWeb.h"
#include "game/obstacles/RoadWoods.h"
#include "game/obstacles/RopeBridge.h"
#include "game/obstacles/Ship.h"
#include "game/obstacles/SpiderObstacle.h"
#include "game/obstacles/StatueWhole.h"
#include "game/obstacles/Statue_18lvl.h"
#include "game/obstacles/StoneFall.h"
#include "game/obstacles/StonePillar.h"
#include "game/obstacles/SuperRoadSnow.h"
#include "game/obstacles/TreeObstacle.h"
#include "game/obstacles/TrubesObstacles.h"
#include "game/obstacles/Wagon.h"
#include "game/obstacles/YetiCaveObstacle.h"
#include "game/presentation/Animation.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/quests/QuestItem.h"
#include "game/quests/WorkCycle.h"
#include "game/units/Druid.h"
#include "testkit/ShipAnimations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace Game;

// Copies the pooled name with its explicit length, so it compares directly with the C strings in
// the cases; an unnamed walk gives "".
std::string NameOf(const Task& task)
{
    return std::string(task.name.CStr(), size_t(task.name.Length()));
}

// The dynamic_cast yields null when the handle at i holds something other than a Task.
Task* TaskAt(PoolArray<Handle<>>& list, int32_t i)
{
    return dynamic_cast<Task*>(list.ItemAt(i).Get());
}

class ObstacleJobsTest : public buildingtest::BuildingLevelTest
{
protected:
    // Runs only when AddHutDruid made a hut. It clears the druid link, the level's hut list and
    // this fixture's handle, in that order, before the base teardown.
    void TearDown() override
    {
        if (hut.Get() != nullptr)
        {
            // The hut and its druid name each other.
            hut->druid = Handle<>();
            level->druidHuts.Clear();
            hut = Handle<DruidHut>();
        }
        BuildingLevelTest::TearDown();
    }

    // A price in every resource, the units and the time.
    ObjectInfo& JobRowOf(int32_t people, float time)
    {
        // Reuses the "almaz" row, the same row Put assigns as each object's Info. ResetData wipes
        // values left by an earlier call, so each call fully defines the price. The costs 1 to 5
        // are the deltas the first test expects from Stock, and waterCost 5 is the
        // refund.waterProfit the last test expects.
        ObjectInfo& row = BalanceRow("almaz");
        row.ResetData();
        row.peopleCost = people;
        row.timeCost = time;
        row.foodCost = 1;
        row.woodCost = 2;
        row.stoneCost = 3;
        row.silverCost = 4;
        row.waterCost = 5;
        return row;
    }

    // A druid hut whose druid casts for frames x frame time.
    void AddHutDruid(int32_t frames, float frameTime)
    {
        // The cast animation is registered with the given frame count before the druid is created,
        // so the druid's "cast" animation is built from it. Its length is frames × frameTime: 8 ×
        // 0.125 = 1.0 and 6 × 0.25 = 1.5.
        PutOrientedAnimation("data\\images\\druid\\cast", {frames, 64.0f, 64.0f, 0.0f, 0.0f});
        hut = CreateDruidHut();
        hut->druid = CreateDruid(hut);
        level->druidHuts.Append(hut);
        // ASSERT_NE inside a void helper returns only from this helper; the calling test keeps
        // running.
        auto* druid = dynamic_cast<Druid*>(hut->druid.Get());
        ASSERT_NE(druid, nullptr);
        OrientedAnimation* cast = druid->FindAnimation(PoolString("cast"));
        ASSERT_NE(cast, nullptr);
        // Directions 0 to 4 get the frame time; a direction with no animation is skipped.
        for (int32_t d = 0; d < 5; ++d)
            if (Animation* shown = cast->Direction(d))
                shown->frameTime = frameTime;
    }

    // The object placed on the level with the variant's kind and the job row.
    template <class T> T& Put(const Handle<T>& object, int32_t variant = 0)
    {
        // Kind 2 with one worker point; the variant selects a class's variant, such as ice floe 1
        // or 3 or road woods 40 or 2. Info is set after placing, so the order's price comes from
        // JobRowOf's row.
        ObjectEditor* kind = Kind(2, {{20, 40, 4, false}}, variant);
        T& placed = Place(object, kind, {400.0f, 300.0f, 40.0f, 40.0f});
        placed.Info = &BalanceRow("almaz");
        return placed;
    }

    GlobalTaskManager& DruidQueue() { return *dynamic_cast<GlobalTaskManager*>(level->druidQueue.Get()); }

    // The job of the object in either queue.
    GlobalTask* JobOf(const GameObject& object)
    {
        // Searches the worker queue, then the druid queue, each through waiting jobs and then
        // in-progress ones. It returns the first GlobalTask whose target slot is the object's own
        // handle, and null once the order is withdrawn.
        for (GlobalTaskManager* queue : {&WorkerQueue(), &DruidQueue()})
            for (PoolArray<Handle<>>* list : {&queue->jobs, &queue->inProgress})
                for (int32_t i = 0; i < list->Count(); ++i)
                    if (auto* job = dynamic_cast<GlobalTask*>(list->ItemAt(i).Get());
                        job != nullptr && job->target.Slot() == object.ownHandle)
                        return job;
        return nullptr;
    }

    // Counts waiting jobs only; in-progress ones are not included.
    int32_t QueuedJobs() { return WorkerQueue().jobs.Count() + DruidQueue().jobs.Count(); }

    // Set only by AddHutDruid; TearDown checks it to decide whether to unlink the druid.
    Handle<DruidHut> hut;
};

// A class's order as the test expects it.
struct RowCase
{
    std::string what;
    // Builds and places the object. It runs only inside the loop, after ice points at a real kind.
    std::function<MapObject&()> make;
    const char* approach; // "" for the unnamed walk
    const char* work;
    bool cast;            // timed by the hut druid's cast, flag 0, druid queue
    bool druid;           // in the druid queue
    // Names of the steps after the work step in each unit's list. "idle" steps are checked for a
    // staggered delay; any other step must walk to the main building.
    std::vector<std::string> followUps;
    // Example: the big bridge's counter at 5 gives its three units points 5, 6 and 7 and leaves
    // the counter at 8.
    int32_t firstWorkPoint = -1; // consecutive from this one when not -1
    // Checked only for unit 0 and only when set; null skips the check.
    Callback::Function start = nullptr; // the start callback's function, when a shared one
};

TEST_F(ObstacleJobsTest, EveryClassOrdersItsRowForThreeUnits)
{
    // 3 people means three units per order, and 4.0 is every non-cast work step's duration.
    JobRowOf(3, 4.0f);
    Start();
    testkit::PutShipAnimations();
    // 8 frames × 0.125 s gives a cast of 1.0, the castLength checked for the cast cases.
    AddHutDruid(8, 0.125f);
    const float castLength = 1.0f;
    // Null while the cases are built. The lambdas capture it by reference, so they see &plainKind
    // once it is set below.
    ObjectEditor* ice = nullptr;
    const Handle<> screen = level;
    std::vector<RowCase> cases = {
        {"avalanche", [&]() -> MapObject& { return Put(CreateAvalanche()); }, "carry", "pick", false, false, {}},
        {"bear", [&]() -> MapObject& { return Put(CreateBearObstacle(ice)); }, "carry", "action", false, false, {"idle"},
         -1, &DynamicObstacle::CallOnWorkStart},
        {"big bridge", [&]() -> MapObject& {
             Big_Bridge& b = Put(CreateBig_Bridge());
             // A preset counter makes the expected work points start at 5 instead of -1.
             b.workPointCounter = 5;
             return b;
         }, "carry", "build", false, false, {}, 5},
        {"bridge", [&]() -> MapObject& { return Put(CreateBridge(ice, nullptr)); }, "", "build", false, false, {}},
        {"canine, first job", [&]() -> MapObject& { return Put(CreateCanine(ice)); }, "run", "water_pour", false, false,
         {}},
        {"canine, later", [&]() -> MapObject& {
             Canine& c = Put(CreateCanine(ice));
             // Clearing firstJob switches the canine's work from "water_pour" to "build".
             c.firstJob = false;
             return c;
         }, "run", "build", false, false, {}},
        {"cocoon", [&]() -> MapObject& { return Put(CreateCocoon(ice, nullptr)); }, "run", "action", false, false, {}},
        {"dam", [&]() -> MapObject& { return Put(CreateDamb(ice)); }, "carry", "build", false, false, {}},
        {"elder hut", [&]() -> MapObject& { return Put(CreateElderHut()); }, "carry", "build", false, false, {}},
        {"parsing ships", [&]() -> MapObject& { return Put(CreateParsingShips(ice, nullptr)); }, "carry", "build", false,
         false, {}},
        {"wagon", [&]() -> MapObject& { return Put(CreateWagon()); }, "carry", "build", false, false, {}},
        {"fire", [&]() -> MapObject& { return Put(CreateFire(ice, nullptr)); }, "", "action", false, false, {}},
        {"troll fire", [&]() -> MapObject& {
             Fire& f = Put(CreateFire(ice, nullptr));
             // In its troll stage the fire's order goes to the druid queue and is named "cast". It
             // is still timed by the row (4.0, flag 1), not by the druid's cast.
             f.trollStage = true;
             return f;
         }, "", "cast", false, true, {}},
        {"iceberg, stage 0", [&]() -> MapObject& { return Put(CreateIceberg()); }, "carry", "action", false, false, {}},
        {"iceberg, stage 1", [&]() -> MapObject& {
             Iceberg& i = Put(CreateIceberg());
             // Stage 1 changes the iceberg's approach from "carry" to "run".
             i.stage = 1;
             return i;
         }, "run", "action", false, false, {}},
        {"ice floe 1", [&]() -> MapObject& { return Put(CreateIceFloe(ice), 1); }, "run", "pick", false, false, {}},
        {"ice floe 3", [&]() -> MapObject& {
             IceFloe& f = Put(CreateIceFloe(ice), 3);
             f.workPointCounter = 2;
             return f;
         }, "run", "pick", false, false, {}, 2},
        {"liana", [&]() -> MapObject& { return Put(CreateLian(ice)); }, "", "action", false, false, {}},
        {"mine", [&]() -> MapObject& { return Put(CreateMine(ice)); }, "", "pick", false, false, {"carry"}, -1,
         &QuestItem::CallOnWorkStart},
        {"pontoon", [&]() -> MapObject& { return Put(CreatePontoon(ice)); }, "", "build", false, false, {}},
        {"repairable 3", [&]() -> MapObject& { return Put(CreateRepairableBuilding(ice), 3); }, "run", "action", false,
         false, {}},
        {"repairable 1", [&]() -> MapObject& { return Put(CreateRepairableBuilding(ice), 1); }, "run", "build", false,
         false, {}},
        {"road ice", [&]() -> MapObject& { return Put(CreateRoadIce()); }, "", "pick", false, false, {}, -1,
         &StopInteraction},
        {"road pit", [&]() -> MapObject& { return Put(CreateRoadPit(ice)); }, "run", "action", false, false, {}},
        {"road puddle", [&]() -> MapObject& { return Put(CreateRoadPuddle()); }, "carry", "action", false, false, {}},
        {"road snow", [&]() -> MapObject& { return Put(CreateRoadSnow(ice)); }, "", "action", false, false, {}, -1,
         &StopInteraction},
        {"road stone", [&]() -> MapObject& { return Put(CreateRoadStone(ice)); }, "", "pick", false, false, {"carry"},
         -1, &QuestItem::CallOnWorkStart},
        {"road thorns", [&]() -> MapObject& { return Put(CreateRoadThorns(screen)); }, "", "axe", false, false, {}, -1,
         &StopInteraction},
        {"road web", [&]() -> MapObject& { return Put(CreateRoadWeb(ice)); }, "", "action", false, false, {}, -1,
         &StopInteraction},
        {"road woods 40", [&]() -> MapObject& { return Put(CreateRoadWoods(screen, ice), 40); }, "", "pick", false,
         false, {"carry"}, -1, &StopInteraction},
        {"road woods 2", [&]() -> MapObject& { return Put(CreateRoadWoods(screen, ice), 2); }, "", "axe", false, false,
         {"carry"}, -1, &StopInteraction},
        {"rope bridge", [&]() -> MapObject& { return Put(CreateRopeBridge(ice, nullptr)); }, "", "build", false, false,
         {}, -1, &RopeBridge::CallOnWorkStart},
        {"ship, stage 1", [&]() -> MapObject& {
             // Ships are placed by hand: kind 134, their own placement record and a 200×100 box.
             // Info must then be set explicitly.
             ObjectEditor* kind = Kind(134, {{20, 40, 4, false}});
             Ship& s = Place(CreateShip(objects.Placement(kind)), kind, {400.0f, 300.0f, 200.0f, 100.0f});
             s.Info = &BalanceRow("almaz");
             s.stage = 1;
             return s;
         }, "", "build", false, false, {}},
        {"ship, stage 5", [&]() -> MapObject& {
             ObjectEditor* kind = Kind(134, {{20, 40, 4, false}});
             Ship& s = Place(CreateShip(objects.Placement(kind)), kind, {400.0f, 300.0f, 200.0f, 100.0f});
             s.Info = &BalanceRow("almaz");
             s.stage = 5;
             return s;
         }, "", "action", false, false, {}},
        {"spider", [&]() -> MapObject& { return Put(CreateSpiderObstacle(ice)); }, "", "cast", true, true, {}, -1,
         &DynamicObstacle::CallOnWorkStart},
        {"statue, stage 1", [&]() -> MapObject& {
             StatueWhole& s = Put(CreateStatueWhole());
             s.stage = 1;
             return s;
         }, "carry", "build", false, false, {}},
        {"statue, stage 2", [&]() -> MapObject& {
             StatueWhole& s = Put(CreateStatueWhole());
             s.stage = 2;
             return s;
         }, "carry", "action", false, false, {}},
        {"statue, stage 3", [&]() -> MapObject& {
             StatueWhole& s = Put(CreateStatueWhole());
             s.stage = 3;
             return s;
         }, "", "cast", true, true, {}, -1, &PartialStructure::CallOnWorkStart},
        {"statue part, stage 1", [&]() -> MapObject& { return Put(CreateStatue_18lvl(2)); }, "carry", "build", false,
         false, {}},
        {"statue part, stage 2", [&]() -> MapObject& {
             Statue_18lvl& s = Put(CreateStatue_18lvl(2));
             s.stage = 2;
             return s;
         }, "carry", "action", false, false, {}},
        {"falling stones", [&]() -> MapObject& { return Put(CreateStoneFall(ice, nullptr)); }, "", "pick", false, false,
         {"idle"}, -1, &DynamicObstacle::CallOnWorkStart},
        {"stone pillar", [&]() -> MapObject& { return Put(CreateStonePillar(ice)); }, "", "build", false, false, {}, -1,
         &RopeBridge::CallOnWorkStart},
        {"snow drift", [&]() -> MapObject& { return Put(CreateSuperRoadSnow(ice)); }, "", "action", false, false,
         {"idle"}},
        {"stone drift", [&]() -> MapObject& {
             SuperRoadSnow& s = Put(CreateSuperRoadSnow(ice));
             s.stone = true;
             return s;
         }, "", "pick", false, false, {"idle", "carry"}},
        {"tree", [&]() -> MapObject& { return Put(CreateTreeObstacle()); }, "", "axe", false, false, {}, -1,
         &QuestItem::CallOnWorkStart},
        {"pipes", [&]() -> MapObject& { return Put(CreateTrubesObstacles(ice, nullptr)); }, "", "action", false, false,
         {"moovie"}},
        {"troll cave", [&]() -> MapObject& { return Put(CreateYetiCaveObstacle()); }, "", "pick", false, false,
         {"carry"}, -1, &StopInteraction},
    };
    // Outlives the loop, since every creator that takes a kind receives this one through ice.
    ObjectEditor plainKind;
    ice = &plainKind;
    for (RowCase& c : cases)
    {
        // Refills the stock for each case, so the five costs can always be paid; before is the
        // baseline for both the payment and the refund.
        Give(10);
        const std::vector<int32_t> before = Stock();
        MapObject& object = c.make();
        // A queued order resets WorkTimer to 0; a refused one leaves it at -1, as the other tests
        // show.
        object.StartAction();
        GlobalTask* job = JobOf(object);
        ASSERT_NE(job, nullptr) << c.what;
        EXPECT_EQ(object.WorkTimer, 0.0f) << c.what;
        // The whole row price is taken once per order, not once per unit.
        EXPECT_EQ(Stock(), (std::vector<int32_t>{before[0] - 1, before[1] - 2, before[2] - 3, before[3] - 4,
                                                 before[4] - 5}))
            << c.what;
        EXPECT_EQ(job->druidJob, c.druid) << c.what;
        // The job's own handle is in the druid queue's waiting list exactly when the case is a
        // druid job.
        EXPECT_EQ(DruidQueue().jobs.IndexOf(Handle<>::FromIndex(job->ownHandle)) >= 0, c.druid) << c.what;
        ASSERT_EQ(job->approachTasks.Count(), 3) << c.what;
        ASSERT_EQ(job->workTasks.Count(), 3) << c.what;
        for (int32_t unit = 0; unit < 3; ++unit)
        {
            Task* approach = TaskAt(job->approachTasks, unit);
            EXPECT_EQ(NameOf(*approach), c.approach) << c.what << " " << unit;
            EXPECT_EQ(approach->workTarget.Get(), &object) << c.what;
            // -1 for classes without a counter, otherwise consecutive points: unit u gets
            // firstWorkPoint + u.
            EXPECT_EQ(approach->workPoint, c.firstWorkPoint < 0 ? -1 : c.firstWorkPoint + unit) << c.what;
            Task* steps = TaskAt(job->workTasks, unit);
            ASSERT_EQ(steps->subTasks.Count(), int32_t(1 + c.followUps.size())) << c.what;
            Task* work = TaskAt(steps->subTasks, 0);
            EXPECT_EQ(NameOf(*work), c.work) << c.what;
            EXPECT_EQ(work->target.Get(), &object) << c.what;
            // Cast jobs take the druid's cast length (1.0) with flag 0; all others take the row
            // time 4.0 with flag 1.
            EXPECT_FLOAT_EQ(work->duration, c.cast ? castLength : 4.0f) << c.what;
            EXPECT_EQ(work->workFlag, c.cast ? 0 : 1) << c.what;
            // Only the first unit's work reports to the object.
            EXPECT_EQ(work->onStart.IsSet(), unit == 0) << c.what;
            EXPECT_EQ(work->onProgress.IsSet(), unit == 0) << c.what;
            EXPECT_EQ(work->onEnd.IsSet(), unit == 0) << c.what;
            if (unit == 0 && c.start != nullptr)
            {
                EXPECT_EQ(work->onStart.function, c.start) << c.what;
            }
            for (size_t f = 0; f < c.followUps.size(); ++f)
            {
                Task* next = TaskAt(steps->subTasks, int32_t(f + 1));
                EXPECT_EQ(NameOf(*next), c.followUps[f]) << c.what;
                // The idle delay staggers the units: unit 0 waits 0, and unit u waits between u
                // and u + 0.5, e.g. 2.0 to 2.5 for unit 2.
                if (c.followUps[f] == "idle")
                {
                    if (unit == 0)
                        EXPECT_EQ(next->duration, 0.0f) << c.what;
                    else
                    {
                        EXPECT_GE(next->duration, float(unit)) << c.what;
                        EXPECT_LE(next->duration, float(unit) + 0.5f) << c.what;
                    }
                }
                else
                {
                    // Non-idle follow-ups such as "carry" or "moovie" walk to the level's main
                    // building.
                    EXPECT_EQ(next->workTarget.Get(), level->mainBuilding.Get()) << c.what;
                }
            }
        }
        if (c.firstWorkPoint >= 0)
        {
            // The counter moved past the order's points.
            if (auto* bridge = dynamic_cast<Big_Bridge*>(&object))
            {
                EXPECT_EQ(bridge->workPointCounter, c.firstWorkPoint + 3);
                EXPECT_EQ(bridge->lastJobUnits, 3);
            }
            if (auto* floe = dynamic_cast<IceFloe*>(&object))
            {
                EXPECT_EQ(floe->workPointCounter, c.firstWorkPoint + 3);
            }
        }
        // The order leaves the queue again with its price.
        object.OnMouseDown({0.0f, 0.0f}, -1);
        EXPECT_EQ(Stock(), before) << c.what;
        EXPECT_EQ(JobOf(object), nullptr) << c.what;
        // Each case's object stays on the level at the same spot until the final Step processes
        // the removal flags.
        object.removeRequested = true;
    }
    Step(2);
}

TEST_F(ObstacleJobsTest, TheShipOrdersNothingBetweenItsJobsAndCheersAtTheEnd)
{
    JobRowOf(1, 2.0f);
    Start();
    testkit::PutShipAnimations();
    ObjectEditor* kind = Kind(134, {{20, 40, 4, false}});
    Ship& ship = Place(CreateShip(objects.Placement(kind)), kind, {400.0f, 300.0f, 200.0f, 100.0f});
    // Stages 3, 8 and -1 give no orderable row, so the ship queues nothing between its jobs.
    for (int32_t stage : {3, 8, -1})
    {
        ship.stage = stage;
        EXPECT_FALSE(JobRow(ship).orderable) << stage;
    }
    // At stage 7 the work name is drawn from two cheers. Sixteen draws must show both and nothing
    // else.
    ship.stage = 7;
    std::vector<std::string> cheers;
    for (int32_t i = 0; i < 16; ++i)
        cheers.push_back(JobRow(ship).work);
    for (const std::string& cheer : cheers)
        EXPECT_TRUE(cheer == "happy1" || cheer == "happy2") << cheer;
    EXPECT_NE(std::count(cheers.begin(), cheers.end(), "happy1"), 0);
    EXPECT_NE(std::count(cheers.begin(), cheers.end(), "happy2"), 0);
    ship.removeRequested = true;
    Step(2);
}

TEST_F(ObstacleJobsTest, TheFireOrdersOnlyWhenOutAndUsableAndDruidJobsNeedACastingDruid)
{
    JobRowOf(1, 2.0f);
    Start();
    Give(10);
    const std::vector<int32_t> before = Stock();
    Fire& fire = Put(CreateFire(nullptr, nullptr));
    // A lit fire refuses the click: WorkTimer stays -1, nothing is queued and no unusable window
    // opens.
    fire.lit = true;
    fire.StartAction();
    EXPECT_EQ(fire.WorkTimer, -1.0f);
    EXPECT_EQ(QueuedJobs(), 0);
    EXPECT_EQ(fire.UnusableWindow.Get(), nullptr);

    // Not usable: the refusal is all that happens.
    fire.lit = false;
    fire.Usable = false;
    fire.StartAction();
    EXPECT_EQ(fire.WorkTimer, -1.0f);
    EXPECT_EQ(QueuedJobs(), 0);
    EXPECT_EQ(Stock(), before);
    EXPECT_NE(fire.UnusableWindow.Get(), nullptr);

    // A druid job without a druid hut, or with a first hut without its druid: refused, nothing paid.
    SpiderObstacle& spider = Put(CreateSpiderObstacle(nullptr));
    // The druids' route preview of an unreachable object starts from the kind's worker point and
    // fades its dots by the start tables' curve.
    spider.editorRecord->workerPoints.Append({20, 40, 4, false});
    BuildStartCurves();
    // No druid hut at all: refused.
    spider.StartAction();
    EXPECT_EQ(spider.WorkTimer, -1.0f);
    // A hut with no druid counts as the first hut and is likewise refused.
    Handle<DruidHut> empty = CreateDruidHut();
    level->druidHuts.Append(empty);
    spider.StartAction();
    EXPECT_EQ(spider.WorkTimer, -1.0f);
    EXPECT_EQ(QueuedJobs(), 0);
    EXPECT_EQ(Stock(), before);

    // Cast length = frames x frame time of the first hut druid's cast.
    level->druidHuts.Clear();
    AddHutDruid(6, 0.25f);
    spider.StartAction();
    GlobalTask* job = JobOf(spider);
    ASSERT_NE(job, nullptr);
    EXPECT_FLOAT_EQ(FirstWorkStep(*job)->duration, 1.5f);
    // Withdrawing the druid job also restores the stock.
    spider.OnMouseDown({0.0f, 0.0f}, -1);
    EXPECT_EQ(Stock(), before);
    fire.removeRequested = spider.removeRequested = true;
    Step(2);
}

TEST_F(ObstacleJobsTest, AnOrderIsPaidOnceAndWithdrawnWithItsExactPrice)
{
    // people sets the row's unit count; byFinishAll chooses FinishOrderedActions instead of a -1
    // press to end the order.
    struct Case
    {
        const char* what;
        int32_t people;
        bool byFinishAll;
    };
    Start();
    // Unit counts of 2, 1, 0 and -2. A negative count builds no units, as max(people, 0) shows,
    // yet the order is still queued and paid.
    for (const Case& c : {Case{"two workers, right press", 2, false}, Case{"one worker, all ended", 1, true},
                          Case{"no workers", 0, false}, Case{"negative workers", -2, true}})
    {
        JobRowOf(c.people, 3.0f);
        Give(10);
        const std::vector<int32_t> before = Stock();
        RoadStone& stone = Put(CreateRoadStone(nullptr));
        stone.StartAction();
        GlobalTask* job = JobOf(stone);
        ASSERT_NE(job, nullptr) << c.what;
        EXPECT_EQ(job->approachTasks.Count(), std::max(c.people, 0)) << c.what;
        EXPECT_EQ(job->workTasks.Count(), std::max(c.people, 0)) << c.what;
        // The refund keeps the water cost of 5 for the withdrawal.
        EXPECT_EQ(job->refund.waterProfit, 5) << c.what;
        // A second press while the order waits queues nothing more.
        stone.OnMouseDown({0.0f, 0.0f}, 0);
        EXPECT_EQ(QueuedJobs(), 1) << c.what;
        if (c.byFinishAll)
            FinishOrderedActions();
        else
            stone.OnMouseDown({0.0f, 0.0f}, -1);
        EXPECT_EQ(Stock(), before) << c.what;
        EXPECT_EQ(QueuedJobs(), 0) << c.what;
        // Ending the order puts WorkTimer back to -1, the same state as an object never ordered.
        EXPECT_EQ(stone.WorkTimer, -1.0f) << c.what;
        stone.removeRequested = true;
        Step(2);
    }
}
} // namespace

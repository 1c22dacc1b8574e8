// Great spiders and their nests on a level loaded from its files. A wall of water splits the grid;
// the spider sits in its only gap, so whatever it blocks is the one way between the two sides. The
// druid and the workers walk for real; presses and hovering come at screen points.

#include "game/buildings/BuildPlace.h"
#include "game/gui/Dialog.h"
#include "game/hud/GUI.h"
#include "game/presentation/Animation.h"

#include "RoadQuestLevelFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace Game;
using roadquest::kDrifts;
using roadquest::kNest;
using roadquest::kOddSpider;
using roadquest::kSpiderNe;
using roadquest::kSpiderSw;
using roadquest::RoadPlaced;

// The spider in the gap; the nest on the near side, where the main building and the druid hut are.
const RoadPlaced kGapSpider{kSpiderNe, 395, 195};
const RoadPlaced kNearNest{kNest, 200, 600};
const RoadPlaced kFarDrift{kDrifts[0], 700, 300};

class SuperSpiderTest : public roadquest::RoadQuestTest
{
protected:
    Level& Open(const std::vector<RoadPlaced>& placed)
    {
        BuildWall();
        Level& opened = OpenRoad(placed);
        EXPECT_NE(Shop(), nullptr);
        return opened;
    }

    // The shop lets spiders back only while it is open; while it is open the map takes no pointer.
    void OpenShop(bool open)
    {
        if (Dialog* shop = Shop())
            shop->isOpen = open;
    }

    Dialog* Shop()
    {
        auto* gui = dynamic_cast<GUI*>(level->panel.Get());
        return gui != nullptr ? dynamic_cast<Dialog*>(gui->shopDialog.Get()) : nullptr;
    }

    // The druid's cast ends at once, as if it had been cast: the order leaves the queue.
    void DriveOff(SuperSpider& spider)
    {
        spider.StartAction();
        GlobalTask* job = JobOf(spider, DruidQueue());
        ASSERT_NE(job, nullptr);
        Task& cast = *FirstWorkStep(*job);
        const Handle<> task = Handle<>::FromIndex(cast.ownHandle);
        cast.onStart.Invoke(task);
        cast.elapsed = cast.duration;
        cast.onProgress.Invoke(task);
        cast.onEnd.Invoke(task);
        DruidQueue().FinishTasksOf(Handle<>::FromIndex(spider.ownHandle));
    }

    static bool Back(const SuperSpider& s) { return s.present || s.appearing; }

    // Steps until the condition holds; the number of steps taken, -1 when it never did.
    template <class F> int32_t StepUntil(F done, int32_t limit = 3000)
    {
        for (int32_t i = 0; i < limit; ++i)
        {
            if (done())
                return i;
            Step();
        }
        return done() ? limit : -1;
    }
};

TEST_F(SuperSpiderTest, ADruidDrivesTheSpiderOffAndTheNestBringsItBackTwoSecondsLater)
{
    Open({kGapSpider, kNearNest, kFarDrift});
    SuperSpider& spider = First<SuperSpider>();
    Goaf& drift = First<Goaf>();
    Step(2);
    ASSERT_TRUE(Blocks(spider));
    // The gap is the one way: beyond the spider nothing is reached.
    EXPECT_FALSE(drift.reachable);
    ASSERT_TRUE(spider.hittable);
    Press(spider);
    GlobalTask* job = JobOf(spider, DruidQueue());
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(std::string(FirstWorkStep(*job)->name.CStr()), "cast");

    // While the druid casts the spider fades as the square root of what is left.
    bool seen = false;
    ASSERT_GE(
        StepUntil(
            [&]
            {
                if (!seen && spider.WorkTimer > 0.2f && spider.WorkTimer < 0.8f)
                {
                    seen = true;
                    EXPECT_FALSE(spider.hittable);
                    EXPECT_EQ(spider.appearFade, spider.WorkTimer);
                    const auto alpha = uint32_t(int32_t(std::sqrt(1.0f - spider.appearFade) * 255.0f) & 255);
                    EXPECT_EQ(Shapes(spider), (std::vector<std::pair<float, uint32_t>>{{48.0f, alpha}}));
                }
                return !spider.present;
            }),
        0);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(Blocks(spider));
    EXPECT_TRUE(drift.reachable);
    EXPECT_GT(spider.returnTimer, 1.9f);
    EXPECT_LE(spider.returnTimer, 2.0f);
    EXPECT_TRUE(Shapes(spider).empty());
    const int32_t sounds = Played("spider_idle");
    OpenShop(true);

    const int32_t away = StepUntil([&] { return spider.appearing; });
    EXPECT_NEAR(float(away) * kStep, 2.0f, 2.0f * kStep);
    EXPECT_TRUE(Blocks(spider));
    EXPECT_FALSE(drift.reachable);
    EXPECT_EQ(Played("spider_idle"), sounds + 1);
    // Fading in as (1 - fade) squared, with the action animation.
    Step(3);
    const float f = spider.appearFade;
    ASSERT_GT(f, 0.5f);
    const auto alpha = uint32_t(int32_t((1.0f - f) * (1.0f - f) * 255.0f) & 255);
    EXPECT_EQ(Shapes(spider), (std::vector<std::pair<float, uint32_t>>{{49.0f, alpha}}));

    // One ping-pong pass of the three action frames later it stands again.
    const int32_t coming = StepUntil([&] { return spider.present; });
    EXPECT_NEAR(float(coming + 3) * kStep, 0.4f, 2.0f * kStep);
    EXPECT_EQ(spider.appearFade, 0.0f);
    Step();
    EXPECT_TRUE(spider.hittable);
    EXPECT_EQ(Shapes(spider), (std::vector<std::pair<float, uint32_t>>{{48.0f, 255u}}));
    // The druid goes home and drops his steps before the level goes.
    Druid& druid = First<Druid>();
    EXPECT_GE(StepUntil([&] { return !druid.busy && !druid.outside; }), 0);
}

TEST_F(SuperSpiderTest, AnOrderBeyondTheSpiderAndAWorkerOnTheWayHomeKeepItAwayUntilHeIsBack)
{
    Open({kGapSpider, kNearNest, kFarDrift});
    SuperSpider& spider = First<SuperSpider>();
    Goaf& drift = First<Goaf>();
    // Long work, so that the worker is still at it when an attempt comes.
    BalanceRow("goaf_0").timeCost = 8.0f;
    Step(2);
    DriveOff(spider);
    Step();
    ASSERT_TRUE(drift.reachable);
    Press(drift);
    ASSERT_EQ(drift.WorkTimer, 0.0f);
    OpenShop(true);

    // The first attempt finds the ordered drift cut off: the cells are free again, 3 s to the next.
    ASSERT_GE(StepUntil([&] { return spider.returnTimer > 2.5f; }), 0);
    EXPECT_FALSE(Back(spider));
    EXPECT_FALSE(Blocks(spider));
    EXPECT_TRUE(drift.reachable);

    // An attempt while the worker works beyond the gap fails on his way home alone.
    ASSERT_GE(StepUntil([&] { return drift.WorkTimer > 0.0f && spider.returnTimer < 0.5f; }), 0);
    ASSERT_GE(StepUntil([&] { return spider.returnTimer > 2.5f; }), 0);
    EXPECT_GT(drift.WorkTimer, 0.0f);
    EXPECT_FALSE(Back(spider));
    EXPECT_FALSE(Blocks(spider));

    // Once he is home the next attempt holds.
    ASSERT_GE(StepUntil([&] { return spider.appearing; }), 0);
    // Every worker is back on the near side.
    for (Worker* worker : All<Worker>())
        EXPECT_LT(worker->x, 395.0f);
    EXPECT_EQ(drift.snow, 0.0f);
    EXPECT_TRUE(Blocks(spider));
}

TEST_F(SuperSpiderTest, NoSpiderComesBackWhileItsNestIsOrderedOrWorkedNorOnceItIsDestroyed)
{
    Open({kGapSpider, kNearNest});
    SuperSpider& spider = First<SuperSpider>();
    SuperSpiderNest& nest = First<SuperSpiderNest>();
    BalanceRow("super spider nest").timeCost = 4.0f;
    // A build place under the nest is free only once the nest is gone.
    BuildPlace& place = AddPlace(0, 210.0f, 610.0f);
    level->CheckBuildPlaceOverlaps();
    ASSERT_FALSE(place.enabled);
    Step(2);
    DriveOff(spider);
    Press(nest);
    ASSERT_NE(QueuedJob(nest), nullptr);
    ASSERT_EQ(nest.WorkTimer, 0.0f);
    OpenShop(true);

    bool faded = false;
    ASSERT_GE(StepUntil(
                  [&]
                  {
                      EXPECT_FALSE(Back(spider));
                      if (!faded && nest.WorkTimer > 0.2f && nest.WorkTimer < 0.8f)
                      {
                          faded = true;
                          EXPECT_EQ(nest.presence, 1.0f - nest.WorkTimer);
                          const auto alpha = uint32_t(int32_t(nest.presence * 255.0f) & 255);
                          EXPECT_EQ(Shapes(nest), (std::vector<std::pair<float, uint32_t>>{{60.0f, alpha}}));
                      }
                      return nest.presence == 0.0f;
                  }),
              0);
    EXPECT_TRUE(faded);
    EXPECT_EQ(nest.WorkTimer, -1.0f);
    EXPECT_EQ(Item(72).counter, 1);
    EXPECT_EQ(nest.goalLink.Get(), nullptr);
    EXPECT_FALSE(Blocks(nest));
    EXPECT_TRUE(place.enabled);
    Step(Frames(8.0f));
    EXPECT_FALSE(Back(spider));
    EXPECT_EQ(Item(72).counter, 1);
}

TEST_F(SuperSpiderTest, EachNestBringsBackOnlyTheSpidersOfItsOrderAndANestWithoutSpidersKeepsLooking)
{
    Open({{kSpiderNe, 395, 195, 1},
          {kSpiderSw, 600, 100, 2},
          {kNest, 200, 600, 1},
          {kNest, 200, 400, 2},
          {kNest, 200, 300, 3}});
    SuperSpider& first = First<SuperSpider>();
    SuperSpider& second = First<SuperSpider>(1);
    SuperSpiderNest& nestOfFirst = First<SuperSpiderNest>();
    SuperSpiderNest& nestOfSecond = First<SuperSpiderNest>(1);
    SuperSpiderNest& empty = First<SuperSpiderNest>(2);
    Step(2);
    ASSERT_EQ(nestOfFirst.list.Count(), 1);
    EXPECT_EQ(nestOfFirst.list.ItemAt(0).Get(), &first);
    ASSERT_EQ(nestOfSecond.list.Count(), 1);
    EXPECT_EQ(nestOfSecond.list.ItemAt(0).Get(), &second);
    EXPECT_EQ(empty.list.Count(), 0);

    // The second nest is destroyed: its spider stays away, the other comes back, but only while the
    // shop is open.
    nestOfSecond.OnStepDone(Handle<>());
    DriveOff(first);
    DriveOff(second);
    Step(Frames(2.5f));
    EXPECT_FALSE(Back(first));
    EXPECT_FALSE(Blocks(first));
    EXPECT_GT(first.returnTimer, 2.0f);
    OpenShop(true);
    Step(Frames(3.0f));
    EXPECT_TRUE(Back(first));
    EXPECT_FALSE(Back(second));
    EXPECT_LT(second.returnTimer, 0.0f);
    EXPECT_EQ(empty.list.Count(), 0);
}

TEST_F(SuperSpiderTest, HoveringPlaysTheActionOnceAtTheEndOfAnIdleCycleAndAgainAfterLeaving)
{
    Open({kGapSpider});
    SuperSpider& spider = First<SuperSpider>();
    Animation* idle = spider.idle.Get();
    Animation* action = spider.action.Get();
    ASSERT_EQ(action->playMode, 3);
    // The idle pace is drawn within 75 % and 100 % of the picture's frame time.
    EXPECT_GE(idle->frameTime, 0.075f);
    EXPECT_LE(idle->frameTime, 0.1f);
    Step(2);
    const FloatPoint on{spider.x + 20.0f, spider.y + 20.0f};
    level->OnMouseHover(on);
    ASSERT_TRUE(spider.hovered);
    // The action waits for the idle cycle to end: its last frame gives way to the action.
    ASSERT_GE(StepUntil(
                  [&]
                  {
                      if (spider.current.Get() == action)
                          return true;
                      EXPECT_EQ(Played("spider_idle"), 0);
                      return false;
                  }),
              0);
    EXPECT_EQ(idle->frame, 0);
    EXPECT_EQ(idle->previousFrame, 3);
    EXPECT_EQ(action->frame, 0);
    EXPECT_EQ(Played("spider_idle"), 1);
    // Staying on it plays nothing more, through several cycles.
    Step(Frames(2.0f));
    level->OnMouseHover(on);
    Step(Frames(1.0f));
    EXPECT_EQ(Played("spider_idle"), 1);
    EXPECT_EQ(spider.current.Get(), idle);

    level->OnMouseHover({900.0f, 700.0f});
    EXPECT_FALSE(spider.hovered);
    EXPECT_FALSE(spider.reacted);
    level->OnMouseHover(on);
    ASSERT_GE(StepUntil([&] { return spider.current.Get() == action; }), 0);
    EXPECT_EQ(Played("spider_idle"), 2);
}

TEST_F(SuperSpiderTest, AStandingSpiderIsNeverTriedAndAnUnknownVariantIsDrawnNowhereYetComesAndGoes)
{
    // A negative first return time: the spider still stands in the gap.
    BalanceRow("spider obstacle").updateTime = -1.0f;
    Open({kGapSpider, {kOddSpider, 600, 100}, kNearNest});
    SuperSpider& spider = First<SuperSpider>();
    SuperSpider& odd = First<SuperSpider>(1);
    ASSERT_EQ(spider.returnTimer, -1.0f);
    // The shop is closed, so any attempt would fail and free the standing spider's cells.
    Step(Frames(1.0f));
    EXPECT_TRUE(spider.present);
    EXPECT_TRUE(Blocks(spider));
    EXPECT_EQ(spider.returnTimer, -1.0f);

    EXPECT_EQ(odd.idle.Get(), nullptr);
    EXPECT_EQ(odd.dust.Get(), nullptr);
    EXPECT_EQ(odd.Info, game->objects.FindRow("spider obstacle"));
    EXPECT_TRUE(Shapes(odd).empty());
    OpenShop(true);
    DriveOff(odd);
    EXPECT_TRUE(Blocks(spider));
    EXPECT_FALSE(Blocks(odd));
    // Back without an action to play: it stands again at once.
    Step(Frames(2.5f));
    EXPECT_TRUE(odd.present);
    EXPECT_FALSE(odd.appearing);
    EXPECT_TRUE(Blocks(odd));
    EXPECT_TRUE(Shapes(odd).empty());
}
} // namespace

namespace
{
TEST_F(SuperSpiderTest, ABusyDruidWhoseHutHasNoDoorFailsTheAttempt)
{
    Open({kGapSpider, kNearNest});
    SuperSpider& spider = First<SuperSpider>();
    // The hut keeps its work point, so the walk map still floods from it, but has no enter point.
    ObjectEditor* doorless = DruidHutEditor::GetOrCreate(PoolString("Objects\\Buildings\\DoorlessHut"));
    doorless->workerPoints.Append({12, 30, 4, false});
    auto* hut = dynamic_cast<DruidHut*>(level->druidHuts.ItemAt(0).Get());
    ObjectEditor* withDoor = hut->editorRecord;
    hut->editorRecord = doorless;
    // The druid stands outside his hut, so his way home is searched.
    Druid& druid = First<Druid>();
    ASSERT_TRUE(druid.busy || druid.outside);
    Step(2);
    DriveOff(spider);
    OpenShop(true);
    Step(Frames(2.5f));
    EXPECT_FALSE(Back(spider));
    EXPECT_FALSE(Blocks(spider));
    EXPECT_GT(spider.returnTimer, 2.0f);
    // With its door back the next attempt holds.
    hut->editorRecord = withDoor;
    Step(Frames(3.0f));
    EXPECT_TRUE(Back(spider));
    // The druid goes home and drops his steps before the level goes.
    EXPECT_GE(StepUntil([&] { return !druid.busy && !druid.outside; }), 0);
}
} // namespace

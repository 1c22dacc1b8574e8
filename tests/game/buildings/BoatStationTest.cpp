/*
 * Tests a boat station: when it may be clicked, how its repair job is built and how the repair
 * crosses its pictures over, and how variants and the snow flag choose pictures. The fixture
 * registers one picture per file in two folders, each with its own width, so Quads can name every
 * drawn box by width and alpha. Put builds a station from editor records that the fixture keeps
 * alive. Quads draws the station and reads the boxes back in draw order.
 */
#include "game/buildings/BoatStation.h"

#include "core/MemoryManager.h"
#include "core/Random.h"
#include "game/hud/GoalItem.h"
#include "game/level/ObjectSelection.h"

#include "LevelObjectTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace Game;

class BoatStationTest : public leveltest::LevelObjectTest
{
public:
    void SetUp() override
    {
        LevelObjectTest::SetUp();
        // Every picture of both folders, told apart by its width.
        int width = 10;
        // Widths run 10 to 18 for sw and 19 to 27 for se, in list order. So 10 is the sw broken
        // station, 17 the sw ready station, 25 the se broken snow and 27 the se snow.
        for (const char* folder : {"sw", "se"})
            for (const char* file : {"broken_station", "boat_0", "boat_1", "fence", "snow_broken_0", "snow_broken_1",
                                     "snow_broken", "ready_station", "snow"})
                AddImage(std::string("data\\images\\objects\\buildings\\boatstation\\") + folder + "\\" + file, 0, 0,
                         float(width++), 8);
        GuiTest::Put("data/particles/build_dust.pyro", prestest::Effect(0.3f));
        // The repair test expects three workers, 4 s of building and 2 wood taken from the 5 set
        // next, which matches these figures.
        Row("boat station", 3, 4.0f, 2, 0, 0);
        SetCounter(Level::WoodCounter, 5);
        AddMainBuilding(false);
    }

    BoatStation& Put(int32_t variant, bool snow = false)
    {
        // The records are held by unique_ptr, so the station's raw pointers to them stay valid
        // while the vectors grow and until the fixture ends. Every station stands at (40, 60).
        kinds.push_back(std::make_unique<ObjectEditor>());
        kinds.back()->variant = variant;
        placements.push_back(std::make_unique<GameObjectEditor>());
        placements.back()->x = 40;
        placements.back()->y = 60;
        placements.back()->snow = snow;
        Handle<BoatStation> station = CreateBoatStation(kinds.back().get());
        // The placement record, with its snow flag, is attached before the station joins the level
        // and before its bounds are computed.
        station->placementRecord = placements.back().get();
        level->AddObject(station);
        station->UpdateBounds();
        return *station.Get();
    }

    std::vector<std::string> Quads(BoatStation& station)
    {
        device.ClearLog();
        station.Draw(*queue);
        std::vector<std::string> out;
        for (const Box& b : Boxes())
            out.push_back(std::to_string(int(b.w)) + "@" + std::to_string(b.colour >> 24));
        return out;
    }

    std::vector<std::unique_ptr<ObjectEditor>> kinds;
    std::vector<std::unique_ptr<GameObjectEditor>> placements;
};

TEST_F(BoatStationTest, ClickableOnlyWhileItsGoalIsOpenAndTheStationBroken)
{
    // Goal 81 lists 10 in its last argument. The station only turns clickable after item 10 gets
    // progress and its tokens land.
    Goal(81, 1, 0, {10});
    Goal(10, 1);
    BoatStation& station = Put(0);
    EXPECT_TRUE(station.blocking);
    EXPECT_EQ(station.footprintState, 0);
    EXPECT_TRUE(station.Selection->big);
    station.Update(0.01f);
    EXPECT_FALSE(station.NormalSelectable);
    Item(10).AddProgressFrom(1, Handle<>());
    LandTokens();
    station.Update(0.01f);
    EXPECT_TRUE(station.NormalSelectable);
    // A half-done repair already ends clickability, even though the goal is still open.
    station.repaired = 0.5f;
    station.Update(0.01f);
    EXPECT_FALSE(station.NormalSelectable);

    // A goal complete at load: never clickable.
    Goal(81, 1);
    Item(81).AddProgressFrom(1, Handle<>());
    LandTokens();
    BoatStation& late = Put(1);
    late.Update(0.01f);
    EXPECT_FALSE(late.NormalSelectable);
}

TEST_F(BoatStationTest, TheRepairCrossFadesAndOpensTheWay)
{
    Goal(81, 2);
    BoatStation& station = Put(2, true);
    // Broken: station and boat opaque, the broken snow over them (nothing is drawn at alpha 0).
    EXPECT_EQ(Quads(station), (std::vector<std::string>{"19@255", "20@255", "25@255"}));

    // Seeding before StartAction and again before RandomStep reproduces the draws the job used for
    // the lingering times.
    gMemoryManager->randomSeed = 7;
    station.StartAction();
    EXPECT_EQ(Amount(Level::WoodCounter), 3);
    GlobalTask& job = QueuedJob(Workers());
    ASSERT_EQ(job.workTasks.Count(), 3);
    // Worker c lingers c + 0.5 r after the work, r the generator's next value.
    gMemoryManager->randomSeed = 7;
    // The top 16 bits divided by 65535 give r in [0, 1]. So worker 1 lingers 1 to 1.5 s and worker
    // 2 lingers 2 to 2.5 s.
    const float r1 = float(RandomStep() >> 16) / 65535.0f;
    const float r2 = float(RandomStep() >> 16) / 65535.0f;
    const float lingers[3] = {0.0f, 1.0f + 0.5f * r1, 2.0f + 0.5f * r2};
    for (int32_t c = 0; c < 3; ++c)
    {
        EXPECT_EQ(Name(StepOf(job, c, 0)), "build");
        EXPECT_EQ(StepOf(job, c, 0).duration, 4.0f);
        EXPECT_EQ(Name(StepOf(job, c, 1)), "idle");
        EXPECT_EQ(StepOf(job, c, 1).duration, lingers[c]) << c;
        // Only the first worker's build carries the progress callback that drives the repair.
        EXPECT_EQ(StepOf(job, c, 0).onProgress.IsSet(), c == 0);
    }
    Task& build = StepOf(job, 0, 0);
    build.onStart.Invoke(Handle<>::FromIndex(build.ownHandle));
    EXPECT_TRUE(station.dust->started);
    EXPECT_FALSE(station.NormalSelectable);
    // Two of the four seconds give repaired 0.5. The broken station and boat then draw at alpha
    // 127, the ready station (26) joins at 127, and the broken snow stays opaque on top.
    Progress(build, 2.0f);
    EXPECT_EQ(station.repaired, 0.5f);
    EXPECT_EQ(station.WorkTimer, 0.5f);
    EXPECT_EQ(Quads(station), (std::vector<std::string>{"19@127", "20@127", "26@127", "25@255"}));
    Finish(build);
    EXPECT_EQ(station.repaired, 1.0f);
    EXPECT_EQ(station.WorkTimer, -1.0f);
    EXPECT_FALSE(station.blocking);
    EXPECT_EQ(station.footprintState, 1);
    EXPECT_FALSE(station.dust->started);
    EXPECT_EQ(Item(81).counter, 1);
    // The snow over the repaired station fades in over 10 s.
    EXPECT_EQ(Quads(station), (std::vector<std::string>{"26@255"}));
    // 500 updates of 0.01 s make 5 s, half of the fade, so the se snow (27) draws last at alpha
    // 127.
    for (int i = 0; i < 500; ++i)
        station.Update(0.01f);
    EXPECT_EQ(Quads(station).back(), "27@127");
}

TEST_F(BoatStationTest, VariantsPastTheTableLookLikeVariantOneAndNoSnowWithoutTheFlag)
{
    // Variant 5 draws the same sw pictures as variant 1 (broken station 10, boat_1 12, fence 13)
    // and takes its dust record from the sw_1 object. Without the snow flag no snow picture is
    // drawn, and once repaired only the ready station (17) is drawn.
    BoatStation& one = Put(1);
    BoatStation& five = Put(5);
    EXPECT_EQ(Quads(one), Quads(five));
    EXPECT_EQ(Quads(one), (std::vector<std::string>{"10@255", "12@255", "13@255"}));
    EXPECT_EQ(five.dust->placementSource, GetGameObjectEditor(PoolString("Objects\\BoatStation_sw_1\\dust")));
    one.repaired = 1.0f;
    EXPECT_EQ(Quads(one), (std::vector<std::string>{"17@255"}));
}
} // namespace

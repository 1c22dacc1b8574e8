// The sample's levels of staged structures played in the whole game on the sample tree: level 22,
// where the level's earthquake brings an avalanche onto the road and workers dig it away in three
// jobs, and level 34, where the mine is dug out in five, a broken house is mended and a wreck taken
// apart. Each is chosen on the chapter map, opened through its briefing and won by presses at
// screen points.
#include "GameRunFixture.h"

#include "game/buildings/Tree.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/LevelCompletedDialog.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/obstacles/Avalanche.h"
#include "game/obstacles/ElderHut.h"
#include "game/obstacles/Mine.h"
#include "game/obstacles/ParsingShips.h"
#include "game/obstacles/RepairableBuilding.h"
#include "game/obstacles/Wagon.h"
#include "game/presentation/Animation.h"
#include "game/units/Worker.h"
#include "tools/sampledata/SampleStructureLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using gamerun::GameRunTest;

constexpr int32_t kWoodGoal = 0;
constexpr int32_t kHouseGoal = 135;
constexpr int32_t kHutGoal = 90;
constexpr int32_t kWagonMendGoal = 92;
constexpr int32_t kWreckGoal = 99;

class StructureLevelsRunTest : public GameRunTest
{
protected:
    // Lines of the run's log that name something the level's data lacks: a picture, an effect, a
    // sound, a balance row, a goal type.
    std::vector<std::string> MissingLines() const
    {
        return testkit::DataFaults(DebugLog(), sampledata::FilesLeftOutOnPurpose());
    }

    // Every stage picture the structure asked for is in the tree.
    static void ExpectStagePictures(const Game::PartialStructure& structure, int32_t count)
    {
        ASSERT_EQ(count, structure.stages.Count());
        for (int32_t i = 0; i < count; ++i)
        {
            const Game::Animation* picture = structure.StageImage(i);
            EXPECT_TRUE(picture != nullptr && picture->resource.Get() != nullptr) << "stage " << i;
        }
    }

    // A press at the structure sends the idle worker; the stage moves on once its work is done and
    // the worker is idle again after it.
    void WorkOneStage(Game::PartialStructure& structure, Game::Worker& worker)
    {
        const int32_t stage = structure.stage;
        ASSERT_TRUE(structure.NormalSelectable);
        ClickCentre(structure);
        Frame();
        EXPECT_TRUE(worker.busy);
        ASSERT_TRUE(RunUntil([&] { return structure.stage == stage + 1; }, 800));
        ASSERT_TRUE(RunUntil([&] { return !worker.busy; }, 800));
    }

    // Every goal met: the level's result dialog opens.
    bool ResultShown(const Game::Level& level)
    {
        return RunUntil([&] { return !All<Game::LevelCompletedDialog>(level).empty(); }, 400);
    }
};

TEST_F(StructureLevelsRunTest, OnLevel22AFirIsChoppedAndTheQuakesAvalancheDugAwayForTheWoodGoal)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kAvalancheLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<Game::Avalanche*> avalanches = All<Game::Avalanche>(*level);
    ASSERT_EQ(1u, avalanches.size());
    Game::Avalanche& avalanche = *avalanches[0];
    ExpectStagePictures(avalanche, 5);
    Game::Worker& worker = *All<Game::Worker>(*level).at(0);
    Game::GoalItem& wood = Goal(kWoodGoal);
    EXPECT_EQ(45, wood.GetTarget());
    const int32_t woodAtStart = level->AvailableAmount(Game::Level::WoodCounter);
    EXPECT_EQ(woodAtStart, wood.GetProgress());
    // The middle of the road the avalanche buries.
    const int roadX = sampledata::kAvalancheX + sampledata::kAvalancheWidth / 2;
    const int roadY = sampledata::kAvalancheY + sampledata::kAvalancheHeight / 2;

    // Before the quake it lies hidden: nothing to press, the road open; a press there sends no one.
    EXPECT_FALSE(avalanche.appeared);
    EXPECT_FALSE(avalanche.NormalSelectable);
    EXPECT_FALSE(Blocked(*level, roadX, roadY));
    PressAt({float(roadX), float(roadY)});
    Frame();
    EXPECT_FALSE(worker.busy);

    // While the slope holds, a fir is chopped: its wood alone does not meet the goal.
    Game::Tree* fir = All<Game::Tree>(*level).at(0);
    ClickCentre(*fir);
    Frame();
    EXPECT_TRUE(worker.busy);

    // The level's earthquake comes at its time and brings the snow down onto the road.
    ASSERT_TRUE(RunUntil([&] { return level->quakeActive; }, 400));
    EXPECT_GE(level->elapsed, float(sampledata::kAvalancheQuakeTime));
    ASSERT_TRUE(RunUntil([&] { return avalanche.appeared; }, 10));
    EXPECT_EQ(1, avalanche.stage);
    EXPECT_TRUE(Blocked(*level, roadX, roadY));
    EXPECT_TRUE(Blocked(*level, roadX - 50, roadY + 20));
    ASSERT_TRUE(RunUntil([&] { return !level->quakeActive && !level->inputRestricted; }, 200));
    EXPECT_EQ(std::string("obstacle 1 info"), avalanche.InfoKey.CStr());
    ASSERT_TRUE(RunUntil([&] { return !worker.busy; }, 800));
    const int32_t chopped = level->AvailableAmount(Game::Level::WoodCounter);
    EXPECT_GT(chopped, woodAtStart);
    EXPECT_FALSE(wood.IsComplete());

    // Three jobs, each of its own row, each paying its wood; the road stays closed and the goal
    // open until the last.
    for (int32_t stage = 1; stage <= 3; ++stage)
    {
        SCOPED_TRACE(stage);
        EXPECT_EQ("obstacle " + std::to_string(stage) + " info", avalanche.InfoKey.CStr());
        WorkOneStage(avalanche, worker);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(stage < 3, Blocked(*level, roadX, roadY));
        EXPECT_TRUE(stage == 3 || !wood.IsComplete());
    }
    EXPECT_EQ(4, avalanche.stage);
    EXPECT_FALSE(avalanche.NormalSelectable);
    EXPECT_FALSE(avalanche.hittable);
    EXPECT_FALSE(Blocked(*level, roadX - 50, roadY + 20));
    const int32_t paid = chopped + 3 * sampledata::kAvalancheWoodProfit;
    ASSERT_TRUE(RunUntil([&] { return level->AvailableAmount(Game::Level::WoodCounter) == paid; }, 200));
    ASSERT_TRUE(RunUntil([&] { return wood.IsComplete(); }, 200));
    ASSERT_TRUE(ResultShown(*level));

    EXPECT_EQ(std::vector<std::string>{}, MissingLines());
    EndTheRun(liveAtStart);
}

TEST_F(StructureLevelsRunTest, OnLevel34WorkersDigTheMineOutMendTheHouseAndTakeTheWreckApart)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kMineLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(1u, All<Game::Mine>(*level).size());
    ASSERT_EQ(1u, All<Game::RepairableBuilding>(*level).size());
    ASSERT_EQ(1u, All<Game::ParsingShips>(*level).size());
    ASSERT_EQ(1u, All<Game::ElderHut>(*level).size());
    ASSERT_EQ(1u, All<Game::Wagon>(*level).size());
    Game::Mine& mine = *All<Game::Mine>(*level)[0];
    Game::RepairableBuilding& house = *All<Game::RepairableBuilding>(*level)[0];
    Game::ParsingShips& ship = *All<Game::ParsingShips>(*level)[0];
    Game::ElderHut& hut = *All<Game::ElderHut>(*level)[0];
    Game::Wagon& wagon = *All<Game::Wagon>(*level)[0];
    ExpectStagePictures(mine, 6);
    ExpectStagePictures(house, 2);
    ExpectStagePictures(ship, 3);
    ExpectStagePictures(hut, 3);
    ExpectStagePictures(wagon, 4);
    for (Game::PartialStructure* structure :
         std::vector<Game::PartialStructure*>{&mine, &house, &ship, &hut, &wagon})
    {
        EXPECT_NE(nullptr, structure->Info) << structure->InfoKey.CStr();
        EXPECT_GT(structure->width, 0.0f) << structure->InfoKey.CStr();
    }
    // The hut and the wagon wait for talks the elder and the trader give on other levels only: they
    // stay shut, and the level asks for neither.
    EXPECT_FALSE(hut.NormalSelectable);
    EXPECT_FALSE(wagon.NormalSelectable);
    EXPECT_EQ(0, Goal(kHutGoal).GetTarget());
    EXPECT_EQ(0, Goal(kWagonMendGoal).GetTarget());
    // The wreck closes the shore until it is taken apart.
    EXPECT_TRUE(Blocked(*level, int(ship.x + ship.width / 2), int(ship.y + ship.height / 2)));

    // Five digs, each counting one for the mine goal and paying its stone.
    Game::Worker& worker = *All<Game::Worker>(*level).at(0);
    Game::GoalItem& ore = Goal(Game::Mine::kGoalType);
    EXPECT_EQ(Game::Mine::kStages, ore.GetTarget());
    const int32_t stone = level->AvailableAmount(Game::Level::StoneCounter);
    for (int32_t stage = 0; stage < Game::Mine::kStages; ++stage)
    {
        SCOPED_TRACE(stage);
        WorkOneStage(mine, worker);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(RunUntil([&] { return ore.GetProgress() == stage + 1; }, 200));
    }
    EXPECT_TRUE(ore.IsComplete());
    EXPECT_FALSE(mine.NormalSelectable);
    EXPECT_FALSE(mine.glowOnHover);
    ASSERT_TRUE(RunUntil(
        [&] { return level->AvailableAmount(Game::Level::StoneCounter) == stone + Game::Mine::kStages * 4; },
        200));
    // The dug-out mine shows its empty pit, and a press there sends no one.
    EXPECT_EQ(Game::Mine::kStages, mine.stage);
    ClickCentre(mine);
    Frame();
    EXPECT_FALSE(worker.busy);

    // The broken house: one job mends it, costs its wood and stone and counts for the houses goal.
    Game::GoalItem& houses = Goal(kHouseGoal);
    EXPECT_EQ(0, houses.GetProgress());
    const int32_t wood = level->AvailableAmount(Game::Level::WoodCounter);
    WorkOneStage(house, worker);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(wood - 10, level->AvailableAmount(Game::Level::WoodCounter));
    ASSERT_TRUE(RunUntil([&] { return houses.GetProgress() == 1; }, 200));
    EXPECT_FALSE(house.NormalSelectable);

    // The wreck's first job takes its mast: the next row and text take over, the shore stays closed.
    const int shipX = int(ship.x + ship.width / 2), shipY = int(ship.y + ship.height / 2);
    WorkOneStage(ship, worker);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(std::string("ParsingShip_1_2 info"), ship.InfoKey.CStr());
    EXPECT_TRUE(ship.NormalSelectable);
    EXPECT_TRUE(Blocked(*level, shipX, shipY));
    // Two more take it apart: the shore opens and the wreck goal, the last, is met.
    for (int32_t stage = 1; stage < 3; ++stage)
    {
        SCOPED_TRACE(stage);
        WorkOneStage(ship, worker);
        if (HasFatalFailure())
            return;
    }
    EXPECT_FALSE(ship.NormalSelectable);
    EXPECT_FALSE(Blocked(*level, shipX, shipY));
    ASSERT_TRUE(RunUntil([&] { return Goal(kWreckGoal).IsComplete(); }, 200));
    ASSERT_TRUE(ResultShown(*level));

    EXPECT_EQ(std::vector<std::string>{}, MissingLines());
    EndTheRun(liveAtStart);
}
} // namespace

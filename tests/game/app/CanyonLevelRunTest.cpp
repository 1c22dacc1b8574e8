// The sample's canyon level played in the whole game on the sample tree: chosen on the chapter map,
// opened through its briefing, it shakes while the burning gate's blocks rise out of the ground and
// takes no presses until they stand; then the blocks are cleared in their three jobs each by presses
// at screen points and the village's worker, and the broken house mended behind them wins the level.
#include "GameRunFixture.h"

#include "game/app/ObjectsInfo.h"
#include "game/buildings/Bush.h"
#include "game/buildings/Tree.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalType.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/LevelCompletedDialog.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectSelection.h"
#include "game/obstacles/Canine.h"
#include "game/obstacles/RepairableBuilding.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/Geyser.h"
#include "game/units/Worker.h"
#include "testkit/DrawnPicture.h"
#include "tools/sampledata/SampleCanyonLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
using gamerun::GameRunTest;

class CanyonLevelRunTest : public GameRunTest
{
protected:
    static Game::ParticlesObject& Flame(const Game::Canine& block, int k)
    {
        return *dynamic_cast<Game::ParticlesObject*>(block.flames[k - 1].Get());
    }

    // Whether the block's balance row is the sheet's row of the key.
    static bool HasRow(const Game::Canine& block, const char* key)
    {
        return block.Info != nullptr && block.Info == gGame->objects.FindRow(key);
    }

    Game::Worker& TheWorker(Game::Level& level) { return *All<Game::Worker>(level)[0]; }

    // A press on the block, then frames until its job is done and the worker is home.
    bool OneJob(Game::Level& level, Game::Canine& block, float& progressSeen)
    {
        const int32_t stage = block.stage;
        const bool firstJob = block.firstJob;
        ClickCentre(block);
        Frame();
        if (!TheWorker(level).busy)
            return false;
        progressSeen = 0.0f;
        const bool done = RunUntil(
            [&]
            {
                progressSeen = std::max(progressSeen, block.stageProgress);
                return block.firstJob != firstJob || block.stage != stage;
            },
            600);
        return done && RunUntil([&] { return !TheWorker(level).busy; }, 600);
    }
};

TEST_F(CanyonLevelRunTest, TheGateRisesInAQuakeWorkersTakeItDownForItsStoneAndTheMendedHouseWinsTheLevel)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kCanyonLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<Game::Canine*> blocks = All<Game::Canine>(*level);
    ASSERT_EQ(4u, blocks.size());
    Game::Canine* topLeft = nullptr;
    for (Game::Canine* block : blocks)
    {
        // Each found its pictures, its fire row and the level's goal; none stands yet.
        EXPECT_GT(block->width, 0.0f);
        EXPECT_EQ(float(sampledata::kGateBlock), block->height);
        EXPECT_NE(nullptr, block->fissureDecal.Get());
        EXPECT_NE(nullptr, block->Info);
        EXPECT_NE(nullptr, block->goalLink.Get());
        EXPECT_FALSE(block->opened);
        EXPECT_FALSE(block->NormalSelectable);
        if (block->variant == 0)
            topLeft = block;
    }
    ASSERT_NE(nullptr, topLeft);
    Game::Canine& block = *topLeft;
    EXPECT_TRUE(HasRow(block, Game::Canine::kFireRows[0]));
    // The geysers steam beside the road; those of variants 0 and 21 stand on a shadow on the ground.
    ASSERT_EQ(3u, All<Game::Geyser>(*level).size());
    for (Game::Geyser* geyser : All<Game::Geyser>(*level))
    {
        EXPECT_GT(geyser->height, 0.0f);
        const int32_t variant = geyser->editorRecord->variant;
        const bool shaded = variant == 0 || variant == 21;
        EXPECT_EQ(shaded, geyser->shadow.Get() != nullptr) << variant;
        if (shaded && geyser->shadow.Get() != nullptr)
        {
            EXPECT_GE(level->objects.IndexOf(geyser->shadow), 0) << variant;
            EXPECT_GT(geyser->shadow->width, 0.0f) << variant;
        }
    }
    const int cellX = sampledata::kCanyonGateX + 30, cellY = sampledata::kCanyonGateY + 30;
    EXPECT_TRUE(Blocked(*level, cellX, cellY));
    const int32_t stoneGoalAtStart = Goal(Game::GoalStone).GetProgress();
    const int32_t stoneAtStart = level->AvailableAmount(Game::Level::StoneCounter);
    EXPECT_EQ(60, Goal(Game::GoalStone).GetTarget());
    EXPECT_EQ(1, Goal(Game::Canine::kGoalType).GetTarget());

    // The level shakes, the cracks open and the blocks rise; a press meanwhile sends nobody.
    ASSERT_TRUE(
        RunUntil([&] { return level->quakeActive && level->inputRestricted && block.drop > 0.0f; }, 40));
    const float dropAtQuake = block.drop;
    ASSERT_TRUE(RunUntil([&] { return block.fade >= 1.0f && block.drop < dropAtQuake; }, 40));
    EXPECT_TRUE(level->inputRestricted);
    EXPECT_FALSE(block.opened);
    EXPECT_FLOAT_EQ(0.05f, Flame(block, 1).alphaFactor);
    // A berry bush takes presses on any other level.
    ASSERT_FALSE(All<Game::Bush>(*level).empty());
    Game::Bush& bush = *All<Game::Bush>(*level)[0];
    EXPECT_TRUE(bush.NormalSelectable);
    ClickCentre(bush);
    Frame();
    EXPECT_FALSE(TheWorker(*level).busy);

    // Standing, every block burns and takes presses; the level does again.
    ASSERT_TRUE(RunUntil(
        [&]
        {
            for (Game::Canine* b : blocks)
                if (!b->opened)
                    return false;
            return true;
        },
        60));
    EXPECT_FALSE(level->inputRestricted);
    EXPECT_EQ(0.0f, block.drop);
    EXPECT_TRUE(block.NormalSelectable);
    // Each is worked from beside or below it, where its middle stays in sight of its worker.
    ExpectWorkPointsAtTheirPictures();
    for (int k = 1; k <= Game::Canine::kFlames; ++k)
    {
        EXPECT_TRUE(Flame(block, k).started) << k;
        EXPECT_EQ(1.0f, Flame(block, k).alphaFactor) << k;
        EXPECT_EQ("data\\particles\\fire_gate.pyro", std::string(Flame(block, k).fileName.ToLower().CStr()));
    }
    // The crack stays on the ground under everything else.
    auto* decal = dynamic_cast<Game::AnimationObject*>(block.fissureDecal.Get());
    ASSERT_NE(nullptr, decal);
    EXPECT_GE(level->objects.IndexOf(block.fissureDecal), 0);
    EXPECT_EQ(-1, decal->layer);

    // First job: water on the fire. Three flames go out, the block keeps its picture and takes the
    // next row; it still blocks its cells.
    float progress = 0.0f;
    ASSERT_TRUE(OneJob(*level, block, progress));
    EXPECT_FALSE(block.firstJob);
    EXPECT_EQ(0, block.stage);
    for (int k = 1; k <= Game::Canine::kFlames; ++k)
        EXPECT_EQ(k <= 4, bool(Flame(block, k).started)) << k;
    EXPECT_TRUE(HasRow(block, Game::Canine::kFirstRows[0]));
    EXPECT_TRUE(block.NormalSelectable);
    EXPECT_TRUE(Blocked(*level, cellX, cellY));

    // Second job: the second picture fades in as it runs and stands at its end; stone is paid.
    const int32_t stone = level->AvailableAmount(Game::Level::StoneCounter);
    ASSERT_TRUE(OneJob(*level, block, progress));
    EXPECT_GT(progress, 0.0f);
    EXPECT_EQ(1, block.stage);
    ASSERT_NE(nullptr, block.StageImage(1));
    EXPECT_NE(nullptr, block.StageImage(1)->resource.Get());
    EXPECT_TRUE(HasRow(block, Game::Canine::kSecondRows[0]));
    EXPECT_GT(level->AvailableAmount(Game::Level::StoneCounter), stone);
    EXPECT_TRUE(block.NormalSelectable);
    EXPECT_TRUE(Blocked(*level, cellX, cellY));

    // Third job: the third picture, the block takes no more presses and its cells are free; the
    // stone it paid counts toward the level's stone goal.
    const int32_t stoneBefore = level->AvailableAmount(Game::Level::StoneCounter);
    ASSERT_TRUE(OneJob(*level, block, progress));
    EXPECT_EQ(2, block.stage);
    ASSERT_NE(nullptr, block.StageImage(2));
    EXPECT_NE(nullptr, block.StageImage(2)->resource.Get());
    EXPECT_FALSE(block.NormalSelectable);
    EXPECT_EQ(1, block.footprintState);
    EXPECT_FALSE(Blocked(*level, cellX, cellY));
    EXPECT_GT(level->AvailableAmount(Game::Level::StoneCounter), stoneBefore);
    const int32_t gained = level->AvailableAmount(Game::Level::StoneCounter) - stoneAtStart;
    EXPECT_TRUE(
        RunUntil([&] { return Goal(Game::GoalStone).GetProgress() - stoneGoalAtStart == gained; }, 20));
    // The other blocks still stand in their fire.
    for (Game::Canine* other : blocks)
        EXPECT_TRUE(other == &block || (other->NormalSelectable && other->firstJob));

    // The other three taken down the same way: with the stone they pay the stone goal is met.
    for (Game::Canine* other : blocks)
        while (other->NormalSelectable)
            ASSERT_TRUE(OneJob(*level, *other, progress)) << other->variant << " " << other->stage;
    for (Game::Canine* other : blocks)
        EXPECT_EQ(2, other->stage) << other->variant;
    EXPECT_TRUE(Goal(Game::GoalStone).IsReached());
    EXPECT_FALSE(Goal(Game::Canine::kGoalType).IsReached());

    // The broken house behind the gate, mended by the worker, is the last goal: the level is won.
    ASSERT_EQ(1u, All<Game::RepairableBuilding>(*level).size());
    Game::RepairableBuilding& house = *All<Game::RepairableBuilding>(*level)[0];
    EXPECT_TRUE(house.reachable);
    for (int job = 0; job < 4 && house.NormalSelectable; ++job)
    {
        ClickCentre(house);
        Frame();
        ASSERT_TRUE(TheWorker(*level).busy);
        ASSERT_TRUE(RunUntil([&] { return !TheWorker(*level).busy; }, 600));
    }
    EXPECT_EQ(1, Goal(Game::Canine::kGoalType).GetProgress());
    ASSERT_TRUE(RunUntil([&] { return !All<Game::LevelCompletedDialog>(*level).empty(); }, 400));
    EndTheRun(liveAtStart);
}
} // namespace

namespace
{
// The ring under a hovered object lies on the object's picture, the gate's blocks among them.
TEST_F(CanyonLevelRunTest, TheHoverRingIsDrawnUnderThePictureThePointerRestsOn)
{
    Game::Level* level = OpenFromTheMap(sampledata::kCanyonLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_TRUE(RunUntil([&] { return !level->inputRestricted; }, 1500));
    EXPECT_GE(ExpectRingsOnTheirPictures(*level), 4);
}

// A felled fir leaves nothing drawn where it stood that was not drawn there before: the burst of the
// wood taken fades with its puffs.
TEST_F(CanyonLevelRunTest, AFelledFirLeavesNoMarkWhereItStood)
{
    Game::Level* level = OpenFromTheMap(sampledata::kCanyonLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_TRUE(RunUntil([&] { return !level->inputRestricted; }, 1500));
    // The fir lowest on the screen, well clear of the bar along its top.
    Game::Tree* fir = nullptr;
    for (Game::Tree* tree : All<Game::Tree>(*level))
        if (fir == nullptr || tree->y > fir->y)
            fir = tree;
    ASSERT_NE(nullptr, fir);
    const FloatRect stood{fir->x, fir->y, fir->width, fir->height};
    recorder.armed = true;
    const std::vector<int32_t> before = testkit::ObjectsDrawnIn(*level, stood, recorder);
    recorder.armed = false;
    Order(*level, TheWorker(*level), *fir, [&] { return !fir->present; });
    ASSERT_TRUE(RunUntil([&] { return !TheWorker(*level).busy; }, 600));
    // Long past the puffs' life.
    for (int i = 0; i < 40; ++i)
        Frame();
    recorder.armed = true;
    const std::vector<int32_t> after = testkit::ObjectsDrawnIn(*level, stood, recorder);
    recorder.armed = false;
    for (int32_t slot : after)
        EXPECT_NE(std::find(before.begin(), before.end(), slot), before.end())
            << typeid(*Handle<Game::GameObject>::FromIndex(slot).Get()).name();
}
} // namespace

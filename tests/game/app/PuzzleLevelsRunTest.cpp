// The sample's set-piece levels played in the whole game on the sample tree: level 19, whose altar
// the druid wakes and is frozen at while ice grows around him; level 36, a snow level whose stone
// gate the druid studies and the worker opens with the stone found in a chest; level 42, whose wall
// of sliding stones the workers push aside once the magic stone is home, uncovering bonus chests.
// Each is chosen on the chapter map, opened through its briefing and won by presses at screen
// points: its set piece, then its berry bushes while food is short.
#include "GameRunFixture.h"

#include "game/ambience/AdditionObves.h"
#include "game/ambience/WeatherEffectManager.h"
#include "game/ambience/WeatherEffects.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalsPanel.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/Task.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/Altar.h"
#include "game/quests/Gate2.h"
#include "game/quests/Godsend.h"
#include "game/quests/List_in_Altar.h"
#include "game/quests/SliderObject.h"
#include "game/quests/TreasureBonusChest.h"
#include "game/quests/TreasureChest.h"
#include "game/quests/Treasures.h"
#include "game/units/Druid.h"
#include "game/units/Worker.h"
#include "tools/sampledata/SamplePuzzleLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using gamerun::GameRunTest;

constexpr int32_t kAltarGoal = 126;
constexpr int32_t kStudyGateGoal = 113;
constexpr int32_t kFindStoneGoal = 114;
constexpr int32_t kInsertStoneGoal = 115;

class PuzzleLevelsRunTest : public GameRunTest
{
protected:
    // The second chapter won with three stars in every level: its bonus level, level 42, is open
    // on the map, as the chapter's last win leaves it.
    void BeforeTheMap(std::map<int32_t, int32_t>& ratings) override { ratings[sampledata::kSlidingStonesLevel] = 0; }

    static std::string StepName(const Game::ActiveObject& unit)
    {
        auto* step = dynamic_cast<Game::Task*>(unit.currentTask.Get());
        return step != nullptr ? std::string(step->name.CStr()) : std::string();
    }

    static bool Idle(Game::Level& level)
    {
        for (Game::Worker* worker : All<Game::Worker>(level))
            if (worker->busy)
                return false;
        return true;
    }
};

TEST_F(PuzzleLevelsRunTest, OnLevel19TheDruidWakesTheAltarAndIceGrowsAroundHimWhereHeStaysFrozen)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kAltarLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(1u, All<Game::Altar>(*level).size());
    ASSERT_EQ(1u, All<Game::Druid>(*level).size());
    Game::Altar& altar = *All<Game::Altar>(*level)[0];
    Game::Druid& druid = *All<Game::Druid>(*level)[0];
    // The freeze altar found its pictures, row, effects, ice and pieces; nothing of the ice shows yet.
    EXPECT_EQ(1, altar.variant);
    EXPECT_GT(altar.width, 0.0f);
    EXPECT_NE(nullptr, altar.Info);
    ASSERT_NE(nullptr, altar.baseImage->resource.Get());
    ASSERT_NE(nullptr, altar.firstEffect.Get());
    ASSERT_NE(nullptr, altar.secondEffect.Get());
    ASSERT_EQ(5, altar.iceImages.Count());
    for (int32_t k = 0; k < 5; ++k)
    {
        auto* ice = dynamic_cast<Game::Animation*>(altar.iceImages.ItemAt(k).Get());
        ASSERT_NE(nullptr, ice);
        EXPECT_NE(nullptr, ice->resource.Get()) << k;
        EXPECT_GT(altar.iceLives.ItemAt(k), 0.0f) << k;
    }
    ASSERT_EQ(3, altar.iceShards.Count());
    EXPECT_FALSE(altar.freezeActive);
    EXPECT_EQ(1, Goal(kAltarGoal).GetTarget());
    EXPECT_EQ(0, Goal(kAltarGoal).GetProgress());
    EXPECT_TRUE(altar.NormalSelectable);

    // A press on the altar sends the druid; his cast raises the altar's progress.
    ClickCentre(altar);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return altar.activation > 0.0f; }, 600));
    EXPECT_FALSE(altar.NormalSelectable);
    EXPECT_EQ("cast", StepName(druid));
    // Done: the goal, the start effect and the freeze around the druid.
    ASSERT_TRUE(RunUntil([&] { return altar.activation == 1.0f; }, 200));
    EXPECT_EQ(1, Goal(kAltarGoal).GetProgress());
    EXPECT_TRUE(altar.freezeActive);
    EXPECT_TRUE(altar.firstEffect->started);
    EXPECT_EQ(druid.x, altar.freezeCentre.x);
    EXPECT_EQ(druid.y, altar.freezeCentre.y);
    EXPECT_EQ(-1.0f, altar.WorkTimer);

    // The ice grows one shard after another until all stand full, and the end effect starts; the
    // pieces about the altar have grown to their size.
    ASSERT_TRUE(RunUntil(
        [&]
        {
            for (int32_t k = 0; k < 5; ++k)
                if (altar.iceGrowth.ItemAt(k) < altar.iceLives.ItemAt(k))
                    return false;
            return true;
        },
        200));
    Frame();
    EXPECT_TRUE(altar.secondEffect->started);
    for (int32_t i = 0; i < altar.iceShards.Count(); ++i)
    {
        auto* piece = dynamic_cast<Game::List_in_Altar*>(altar.iceShards.ItemAt(i).Get());
        ASSERT_NE(nullptr, piece);
        EXPECT_TRUE(RunUntil([&] { return piece->fill >= 1.0f; }, 100)) << i;
    }
    // The druid stays frozen where he cast; the altar is never offered again.
    const float stayX = druid.x, stayY = druid.y;
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ("freeze_Stop", StepName(druid));
    EXPECT_EQ(stayX, druid.x);
    EXPECT_EQ(stayY, druid.y);
    EXPECT_FALSE(altar.NormalSelectable);

    WinOnTheBushesFood(*level);
    ASSERT_FALSE(HasFatalFailure());
    EndTheRun(liveAtStart);
}

// Drawn with OpenGL: the small pieces the cast leaves about the altar show as ice, not as turned-over
// copies of the altar's stone with its name.
TEST_F(PuzzleLevelsRunTest, OnLevel19ThePiecesAboutTheCastAltarAreDrawnAsIce)
{
    if (!DrawOnOpenGl())
        GTEST_SKIP() << "no OpenGL under the offscreen driver";
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kAltarLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<uint32_t> argb;
    if (!ReadFrame(argb))
    {
        EndTheRun(liveAtStart);
        GTEST_SKIP() << "no OpenGL under the offscreen driver";
    }
    Game::Altar& altar = *All<Game::Altar>(*level)[0];
    ClickCentre(altar);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return altar.freezeActive; }, 800));
    std::vector<Game::List_in_Altar*> pieces;
    for (int32_t i = 0; i < altar.iceShards.Count(); ++i)
        pieces.push_back(dynamic_cast<Game::List_in_Altar*>(altar.iceShards.ItemAt(i).Get()));
    ASSERT_EQ(3u, pieces.size());
    ASSERT_TRUE(RunUntil(
        [&] { return pieces[0]->fill >= 1.0f && pieces[1]->fill >= 1.0f && pieces[2]->fill >= 1.0f; }, 200));
    ASSERT_TRUE(ReadFrame(argb));
    for (const Game::List_in_Altar* piece : pieces)
    {
        // Turned over about its point, a piece's picture shows left of it and below it: the crystal
        // lowest, the name it carries above it, its dark letters reaching down to 60 px below the
        // point as the piece sways. Only the crystal is looked at, with a margin for the sway.
        const int cx = int(piece->position.x) - 22, cy = int(piece->position.y) + 75;
        int icy = 0, dark = 0;
        for (int y = cy - 8; y <= cy + 15; ++y)
            for (int x = cx - 15; x <= cx + 15; ++x)
            {
                const uint32_t c = argb[size_t(y) * 1024 + size_t(x)];
                const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
                icy += b > 200 && b > r + 30 ? 1 : 0;
                dark += std::max({r, g, b}) < 60 ? 1 : 0;
            }
        EXPECT_GT(icy, 100) << piece->position.x << ", " << piece->position.y;
        EXPECT_EQ(0, dark) << piece->position.x << ", " << piece->position.y;
    }
    LeaveForTheMap(*level);
    EndTheRun(liveAtStart);
}

TEST_F(PuzzleLevelsRunTest, OnLevel36InTheSnowTheStudiedGateTakesTheFoundStoneAndOpensTheRoad)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kStoneGateLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    // It snows from the start, as on the other snow levels.
    auto* weather = dynamic_cast<Game::WeatherEffectManager*>(level->weatherEffects.Get());
    ASSERT_NE(nullptr, weather);
    auto* snow = dynamic_cast<Game::SnowFall*>(weather->current.Get());
    ASSERT_NE(nullptr, snow);
    EXPECT_GT(snow->particles.Count(), 100);

    ASSERT_EQ(1u, All<Game::Gate2>(*level).size());
    ASSERT_EQ(1u, All<Game::TreasureChest>(*level).size());
    Game::Gate2& gate = *All<Game::Gate2>(*level)[0];
    Game::TreasureChest& chest = *All<Game::TreasureChest>(*level)[0];
    // Closed: the closed wall over the unseen stones, the road under it blocked.
    EXPECT_EQ(0, gate.stage);
    EXPECT_NE(nullptr, gate.Info);
    ASSERT_NE(nullptr, gate.closedImage->resource.Get());
    ASSERT_NE(nullptr, gate.gateAnimation->resource.Get());
    EXPECT_GT(gate.gateAnimation->resource->FrameCount(), 1);
    EXPECT_EQ(0.0f, gate.insertProgress);
    const float roadX = sampledata::kStoneGateX + sampledata::kStoneGateWidth / 2.0f,
                roadY = sampledata::kStoneGateY + sampledata::kStoneGateHeight / 2.0f;
    EXPECT_TRUE(Blocked(*level, roadX, roadY));
    for (int32_t type : {kStudyGateGoal, kFindStoneGoal, kInsertStoneGoal})
        EXPECT_EQ(1, Goal(type).GetTarget()) << type;
    EXPECT_TRUE(gate.NormalSelectable);

    // The druid studies the gate; it waits for its stone.
    ClickCentre(gate);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return gate.stage == 1; }, 600));
    EXPECT_EQ(1, Goal(kStudyGateGoal).GetProgress());
    EXPECT_EQ(0.0f, gate.insertProgress);
    EXPECT_FALSE(gate.druidJob);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_FALSE(gate.NormalSelectable);

    // The worker opens the chest; a press on the gate stone it spilled finds the stone.
    ClickCentre(chest);
    Frame();
    Game::TreasureStone1Gate* stone = LandedToken<Game::TreasureStone1Gate>(*level);
    ASSERT_NE(nullptr, stone);
    ClickCentre(*stone);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return Goal(kFindStoneGoal).IsComplete(); }, 400));
    ASSERT_TRUE(RunUntil([&] { return gate.NormalSelectable && Idle(*level); }, 600));

    // The worker sets the stone: the stones fade in, the gate opens, and the road is free once
    // its opening has played to the end.
    ClickCentre(gate);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return gate.stage == 2; }, 600));
    EXPECT_EQ(1.0f, gate.insertProgress);
    EXPECT_EQ(1, Goal(kInsertStoneGoal).GetProgress());
    EXPECT_FALSE(gate.NormalSelectable);
    EXPECT_TRUE(Blocked(*level, roadX, roadY));
    ASSERT_TRUE(RunUntil([&] { return gate.stage == 3; }, 200));
    EXPECT_EQ(gate.gateAnimation->resource->FrameCount() - 1, gate.gateAnimation->frame);
    EXPECT_EQ(1, gate.footprintState);
    EXPECT_FALSE(Blocked(*level, roadX, roadY));

    WinOnTheBushesFood(*level);
    ASSERT_FALSE(HasFatalFailure());
    EndTheRun(liveAtStart);
}

TEST_F(PuzzleLevelsRunTest, OnLevel42TheFoundMagicStoneLetsThreeWallStonesBePushedAsideOverTheirBonusChests)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kSlidingStonesLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<Game::SliderObject*> stones = All<Game::SliderObject>(*level);
    ASSERT_EQ(5u, stones.size());
    ASSERT_EQ(1u, All<Game::Godsend>(*level).size());
    Game::Godsend& magic = *All<Game::Godsend>(*level)[0];
    EXPECT_EQ(5u, All<Game::TreasureBonusChest>(*level).size());
    // Each stone found its picture, row, magic mark and chest; none reacts yet; each blocks its place.
    for (int32_t v = 0; v < 5; ++v)
    {
        Game::SliderObject& stone = *stones[size_t(v)];
        EXPECT_EQ(v, stone.variant);
        EXPECT_NE(nullptr, stone.Info);
        EXPECT_EQ(float(sampledata::kStoneHeight), stone.height) << v;
        ASSERT_NE(nullptr, stone.key.Get());
        EXPECT_NE(nullptr, stone.key->image->resource.Get());
        EXPECT_EQ(0.0f, stone.key->alpha);
        ASSERT_NE(nullptr, stone.chest.Get());
        EXPECT_FALSE(stone.chest->NormalSelectable);
        EXPECT_FALSE(stone.NormalSelectable) << v;
        EXPECT_TRUE(Blocked(*level, stone.x + stone.width / 2.0f, stone.y + stone.height / 2.0f)) << v;
    }
    EXPECT_EQ(1, Goal(kFindStoneGoal).GetTarget());
    EXPECT_EQ(3, Goal(kInsertStoneGoal).GetTarget());

    // The worker brings the magic stone home: the wall's stones can be ordered.
    ClickCentre(magic);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return Goal(kFindStoneGoal).IsComplete(); }, 600));
    Frame();
    for (Game::SliderObject* stone : stones)
        EXPECT_TRUE(stone->NormalSelectable);

    // The solution: the middle stone and the two beside it. With three ordered the others rest.
    const size_t pushed[] = {2, 1, 3};
    for (size_t i : pushed)
    {
        ClickCentre(*stones[i]);
        Frame();
    }
    EXPECT_EQ(3, Game::SliderObject::orderedStones);
    Frame();
    EXPECT_FALSE(stones[0]->NormalSelectable);
    EXPECT_FALSE(stones[4]->NormalSelectable);

    // Each pushed stone shows its magic mark, slides up a whole height and frees its place; its
    // chest is offered. The goal counts the three.
    ASSERT_TRUE(RunUntil(
        [&]
        {
            for (size_t i : pushed)
                if (stones[i]->footprintState != 1)
                    return false;
            return true;
        },
        1500));
    EXPECT_EQ(3, Goal(kInsertStoneGoal).GetProgress());
    for (size_t i : pushed)
    {
        Game::SliderObject& stone = *stones[i];
        EXPECT_EQ(1.0f, stone.key->alpha) << i;
        EXPECT_EQ(float(sampledata::kStoneHeight), stone.offsetY) << i;
        EXPECT_FALSE(stone.sliding);
        EXPECT_FALSE(Blocked(*level, stone.x + stone.width / 2.0f, stone.y + stone.height / 2.0f)) << i;
        EXPECT_TRUE(stone.chest->NormalSelectable) << i;
    }
    for (size_t i : {size_t(0), size_t(4)})
    {
        EXPECT_EQ(0.0f, stones[i]->offsetY);
        EXPECT_TRUE(
            Blocked(*level, stones[i]->x + stones[i]->width / 2.0f, stones[i]->y + stones[i]->height / 2.0f));
        EXPECT_FALSE(stones[i]->chest->NormalSelectable);
    }

    // The first chest opened spills food; a press on a food token fills the food counter.
    ASSERT_TRUE(RunUntil([&] { return Idle(*level); }, 600));
    ClickCentre(*stones[2]->chest.Get());
    Frame();
    Game::TreasureFood* food = LandedToken<Game::TreasureFood>(*level);
    ASSERT_NE(nullptr, food);
    EXPECT_GE(All<Game::TreasureFood>(*level).size(), 5u);
    const int32_t before = level->AvailableAmount(Game::Level::FoodCounter);
    const int32_t amount = food->amount;
    ClickCentre(*food);
    Frame();
    EXPECT_GE(level->AvailableAmount(Game::Level::FoodCounter), before + amount);

    WinOnTheBushesFood(*level);
    ASSERT_FALSE(HasFatalFailure());
    EndTheRun(liveAtStart);
}
} // namespace

// The goal-bound quest objects played the way a player reaches them: on the mushroom glade (level
// 30, opened from its chapter-map point) the druid's cast at the forest restorator brings the felled
// fir back, a worker's work at the crystal sends it flying, the red-bearded man's talk opens the
// sprouts' goal and a worker's watering grows the sprout, which wins the level; on level 2 the
// fishing-bonus platform and the layer of the level's own picture are drawn where their records put
// them, and a worker empties the platform's full net for food.
#include "GameRunFixture.h"

#include "engine/render/Graphics.h"
#include "game/ambience/DecorationObject.h"
#include "game/ambience/Ring.h"
#include "game/buildings/Tree.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/LevelCompletedDialog.h"
#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialManager.h"
#include "game/hud/ValueObject.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/Almaz.h"
#include "game/quests/FishingBonus.h"
#include "game/quests/ForestRestorator.h"
#include "game/quests/Leaf.h"
#include "game/types/Editor.h"
#include "game/units/StaticNPC.h"
#include "host/RecordingDevice.h"
#include "tools/sampledata/SampleLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
using gamerun::GameRunTest;

class SampleLevelQuestRunTest : public GameRunTest
{
protected:
    static Game::GoalItem* Goal(int32_t type)
    {
        Game::GoalsPanel* panel = Game::CurrentGoalsPanel();
        return panel != nullptr ? dynamic_cast<Game::GoalItem*>(panel->GetGoalItem(type).Get()) : nullptr;
    }

    // Workers of the people counter not at work.
    static int FreeWorkers(Game::Level& level)
    {
        return int(level.Counter(Game::Level::PeopleCounter).total.target) -
               level.AvailableAmount(Game::Level::PeopleCounter);
    }

    static Game::Tree* TreeOf(const Game::Level& level, int x, int y)
    {
        for (Game::Tree* tree : All<Game::Tree>(level))
            if (tree->placementRecord != nullptr && tree->placementRecord->x == x && tree->placementRecord->y == y)
                return tree;
        return nullptr;
    }

    // Whether one frame's draws hold a quad from (left, top) to (left + w, top + h) with some opacity.
    static bool DrawnQuad(const host::RecordingDevice& device, float left, float top, float w, float h)
    {
        const auto near = [](const host::RecordedVertex& v, float x, float y) {
            return std::fabs(v.x - x) <= 1.0f && std::fabs(v.y - y) <= 1.0f;
        };
        for (const host::RecordedDraw& draw : device.draws)
            for (size_t i = 0; i < draw.vertices.size(); ++i)
            {
                if (!near(draw.vertices[i], left, top) || (draw.vertices[i].diffuse >> 24) == 0)
                    continue;
                // The far corner is among the vertices of the same quad.
                const size_t from = i >= 5 ? i - 5 : 0, to = std::min(draw.vertices.size(), i + 6);
                for (size_t j = from; j < to; ++j)
                    if (near(draw.vertices[j], left + w, top + h))
                        return true;
            }
        return false;
    }
};

TEST_F(SampleLevelQuestRunTest, OnTheGladeTheDruidRestoresTheWoodTheCrystalFliesAndTheWateredSproutGrows)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kGladeLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_EQ(1u, All<Game::ForestRestorator>(*level).size());
    ASSERT_EQ(1u, All<Game::Almaz>(*level).size());
    ASSERT_EQ(1u, All<Game::StaticNPC>(*level).size());
    ASSERT_EQ(1u, All<Game::Leaf>(*level).size());
    Game::ForestRestorator& restorator = *All<Game::ForestRestorator>(*level).front();
    Game::Almaz& crystal = *All<Game::Almaz>(*level).front();
    Game::StaticNPC& redBeard = *All<Game::StaticNPC>(*level).front();
    Game::Leaf& sprout = *All<Game::Leaf>(*level).front();
    for (int32_t type : {63, 112, 108, 109})
    {
        ASSERT_NE(nullptr, Goal(type)) << type;
        EXPECT_TRUE(Goal(type)->IsActive()) << type;
        EXPECT_EQ(0, Goal(type)->GetProgress()) << type;
    }

    // The felled fir lies within the restorator's range, the standing ones too: it lights up and
    // offers the druid's cast from the start.
    Game::Tree* felled = TreeOf(*level, 150, 290);
    ASSERT_NE(nullptr, felled);
    EXPECT_FALSE(felled->standing);
    bool inRange = false;
    for (int32_t i = 0; i < restorator.trees.Count(); ++i)
        inRange = inRange || restorator.trees.ItemAt(i).Get() == felled;
    EXPECT_TRUE(inRange);
    EXPECT_FALSE(restorator.restored);
    EXPECT_TRUE(restorator.NormalSelectable);
    EXPECT_TRUE(restorator.sparkles->started);
    ClickCentre(restorator);
    ASSERT_TRUE(RunUntil([&] { return restorator.restored; }, 600));
    EXPECT_EQ(1, Goal(63)->GetProgress());
    EXPECT_TRUE(felled->standing);
    EXPECT_FALSE(restorator.NormalSelectable);
    ASSERT_TRUE(RunUntil([&] { return felled->growth >= 1.0f; }, 200));

    // The crystal: a worker works at it, it flies to the middle of the screen growing twenty-fold.
    EXPECT_TRUE(crystal.NormalSelectable);
    ClickCentre(crystal);
    ASSERT_TRUE(RunUntil([&] { return crystal.flying; }, 600));
    EXPECT_EQ(1, Goal(112)->GetProgress());
    ASSERT_TRUE(RunUntil([&] { return crystal.scale >= 20.0f; }, 60));
    EXPECT_NEAR(492.0f, crystal.home.x, 30.0f);
    EXPECT_NEAR(384.0f, crystal.home.y, 30.0f);

    // The sprout waits for the talk: no press takes it before.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_FALSE(sprout.NormalSelectable);
    ClickCentre(sprout);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(0, Goal(109)->GetProgress());

    // A worker talks to the red-bearded man; his speech ends and the talk counts.
    EXPECT_TRUE(redBeard.NormalSelectable);
    ClickCentre(redBeard);
    ASSERT_TRUE(RunUntil([&] { return Goal(108)->IsComplete(); }, 800));
    EXPECT_EQ(1, Goal(108)->GetProgress());
    ASSERT_TRUE(RunUntil([&] { return sprout.NormalSelectable; }, 60));

    // Watered, the sprout counts at once and then grows to its last picture.
    ClickCentre(sprout);
    ASSERT_TRUE(RunUntil([&] { return Goal(109)->GetProgress() == 1; }, 600));
    EXPECT_EQ(0, sprout.footprintState);
    ASSERT_TRUE(RunUntil([&] { return sprout.footprintState == 1; }, 200));
    EXPECT_FALSE(sprout.growing);
    EXPECT_FALSE(sprout.NormalSelectable);
    // Every goal met: the level is won and its result dialog opens.
    ASSERT_TRUE(RunUntil([&] { return !All<Game::LevelCompletedDialog>(*level).empty(); }, 400));
    EndTheRun(liveAtStart);
}

// Drawn with OpenGL: the red-bearded man stands where he is placed, and the crystal that flew to the
// middle of the screen glows there without hiding the level under it.
TEST_F(SampleLevelQuestRunTest, OnTheGladeTheRedBeardedManIsDrawnAndTheFlownCrystalLeavesTheLevelInSight)
{
    if (!DrawOnOpenGl())
        GTEST_SKIP() << "no OpenGL under the offscreen driver";
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kGladeLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<uint32_t> before;
    if (!ReadFrame(before))
    {
        EndTheRun(liveAtStart);
        GTEST_SKIP() << "no OpenGL under the offscreen driver";
    }
    const auto channel = [](uint32_t c, int shift) { return int((c >> shift) & 0xFF); };

    // His beard below his face, a little under the top of his picture.
    Game::StaticNPC& redBeard = *All<Game::StaticNPC>(*level).front();
    ASSERT_NE(nullptr, redBeard.placementRecord);
    const int bx = redBeard.placementRecord->x, by = redBeard.placementRecord->y - 46 + 17;
    int beard = 0;
    for (int y = by - 4; y <= by + 4; ++y)
        for (int x = bx - 6; x <= bx + 6; ++x)
        {
            const uint32_t c = before[size_t(y) * 1024 + size_t(x)];
            beard += channel(c, 16) > 150 && channel(c, 8) < 110 && channel(c, 0) < 70 ? 1 : 0;
        }
    EXPECT_GT(beard, 20);

    Game::Almaz& crystal = *All<Game::Almaz>(*level).front();
    ClickCentre(crystal);
    ASSERT_TRUE(RunUntil([&] { return crystal.scale >= 20.0f; }, 600));
    for (int i = 0; i < 12; ++i)
        Frame();
    std::vector<uint32_t> after;
    ASSERT_TRUE(ReadFrame(after));
    // Over the crystal's square the level's colours hardly change on average.
    for (int shift : {16, 8, 0})
    {
        int64_t change = 0, count = 0;
        for (int y = 200; y < 580; y += 2)
            for (int x = 260; x < 720; x += 2)
            {
                change += std::abs(channel(after[size_t(y) * 1024 + size_t(x)], shift) -
                                   channel(before[size_t(y) * 1024 + size_t(x)], shift));
                ++count;
            }
        EXPECT_LT(change / count, 45) << "channel at bit " << shift;
    }
    EndTheRun(liveAtStart);
}

// The run drawn on a recording device, which the game takes for its own when it opens its window.
class SampleLevelQuestDrawTest : public SampleLevelQuestRunTest
{
protected:
    void SetUp() override
    {
        SampleLevelQuestRunTest::SetUp();
        grSetDevice(&device);
    }

    void TearDown() override
    {
        SampleLevelQuestRunTest::TearDown();
        grSetDevice(nullptr);
    }

    host::RecordingDevice device;
};

TEST_F(SampleLevelQuestDrawTest, OnLevelTwoThePlatformAndTheLevelsOwnLayerAreDrawnAndAWorkerEmptiesTheFullNet)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kSampleLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_EQ(1u, All<Game::FishingBonus>(*level).size());
    Game::FishingBonus& platform = *All<Game::FishingBonus>(*level).front();
    Game::DecorationObject* layer = nullptr;
    for (Game::DecorationObject* decoration : All<Game::DecorationObject>(*level))
        if (decoration->Variant() == 100000)
            layer = decoration;
    ASSERT_NE(nullptr, layer);
    // Out on the river with its picture of variant 0; the layer's layer and picture are its record's.
    EXPECT_EQ(0, platform.variant);
    EXPECT_EQ(-1, layer->layer);
    ASSERT_NE(nullptr, layer->image.Get());
    EXPECT_EQ(140.0f, layer->width);

    ASSERT_EQ(&device, grGetDevice());
    device.draws.clear();
    device.calls.clear();
    Frame();
    // The platform's picture of variant 0 lies on the river, the layer at its record's point.
    EXPECT_TRUE(DrawnQuad(device, 875.0f, 330.0f, 74.0f, 38.0f));
    EXPECT_TRUE(DrawnQuad(device, 120.0f, 640.0f, 140.0f, 40.0f));

    // While the net waits for its fish, its rings ripple round the platform, and the platform is
    // pressed where it is drawn with them.
    const auto shownRing = [&]() -> const Game::Ring*
    {
        for (int32_t i = 0; i < std::min(platform.ringCount, platform.rings.Count()); ++i)
            if (const Game::Ring* ring = platform.rings.At(i).Get(); ring != nullptr && ring->delay <= 0.0f)
                return ring;
        return nullptr;
    };
    ASSERT_TRUE(RunUntil(
        [&] { return platform.current.Get() == platform.baseImage.Get() && shownRing() != nullptr; }, 60));
    const Game::Ring& ring = *shownRing();
    const FloatPoint ringAt{ring.centreX + ring.offsetX, ring.centreY + ring.offsetY};
    EXPECT_TRUE(testkit::DrawnPictureOf(*level, platform, device).Covers(ringAt));
    EXPECT_GE(ring.centreX, 875.0f);
    EXPECT_LT(ring.centreX, 875.0f + 74.0f);
    EXPECT_GE(ring.centreY, 330.0f);
    EXPECT_LT(ring.centreY, 330.0f + 38.0f);
    ExpectPressesWhereDrawn();
    // A ring in play spreads over frames after one another at its place before it starts again
    // elsewhere: each frame draws it in its square there.
    std::vector<int> runs(size_t(platform.rings.Count()), 0);
    std::vector<FloatPoint> places(runs.size(), FloatPoint{-100.0f, -100.0f});
    int longest = 0;
    for (int f = 0; f < 40; ++f)
    {
        device.draws.clear();
        device.calls.clear();
        Frame();
        for (size_t i = 0; i < runs.size(); ++i)
        {
            const Game::Ring* shown = platform.rings.At(int32_t(i)).Get();
            const FloatPoint at{shown->centreX + shown->offsetX, shown->centreY + shown->offsetY};
            const bool drawn = int32_t(i) < platform.ringCount && shown->delay <= 0.0f &&
                               DrawnQuad(device, at.x - 12.5f, at.y - 12.5f, 25.0f, 25.0f);
            runs[i] = drawn ? (at.x == places[i].x && at.y == places[i].y ? runs[i] + 1 : 1) : 0;
            places[i] = at;
            longest = std::max(longest, runs[i]);
        }
    }
    EXPECT_GE(longest, 3);

    // The level's tip holds the presses until its bush is gathered; then a fish fills the net and
    // a worker empties it for food, as at any food source.
    auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(nullptr, tutorial);
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsTipOpen(); }, 60));
    auto* tipBush = dynamic_cast<Game::GameObject*>(tutorial->Current()->target.Get());
    ASSERT_NE(nullptr, tipBush);
    ClickCentre(*tipBush);
    ASSERT_TRUE(RunUntil([&] { return !tutorial->IsTipOpen() && FreeWorkers(*level) > 0; }, 600));
    ASSERT_TRUE(RunUntil([&] { return platform.NormalSelectable; }, 300));
    EXPECT_EQ(platform.full.Get(), platform.current.Get());
    const int32_t food = level->AvailableAmount(Game::Level::FoodCounter);
    ClickCentre(platform);
    ASSERT_TRUE(RunUntil([&] { return platform.fullness == 0.0f; }, 600));
    ASSERT_TRUE(RunUntil([&] { return level->AvailableAmount(Game::Level::FoodCounter) >= food + 5; }, 300));
    EXPECT_FALSE(platform.NormalSelectable);
    EndTheRun(liveAtStart);
}
} // namespace

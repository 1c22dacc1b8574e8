// The tree obstacle on a level: its lean and sway drawn as a shear about the bottom edge, the axe
// blows that shake it, the fall from two thirds of the chopping, and what the felled tree does.
#include "tests/game/obstacles/RoadObstacleLevel.h"

#include "game/app/StartTables.h"
#include "game/obstacles/TreeObstacle.h"

#include <cmath>

namespace
{
using namespace roadtest;

constexpr int32_t kTreeId = 166;
constexpr float kTreeWidth = 40.0f;
constexpr float kTreeHeight = 120.0f;

class TreeObstacleTest : public RoadObstacleLevelTest
{
protected:
    void SetUp() override
    {
        RoadObstacleLevelTest::SetUp();
        BuildStartCurves();
        // Eight frames a swing: the blow lands on frame 5.
        PutVillagerAnimations({8, 64.0f, 64.0f, 0.0f, 0.0f});
        PutFramedAnimation(TreeObstacle::kImage, {1, kTreeWidth, kTreeHeight, 0.0f, 0.0f});
    }
    void TearDown() override
    {
        if (game.Get() != nullptr)
            game->ambientSoundManager = Handle<>();
        RoadObstacleLevelTest::TearDown();
    }

    void Begin(float time = 2.0f)
    {
        RoadObstacleLevelTest::Begin(5, {"tree_obstacle"}, nullptr, false, time);
        ambience = CreateAmbientSoundManager();
        game->ambientSoundManager = ambience;
    }

    // Standing it blocks three cells in a row; felled, one cell further right.
    TreeObstacle& Tree(int32_t x = 400, int32_t y = 300)
    {
        return PutAs<TreeObstacle>(kTreeId, 0, x, y, false, {{0, 10, 20}, {60}});
    }

    // Each vertex the tree's draw puts on the screen.
    std::vector<FloatPoint> Drawn(TreeObstacle& tree)
    {
        std::vector<FloatPoint> points;
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     tree.Draw(*queue);
                     queue->Flush();
                 }))
            for (const host::RecordedVertex& v : d.vertices)
                points.push_back({v.x, v.y});
        return points;
    }

    Handle<AmbientSoundManager> ambience;
};

TEST_F(TreeObstacleTest, AStandingTreeLeansByItsPhaseAndTheSwayShearsItAboutTheBottomEdge)
{
    Begin();
    TreeObstacle& tree = Tree();
    TreeObstacle& other = Tree(600, 300);
    EXPECT_EQ(tree.Info, &BalanceRow("tree_obstacle"));
    EXPECT_EQ(std::string(tree.InfoKey.CStr()), "tree obstacle info");
    EXPECT_EQ(tree.width, kTreeWidth);
    EXPECT_EQ(tree.height, kTreeHeight);
    EXPECT_TRUE(tree.NormalSelectable);
    EXPECT_TRUE(CellBlocked(410, 310));
    // Never chopped: the shake never comes back, the lean is constant and small.
    Step(120);
    EXPECT_NE(tree.leanPhase, other.leanPhase);
    for (TreeObstacle* t : {&tree, &other})
    {
        EXPECT_EQ(t->Sway(), std::sin(t->leanPhase) / 20.0f);
        EXPECT_LE(std::fabs(t->Sway()), 0.05f);
        EXPECT_EQ(t->fall, 0.0f);
    }

    const float lean = tree.leanPhase;
    tree.leanPhase = 0.0f;
    const std::vector<FloatPoint> upright = Drawn(tree);
    ASSERT_EQ(upright.size(), 6u);
    tree.leanPhase = lean;
    const float s = tree.Sway();
    ASSERT_NE(s, 0.0f);
    const std::vector<FloatPoint> swayed = Drawn(tree);
    ASSERT_EQ(swayed.size(), upright.size());
    const float bottom = tree.y + tree.height;
    int32_t onBottom = 0;
    for (size_t i = 0; i < upright.size(); ++i)
    {
        const float d = bottom - upright[i].y;
        EXPECT_NEAR(swayed[i].x, upright[i].x - d * s, 1e-3f) << i;
        EXPECT_EQ(swayed[i].y, upright[i].y) << i;
        if (d == 0.0f)
        {
            ++onBottom;
            EXPECT_NEAR(swayed[i].x, upright[i].x, 1e-4f) << i;
        }
    }
    EXPECT_GT(onBottom, 0);
    EXPECT_TRUE(queue->transform2D.identity);
}

TEST_F(TreeObstacleTest, ChoppingShakesOnEveryBlowFellsTheTreeFromTwoThirdsAndPaysTheWorker)
{
    Begin(2.0f);
    TreeObstacle& tree = Tree();
    tree.editorRecord->hotSpotX = 0.25f;
    tree.editorRecord->hotSpotY = 1.0f;
    const std::vector<int32_t> stock = Stock();
    Order(tree);
    EXPECT_EQ(StepsOfOrder(tree), (std::vector<std::string>{"", "axe"}));

    int32_t blows = 0;
    float lastShake = tree.shakeTime;
    float lastChop = 0.0f;
    float lastFall = 0.0f;
    int32_t fallStarts = 0;
    const int32_t frames = StepUntil(
        [&]
        {
            if (tree.shakeTime < lastShake)
            {
                ++blows;
                // A blow restarts 0.5 s of shake around the lean.
                EXPECT_LT(tree.shakeTime, 0.02f);
            }
            if (tree.fall > 0.0f && lastFall == 0.0f)
            {
                ++fallStarts;
                EXPECT_GE(tree.chop, 0.66f);
                EXPECT_LT(lastChop, 0.66f);
            }
            // Once started the fall only grows.
            EXPECT_GE(tree.fall, lastFall);
            lastShake = tree.shakeTime;
            lastChop = tree.chop;
            lastFall = tree.fall;
            return tree.chop == 1.0f;
        });
    ASSERT_LT(frames, 1200);
    EXPECT_GT(blows, 1);
    EXPECT_EQ(fallStarts, 1);
    EXPECT_TRUE(tree.NormalSelectable == false && tree.glowOnHover == false);
    Step(2);
    EXPECT_EQ(tree.WorkTimer, -1.0f);
    EXPECT_EQ(tree.footprintState, 1);
    EXPECT_FALSE(CellBlocked(410, 310));
    EXPECT_TRUE(CellBlocked(460, 310));
    EXPECT_EQ(Stock()[2], stock[2] + 2);
    EXPECT_EQ(Count("work_finish"), 1);
    EXPECT_NE(Under(Inside(tree)), &tree);

    // Two seconds after the fall began the tree lies at 1.05^3 rad about its hot spot.
    StepUntil([&] { return tree.fall >= 1.0f; });
    Step(3);
    EXPECT_NEAR(tree.FallAngle(), 1.157625f, 1e-5f);
    const float a = tree.FallAngle();
    const float s = tree.Sway();
    const float px = tree.x + 0.25f * tree.width;
    const float py = tree.y + tree.height;
    const std::vector<FloatPoint> lying = Drawn(tree);
    ASSERT_FALSE(lying.empty());
    // The top left corner: turned about the hot spot, then sheared about the bottom edge.
    const float ux = tree.x - px;
    const float uy = tree.y - py;
    const float rx = px + ux * std::cos(a) - uy * std::sin(a);
    const float ry = py + ux * std::sin(a) + uy * std::cos(a);
    bool found = false;
    for (const FloatPoint& p : lying)
        found = found || (std::fabs(p.x - (rx + (ry - py) * s)) < 0.01f && std::fabs(p.y - ry) < 0.01f);
    EXPECT_TRUE(found);
    EXPECT_TRUE(queue->transform2D.identity);
}

TEST_F(TreeObstacleTest, AFelledTreeRunsTheOverlapPassesEveryStep)
{
    Begin(0.5f);
    TreeObstacle& tree = Tree();
    BuildPlace& place = AddPlace(0, 600.0f, 300.0f);
    Step(2);
    // Left out of step by hand: only an overlap pass sets it right again.
    place.SetEnabled(false);
    Order(tree);
    StepUntil([&] { return tree.fall > 0.0f; });
    EXPECT_FALSE(place.enabled);
    StepUntil([&] { return tree.fall >= 1.0f; });
    Step();
    EXPECT_TRUE(place.enabled);
    place.SetEnabled(false);
    Step();
    EXPECT_TRUE(place.enabled);
}

TEST_F(TreeObstacleTest, AJobWithoutDurationSwitchesTheFootprintButNeverFellsTheTree)
{
    Begin(0.0f);
    TreeObstacle& tree = Tree();
    Order(tree);
    StepUntil([&] { return tree.chop == 1.0f; });
    Step(200);
    EXPECT_EQ(tree.footprintState, 1);
    EXPECT_FALSE(CellBlocked(410, 310));
    EXPECT_EQ(tree.fall, 0.0f);
    EXPECT_EQ(tree.FallAngle(), 0.0f);
}
} // namespace

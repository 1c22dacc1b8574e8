// Units are drawn where the game has them: on the sample's level 2 the worker sent to a berry bush
// by a press on it works with his feet on the bush's work point and walks with them on the points
// of his way, facing either way; the hyena sits on the waypoint it blocks.
#include "GameRunFixture.h"

#include "game/buildings/Bush.h"
#include "game/buildings/Tree.h"
#include "game/obstacles/BearObstacle.h"
#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialManager.h"
#include "game/level/Task.h"
#include "game/units/Hyiena.h"
#include "game/units/HyienaWayPoint.h"
#include "game/units/Worker.h"
#include "testkit/DrawnPicture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using gamerun::GameRunTest;

class WalkersRunTest : public GameRunTest
{
protected:
    // Each run ends as the level runs do: no file missed but those the tree leaves out on purpose.
    void TearDown() override
    {
        ExpectNoFileMissed();
        GameRunTest::TearDown();
    }

    testkit::DrawnPicture Drawn(Game::Level& level, Game::GameObject& object)
    {
        recorder.armed = true;
        testkit::DrawnPicture picture = testkit::DrawnPictureOf(level, object, recorder);
        recorder.armed = false;
        return picture;
    }

    // Where the unit's feet are drawn, in level pixels: the bottom middle of its figure, the largest
    // quad it draws (its dust puffs are small ones).
    FloatPoint DrawnFeet(Game::Level& level, Game::GameObject& unit)
    {
        const testkit::DrawnPicture picture = Drawn(level, unit);
        EXPECT_FALSE(picture.Empty());
        if (picture.Empty())
            return {-1000.0f, -1000.0f};
        const testkit::DrawnPicture::Box* figure = &picture.boxes.front();
        for (const testkit::DrawnPicture::Box& box : picture.boxes)
            if ((box.right - box.left) * (box.bottom - box.top) >
                (figure->right - figure->left) * (figure->bottom - figure->top))
                figure = &box;
        return {(figure->left + figure->right) * 0.5f - level.camera->x.Value(),
                figure->bottom - level.camera->y.Value()};
    }

    // The pictures put the feet a few pixels above their bottom edge.
    static constexpr float kNear = 4.0f;
};

TEST_F(WalkersRunTest, TheWorkerSentToABushWorksAtItsWorkPointAndWalksOnHisWay)
{
    Game::Level* level = OpenFromTheMap(2);
    ASSERT_NE(nullptr, level);
    auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(nullptr, tutorial);
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsTipOpen(); }, 50));
    auto* bush = dynamic_cast<Game::Bush*>(tutorial->Current()->target.Get());
    ASSERT_NE(nullptr, bush);
    Game::Worker* worker = All<Game::Worker>(*level).front();

    PressAt(Drawn(*level, *bush).Centre());
    Frame();
    ASSERT_TRUE(worker->busy);

    // Each frame he is out, until he is home again: on his way his feet are on the point he walks
    // by (his hot spot); at the bush, from his arrival on, on the work point his way ended at.
    bool atWork = false, facedEast = false, facedWest = false;
    FloatPoint workPoint{};
    for (int i = 0; i < 600 && worker->busy; ++i)
    {
        Frame();
        if (!worker->outside)
            continue;
        auto* step = dynamic_cast<Game::Task*>(worker->currentTask.Get());
        if (!atWork && step != nullptr && step->workTarget.Get() == bush && step->arrived &&
            step->workPoint >= 0)
        {
            const Game::WorkPoint& p = bush->editorRecord->workerPoints.At(step->workPoint);
            workPoint = {bush->x + float(p.x), bush->y + float(p.y)};
            atWork = true;
        }
        const bool walking = step != nullptr && step->needsRoute && step->route.Count() > 0;
        const FloatPoint hotSpot = worker->GetHotSpot();
        const FloatPoint stands =
            walking || !atWork ? FloatPoint{worker->x + hotSpot.x, worker->y + hotSpot.y} : workPoint;
        const FloatPoint feet = DrawnFeet(*level, *worker);
        // One frame off tells the fault.
        if (std::abs(stands.x - feet.x) > kNear || std::abs(stands.y - feet.y) > kNear)
        {
            ADD_FAILURE() << "frame " << i << ", facing " << worker->facing << ": feet drawn at (" << feet.x
                          << ", " << feet.y << "), he stands at (" << stands.x << ", " << stands.y << ")";
            break;
        }
        if (walking)
            (worker->facing >= 5 ? facedWest : facedEast) = true;
        if (atWork && walking)
            atWork = false;
    }
    EXPECT_FALSE(worker->busy);
    // The way home runs back north-west: the mirrored pictures were looked at too.
    EXPECT_TRUE(facedEast);
    EXPECT_TRUE(facedWest);
}

// With his feet on the work point, the worker who fells a tree stands at the foot of its trunk as
// the player sees the tree, not up in its crown.
TEST_F(WalkersRunTest, TheWorkerFellsEveryTreeStandingAtTheFootOfItsTrunk)
{
    Game::Level* level = OpenFromTheMap(2);
    ASSERT_NE(nullptr, level);
    const std::vector<Game::Tree*> trees = All<Game::Tree>(*level);
    ASSERT_FALSE(trees.empty());
    for (Game::Tree* tree : trees)
    {
        ASSERT_NE(nullptr, tree->editorRecord);
        ASSERT_GT(tree->editorRecord->workerPoints.Count(), 0);
        const Game::WorkPoint& p = tree->editorRecord->workerPoints.At(0);
        FloatRect drawn = Drawn(*level, *tree).Bounds();
        drawn.x -= level->camera->x.Value();
        drawn.y -= level->camera->y.Value();
        const FloatPoint stands{tree->x + float(p.x), tree->y + float(p.y)};
        EXPECT_GE(stands.y, drawn.y + drawn.height * 0.8f) << testkit::NameOfObject(*tree);
        EXPECT_LE(stands.y, drawn.y + drawn.height + 8.0f) << testkit::NameOfObject(*tree);
        EXPECT_GE(stands.x, drawn.x) << testkit::NameOfObject(*tree);
        EXPECT_LE(stands.x, drawn.x + drawn.width) << testkit::NameOfObject(*tree);
    }
}

// The bear on level 2's top road is drawn clear of every fir's crown, so a press on its middle
// reaches the bear, not a tree it would fell.
TEST_F(WalkersRunTest, TheRoadBearShowsClearOfTheCrownsAndTakesThePressOnItsMiddle)
{
    Game::Level* level = OpenFromTheMap(2);
    ASSERT_NE(nullptr, level);
    const std::vector<Game::BearObstacle*> bears = All<Game::BearObstacle>(*level);
    ASSERT_EQ(1u, bears.size());
    Game::BearObstacle& bear = *bears.front();
    const testkit::DrawnPicture picture = Drawn(*level, bear);
    ASSERT_FALSE(picture.Empty());
    for (Game::Tree* tree : All<Game::Tree>(*level))
    {
        const testkit::DrawnPicture crown = Drawn(*level, *tree);
        EXPECT_EQ(0.0f, picture.ShareWhere([&](FloatPoint p) { return crown.Covers(p); }))
            << testkit::NameOfObject(*tree);
    }
    // The level's first tip holds the pointer: the screen's own hit test tells where a press lands.
    const Handle<Game::GameObject> hit(level->HitTestObjects(picture.Centre()).Slot(), true);
    EXPECT_EQ(static_cast<Game::GameObject*>(&bear), hit.Get());
}

TEST_F(WalkersRunTest, TheHyenaSitsOnItsHomeWaypoint)
{
    Game::Level* level = OpenFromTheMap(2);
    ASSERT_NE(nullptr, level);
    std::vector<Game::Hyiena*> hyenas = All<Game::Hyiena>(*level);
    ASSERT_EQ(1u, hyenas.size());
    auto* home = dynamic_cast<Game::HyienaWayPoint*>(hyenas.front()->routes.At(0).At(0).Get());
    ASSERT_NE(nullptr, home);
    const FloatPoint drawn = Drawn(*level, *hyenas.front()).Centre();
    EXPECT_NEAR(home->x + home->width * 0.5f, drawn.x - level->camera->x.Value(), kNear);
    EXPECT_NEAR(home->y + home->height * 0.5f, drawn.y - level->camera->y.Value(), kNear);
}
} // namespace

// What a worker or the druid works at, and what the pointer rests on, stays in sight where it takes
// presses, in orders the other run tests do not press things in: the level opened from the chapter
// map, the thing ordered by a press on its picture, and every frame or two while the unit works
// the presses check looks at every object of the level.
#include "GameRunFixture.h"

#include "game/buildings/WheatField.h"
#include "game/hud/GoalType.h"
#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialManager.h"
#include "game/level/Level.h"
#include "game/level/ObjectSelection.h"
#include "game/quests/ForestRestorator.h"
#include "game/quests/Fragment.h"
#include "game/quests/Godsend.h"
#include "game/quests/Leaf.h"
#include "game/quests/MagicAcorn.h"
#include "game/quests/QuestCrateBox.h"
#include "game/quests/SliderObject.h"
#include "game/units/Druid.h"
#include "game/units/StaticNPC.h"
#include "game/units/Worker.h"
#include "tools/sampledata/SampleLevel.h"
#include "tools/sampledata/SamplePuzzleLevels.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using gamerun::GameRunTest;

class MiddlesInSightRunTest : public GameRunTest
{
protected:
    // Level 42, the second chapter's bonus level, open on the map.
    void BeforeTheMap(std::map<int32_t, int32_t>& ratings) override { ratings[sampledata::kSlidingStonesLevel] = 0; }

    // The level from the map, its opening tip (if it holds the level) given the press it asks for.
    Game::Level* Opened(int32_t number)
    {
        Game::Level* level = OpenFromTheMap(number);
        if (level == nullptr || !RunUntil([&] { return !level->inputRestricted; }, 600))
            return nullptr;
        if (Game::TutorialManager* tutorial = level->ClosedTutorialGate())
            if (auto* target = dynamic_cast<Game::GameObject*>(tutorial->Current()->target.Get()))
            {
                PressAt(ShownMiddle(*target));
                Frame();
            }
        return level;
    }

    // Once the unit is free and the object takes a press, a press on its picture; then, until the
    // unit is home again, the presses check every other frame.
    void WatchedWhileWorked(Game::Level& level, Game::Human& unit, Game::MapObject& object)
    {
        ASSERT_TRUE(RunUntil([&] { return !unit.busy && object.NormalSelectable && !level.inputRestricted; }, 1500))
            << testkit::NameOfObject(object);
        PressAt(ShownMiddle(object));
        Frame();
        ASSERT_TRUE(unit.busy) << testkit::NameOfObject(object);
        int frames = 0;
        ASSERT_TRUE(RunUntil(
            [&]
            {
                if (++frames % 2 == 0)
                    ExpectPressesWhereDrawn();
                return !unit.busy;
            },
            1500))
            << testkit::NameOfObject(object);
    }

    template <class T> T& One(const Game::Level& level)
    {
        std::vector<T*> found = All<T>(level);
        EXPECT_EQ(1u, found.size());
        return *found.front();
    }
};

// The wall's stones draw their ring over themselves: resting on one, the pointer brings it up over
// the stone, whose middle still shows through it and takes the press.
TEST_F(MiddlesInSightRunTest, OnLevel42AWallStoneStaysInSightUnderItsOwnRing)
{
    Game::Level* level = Opened(sampledata::kSlidingStonesLevel);
    ASSERT_NE(nullptr, level);
    Game::Worker& worker = One<Game::Worker>(*level);
    WatchedWhileWorked(*level, worker, One<Game::Godsend>(*level));
    Game::SliderObject& stone = *All<Game::SliderObject>(*level)[2];
    ASSERT_TRUE(RunUntil([&] { return stone.NormalSelectable; }, 60));
    const FloatPoint middle = ShownMiddle(stone);
    HandleGameMessage(appMsgMouseMove, 0, gamerun::Point(int(middle.x), int(middle.y)));
    Game::ObjectSelection& ring = *stone.Selection.Get();
    ASSERT_TRUE(RunUntil([&] { return ring.hoverFade >= 1.0f; }, 10));
    recorder.armed = true;
    const testkit::DrawnWorld world = testkit::DrawWorld(*level, recorder);
    recorder.armed = false;
    ASSERT_LT(world.IndexOf(ring), world.objects.size());
    EXPECT_GT(world.IndexOf(ring), world.IndexOf(stone));
    EXPECT_TRUE(world.pictures[world.IndexOf(ring)].Covers(middle));
    ExpectPressesWhereDrawn();
    PressAt(middle);
    Frame();
    EXPECT_TRUE(worker.busy);
}

// On the glade the druid restores the wood and a worker waters the sprout, each from beside it.
TEST_F(MiddlesInSightRunTest, OnTheGladeTheRestoratorAndTheSproutStayInSightWhileWorked)
{
    Game::Level* level = Opened(sampledata::kGladeLevel);
    ASSERT_NE(nullptr, level);
    Game::Worker& worker = One<Game::Worker>(*level);
    WatchedWhileWorked(*level, One<Game::Druid>(*level), One<Game::ForestRestorator>(*level));
    // The sprout waits for the red-bearded man's talk.
    WatchedWhileWorked(*level, worker, One<Game::StaticNPC>(*level));
    WatchedWhileWorked(*level, worker, One<Game::Leaf>(*level));
}

// On level 2 the druid heals the wheat field and picks up the fallen acorn, and a worker takes the
// crate, each from beside it.
TEST_F(MiddlesInSightRunTest, OnLevelTwoTheFieldTheAcornAndTheCrateStayInSightWhileWorked)
{
    Game::Level* level = Opened(sampledata::kSampleLevel);
    ASSERT_NE(nullptr, level);
    Game::Druid& druid = One<Game::Druid>(*level);
    WatchedWhileWorked(*level, druid, One<Game::WheatField>(*level));
    WatchedWhileWorked(*level, One<Game::Worker>(*level), One<Game::QuestCrateBox>(*level));
    WatchedWhileWorked(*level, druid, One<Game::MagicAcorn>(*level));
}

// On the snow level a worker gathers the healing herb from beside it.
TEST_F(MiddlesInSightRunTest, OnTheSnowLevelTheHerbStaysInSightWhileGathered)
{
    Game::Level* level = Opened(sampledata::kSnowLevel);
    ASSERT_NE(nullptr, level);
    WatchedWhileWorked(*level, One<Game::Worker>(*level), One<Game::Fragment>(*level));
}
} // namespace

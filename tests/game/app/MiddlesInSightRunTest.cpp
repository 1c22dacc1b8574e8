// What a worker or the druid works at, and what the pointer rests on, stays in sight where it takes
// presses, in orders the other run tests do not press things in: the level opened from the chapter
// map, the thing ordered by a press on its picture, and every frame or two while the unit works
// the presses check looks at every object of the level.
#include "GameRunFixture.h"

#include "game/buildings/WheatField.h"
#include "game/gui/NPCDialogVarnoke.h"
#include "game/hud/GoalType.h"
#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialManager.h"
#include "game/level/Level.h"
#include "game/level/ObjectSelection.h"
#include "game/obstacles/Bridge.h"
#include "game/obstacles/Damb.h"
#include "game/obstacles/Fire.h"
#include "game/obstacles/Pontoon.h"
#include "game/obstacles/RoadStone.h"
#include "game/obstacles/RoadWoods.h"
#include "game/obstacles/Rock.h"
#include "game/obstacles/SpiderObstacle.h"
#include "game/obstacles/StonePillar.h"
#include "game/quests/ForestRestorator.h"
#include "game/quests/Fragment.h"
#include "game/quests/Godsend.h"
#include "game/quests/Leaf.h"
#include "game/quests/MagicAcorn.h"
#include "game/quests/QuestCrateBox.h"
#include "game/quests/SliderObject.h"
#include "game/quests/TimeArtefact.h"
#include "game/quests/TreasureChest.h"
#include "game/quests/Treasures.h"
#include "game/units/Druid.h"
#include "game/units/StaticNPC.h"
#include "game/units/Worker.h"
#include "tools/sampledata/SampleLandmarkLevels.h"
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

    // Once the units are free and the object takes a press, a press on its picture; then, until
    // they are home again, the presses check every other frame.
    void WatchedWhileWorked(Game::Level& level, Game::MapObject& object)
    {
        ASSERT_TRUE(RunUntil(
            [&]
            {
                return UnitsIdle(level) && object.NormalSelectable && !level.inputRestricted &&
                       All<Game::NPCDialogVarnoke>(level).empty();
            },
            1500))
            << testkit::NameOfObject(object);
        PressAt(ShownMiddle(object));
        Frame();
        ASSERT_FALSE(UnitsIdle(level)) << testkit::NameOfObject(object);
        int frames = 0;
        ASSERT_TRUE(RunUntil(
            [&]
            {
                if (++frames % 2 == 0)
                    ExpectPressesWhereDrawn();
                return UnitsIdle(level);
            },
            1500))
            << testkit::NameOfObject(object);
    }

    // The first of the kind that the level shows and takes presses on.
    template <class T> T& Shown(const Game::Level& level)
    {
        for (T* object : All<T>(level))
            if (object->hittable && object->NormalSelectable)
                return *object;
        ADD_FAILURE() << typeid(T).name();
        return *All<T>(level).front();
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
    WatchedWhileWorked(*level, One<Game::Godsend>(*level));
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
    WatchedWhileWorked(*level, One<Game::ForestRestorator>(*level));
    // The sprout waits for the red-bearded man's talk.
    WatchedWhileWorked(*level, One<Game::StaticNPC>(*level));
    WatchedWhileWorked(*level, One<Game::Leaf>(*level));
}

// On level 2 the druid heals the wheat field and picks up the fallen acorn, and a worker takes the
// crate, each from beside it.
TEST_F(MiddlesInSightRunTest, OnLevelTwoTheFieldTheAcornAndTheCrateStayInSightWhileWorked)
{
    Game::Level* level = Opened(sampledata::kSampleLevel);
    ASSERT_NE(nullptr, level);
    WatchedWhileWorked(*level, One<Game::WheatField>(*level));
    WatchedWhileWorked(*level, One<Game::QuestCrateBox>(*level));
    WatchedWhileWorked(*level, One<Game::MagicAcorn>(*level));
}

// On the snow level a worker gathers the healing herb from beside it.
TEST_F(MiddlesInSightRunTest, OnTheSnowLevelTheHerbStaysInSightWhileGathered)
{
    Game::Level* level = Opened(sampledata::kSnowLevel);
    ASSERT_NE(nullptr, level);
    WatchedWhileWorked(*level, One<Game::Fragment>(*level));
}

// On level 2 a worker opens the chest, whose tokens take no press before they show; the druid takes
// the time flower and drives the spider off. Each stands beside what he works at, the spider's from
// its left, where he leaves the fir at its right in sight.
TEST_F(MiddlesInSightRunTest, OnLevelTwoTheChestItsTokensTheFlowerAndTheSpiderStayInSight)
{
    Game::Level* level = Opened(sampledata::kSampleLevel);
    ASSERT_NE(nullptr, level);
    Game::TreasureChest& chest = Shown<Game::TreasureChest>(*level);
    WatchedWhileWorked(*level, chest);
    EXPECT_FALSE(All<Game::Treasure>(*level).empty());
    WatchedWhileWorked(*level, One<Game::TimeArtefact>(*level));
    WatchedWhileWorked(*level, One<Game::SpiderObstacle>(*level));
}

// On level 3 the workers lay the pontoon, build both halves of the dam, open the chest the dried river shows, clear
// a stone off the road, mend a crossing and set the pillar up, each from beside it.
TEST_F(MiddlesInSightRunTest, OnLevelThreeTheDamTheChestTheRoadACrossingAndThePillarStayInSightWhileWorked)
{
    Game::Level* level = Opened(sampledata::kObstacleLevel);
    ASSERT_NE(nullptr, level);
    // The dam's right half stands on the far bank, reached over the pontoon once it is laid.
    Game::Pontoon& pontoon = One<Game::Pontoon>(*level);
    for (int32_t stage = 0; stage < 3; ++stage)
        WatchedWhileWorked(*level, pontoon);
    for (Game::Damb* half : All<Game::Damb>(*level))
        WatchedWhileWorked(*level, *half);
    WatchedWhileWorked(*level, One<Game::TreasureChest>(*level));
    WatchedWhileWorked(*level, Shown<Game::RoadStone>(*level));
    Game::Bridge* crossing = nullptr;
    for (Game::Bridge* bridge : All<Game::Bridge>(*level))
        if (bridge->placementRecord->y == 45 && bridge->NormalSelectable)
            crossing = bridge;
    ASSERT_NE(nullptr, crossing);
    WatchedWhileWorked(*level, *crossing);
    WatchedWhileWorked(*level, One<Game::StonePillar>(*level));
}

// On level 23 the heap the fallen rock leaves is cleared by a worker standing beside it.
TEST_F(MiddlesInSightRunTest, OnLevel23TheRocksHeapStaysInSightWhileCleared)
{
    Game::Level* level = Opened(sampledata::kRockLevel);
    ASSERT_NE(nullptr, level);
    Game::Bridge* mended = nullptr;
    for (Game::Bridge* bridge : All<Game::Bridge>(*level))
        if (bridge->NormalSelectable)
            mended = bridge;
    ASSERT_NE(nullptr, mended);
    WatchedWhileWorked(*level, *mended);
    Game::RoadWoods& heap = One<Game::RoadWoods>(*level);
    ASSERT_TRUE(RunUntil([&] { return heap.enabled && !level->inputRestricted; }, 1500));
    ExpectWorkPointsAtTheirPictures();
    WatchedWhileWorked(*level, heap);
}

// On level 39 the fire fighter runs to the fire and puts it out from its right edge. The dust his
// running left behind him is see-through: where it lies, a press reaches what lies under it.
TEST_F(MiddlesInSightRunTest, OnLevel39TheFireStaysInSightThroughItsFightersDust)
{
    Game::Level* level = Opened(sampledata::kTrollLevel);
    ASSERT_NE(nullptr, level);
    Game::Fire& fire = Shown<Game::Fire>(*level);
    Game::Worker& fighter = One<Game::Worker>(*level);
    ASSERT_TRUE(RunUntil([&] { return UnitsIdle(*level) && !level->inputRestricted; }, 1500));
    PressAt(ShownMiddle(fire));
    Frame();
    ASSERT_TRUE(RunUntil([&] { return fighter.busy && !testkit::OnItsWay(fighter); }, 600));
    recorder.armed = true;
    const testkit::DrawnPicture drawn = testkit::DrawnPictureOf(*level, fighter, recorder);
    const testkit::DrawnPicture figure = testkit::DrawnForPresses(*level, fighter, recorder);
    const testkit::DrawnWorld world = testkit::DrawWorld(*level, recorder);
    recorder.armed = false;
    const FloatRect body = figure.Bounds();
    int puffs = 0;
    for (const testkit::DrawnPicture::Triangle& t : drawn.triangles)
    {
        const FloatPoint p{(t.a.x + t.b.x + t.c.x) / 3.0f, (t.a.y + t.b.y + t.c.y) / 3.0f};
        if (p.x >= body.x && p.x <= body.x + body.width && p.y >= body.y && p.y <= body.y + body.height)
            continue;
        ++puffs;
        EXPECT_NE(&fighter, world.CoveringAt(world.IndexOf(fire), p)) << p.x << ", " << p.y;
        EXPECT_NE(fighter.ownHandle, level->HitTestObjects(p).Slot()) << p.x << ", " << p.y;
    }
    EXPECT_GT(puffs, 0);
    ASSERT_TRUE(RunUntil(
        [&]
        {
            ExpectPressesWhereDrawn();
            return UnitsIdle(*level);
        },
        1500));
}

// On level 40 a worker talks to the elder and to the trader from beside each.
TEST_F(MiddlesInSightRunTest, OnLevel40TheElderAndTheTraderStayInSightWhileTalkedTo)
{
    Game::Level* level = Opened(sampledata::kSiegeLevel);
    ASSERT_NE(nullptr, level);
    const std::vector<Game::StaticNPC*> characters = All<Game::StaticNPC>(*level);
    ASSERT_EQ(2u, characters.size());
    for (Game::StaticNPC* character : characters)
        WatchedWhileWorked(*level, *character);
}

// On level 36 a worker opens the chest by the gate, from beside it; the gate stones it spills take
// no press before they show.
TEST_F(MiddlesInSightRunTest, OnLevel36TheChestAndItsGateStonesStayInSightOrTakeNoPress)
{
    Game::Level* level = Opened(sampledata::kStoneGateLevel);
    ASSERT_NE(nullptr, level);
    WatchedWhileWorked(*level, One<Game::TreasureChest>(*level));
    EXPECT_FALSE(All<Game::TreasureStone1Gate>(*level).empty());
}
} // namespace

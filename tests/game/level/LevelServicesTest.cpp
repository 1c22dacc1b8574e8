/*
 * Tests of level services that sit outside the per-object update: fire spreading between placed
 * trees and buildings, the burning check, header text, holding hyenas whose routes a construction
 * rectangle covers, placing the map fragment among wrecks, waking random NPCs and rewinding the
 * time panels. The fixture creates level 5 as both the level screen and the current screen. It
 * places objects with an editor kind chosen by type id, so each test builds a small scene and
 * calls the level method under test directly.
 */
#include "game/level/Level.h"

#include "core/MemoryManager.h"
#include "core/Random.h"
#include "game/app/Game.h"
#include "game/buildings/BuildingObject.h"
#include "game/buildings/Tree.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/TimePanel.h"
#include "game/hud/TimePanelBonus.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/LevelViews.h"
#include "game/obstacles/ParsingShips.h"
#include "game/quests/Fragment.h"
#include "game/units/Hyiena.h"
#include "game/units/HyienaActiveObject.h"
#include "game/units/HyienaWayPoint.h"
#include "game/units/RandomGenerationNPC.h"
#include "testkit/GameFixture.h"
#include "testkit/LevelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Game;

// The fixture drops the game's screen handles before its own level handle, and destroys the editor
// registry only after that.
class LevelServicesTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        EditorRegistry::Create();
        testkit::PutLevelAnimations();
        MetadataNative::gMetadata.Level.Reset();
        level = CreateLevel(5);
        game->levelScreen = level;
        game->currentScreen = level;
    }
    void TearDown() override
    {
        game->levelScreen = Handle<>();
        game->currentScreen = Handle<>();
        level = Handle<Level>();
        ClearAnimationTable();
        EditorRegistry::Destroy();
        MetadataNative::gMetadata.Level.Reset();
        GameFixture::TearDown();
    }

    // Places the object on the level with the editor kind for this type id and variant, at the
    // given rectangle, and returns the placed object.
    template <class T> T& Put(const Handle<T>& object, int32_t typeId, FloatRect rect, int32_t variant = 0)
    {
        return objects.Place(*level.Get(), object, objects.Kind(typeId, variant), rect);
    }

    // The tree's centre is the bottom middle of its rectangle: the rectangle {-10, -20, 20, 20}
    // gives the centre (0, 0). Radius and burn timer go on the placement record, where the fire
    // code reads them.
    Tree& PutTree(FloatRect rect, int32_t radius, int32_t timerBurning)
    {
        Tree& tree = Put(CreateTree(nullptr, nullptr), 9, rect);
        tree.centre = FloatPoint{rect.x + rect.width / 2, rect.y + rect.height};
        tree.placementRecord->radius = radius;
        tree.placementRecord->timerBurning = timerBurning;
        return tree;
    }

    BuildingObject& PutBuilding(FloatRect rect, int32_t timerBurning)
    {
        BuildingObject& building = Put(CreateObject<BuildingObject>(), 13, rect);
        building.placementRecord->timerBurning = timerBurning;
        return building;
    }

    testkit::LevelObjects objects;
    Handle<Level> level;
};

// The source at (0, 0) has range 100. For example, the idle tree has centre (40, 0) and lies
// within range. The far tree's centre (100, 0) is exactly at the range and is excluded, because a
// neighbour must be strictly nearer than the range.
TEST_F(LevelServicesTest, FireHeatsOnlyIdleUnchoppedNeighboursOfBurningSourcesWithRangeAndMark)
{
    // A burning source at (0, 0) with range 100; its neighbours centre within 100 of it.
    Tree& source = PutTree({-10, -20, 20, 20}, 100, 5);
    source.burning = true;
    Tree& idle = PutTree({30, -20, 20, 20}, 0, 5);
    Tree& burning = PutTree({-50, -20, 20, 20}, 0, 5);
    burning.burning = true;
    Tree& working = PutTree({-10, 40, 20, 20}, 0, 5);
    working.WorkTimer = 0.0f;
    Tree& chopped = PutTree({-10, -80, 20, 20}, 0, 5);
    chopped.workFlag = true;
    Tree& unmarked = PutTree({20, 20, 20, 20}, 0, 0);
    Tree& far = PutTree({90, -20, 20, 20}, 0, 5); // centre at exactly 100: not nearer than the range
    BuildingObject& house = PutBuilding({-40, 10, 20, 20}, 3);
    BuildingObject& burningHouse = PutBuilding({10, 10, 20, 20}, 3);
    burningHouse.burning = true;
    level->CollectTreeNeighbours();
    ASSERT_EQ(level->fireSources.Count(), 1);
    // CollectTreeNeighbours keeps one source, the only burning object with a non-zero radius. Six
    // of the other placed objects fall within its range.
    EXPECT_EQ(level->fireNeighbours.At(0).Count(), 6);

    // Heat adds up the step lengths: 0.25 + 0.5 = 0.75. Only neighbours that are idle, not
    // burning, not chopped and have their own burn mark receive it.
    level->SpreadFire(0.25f);
    level->SpreadFire(0.5f);
    EXPECT_EQ(idle.heat, 0.75f);
    EXPECT_EQ(house.heat, 0.75f);
    // Burning, working (timer 0), chopped, unmarked and out-of-range objects stay cold, and so
    // does the source itself.
    for (float heat :
         {burning.heat, working.heat, chopped.heat, unmarked.heat, far.heat, burningHouse.heat, source.heat})
        EXPECT_EQ(heat, 0.0f);

    // Paused, not burning, or without its own mark: the source heats nothing.
    level->paused = true;
    level->SpreadFire(1.0f);
    level->paused = false;
    source.burning = false;
    level->SpreadFire(1.0f);
    source.burning = true;
    source.placementRecord->timerBurning = 0;
    level->SpreadFire(1.0f);
    EXPECT_EQ(idle.heat, 0.75f);
    EXPECT_EQ(house.heat, 0.75f);
}

// Only trees and buildings count. A burning object of type 19 still leaves NothingBurning true.
TEST_F(LevelServicesTest, NothingBurningLooksAtTreesAndBuildingsOnly)
{
    Tree& tree = PutTree({0, 0, 10, 10}, 0, 0);
    BuildingObject& house = PutBuilding({20, 0, 10, 10}, 0);
    GameObject& other = Put(CreateObject<GameObject>(), 19, {40, 0, 10, 10});
    other.burning = true;
    EXPECT_TRUE(level->NothingBurning());
    tree.burning = true;
    EXPECT_FALSE(level->NothingBurning());
    tree.burning = false;
    house.burning = true;
    EXPECT_FALSE(level->NothingBurning());
}

// Chapter 0 is shown as the tutorial. A level number of 999 gives the bonus header whatever the
// chapter. Other levels read "Chapter c - Level n" from the string table.
TEST_F(LevelServicesTest, HeaderTextByChapterAndNumber)
{
    for (const auto& [key, text] :
         std::vector<std::pair<const char*, const char16_t*>>{{"chapter", u"Chapter"},
                                                              {"tutorial", u"Tutorial"},
                                                              {"level index", u"Level"},
                                                              {"bonus level header", u"Bonus level"}})
        game->strings.Insert(PoolString(key), StringInfo(PoolWString(text)));
    struct Case
    {
        int32_t chapter;
        int32_t number;
        std::u16string header;
    };
    const std::vector<Case> cases = {{0, 4, u"Tutorial - Level 4"},
                                     {2, 3, u"Chapter 2 - Level 3"},
                                     {3, 999, u"Bonus level"},
                                     {0, 999, u"Bonus level"}};
    for (const Case& c : cases)
    {
        LevelInfo row;
        row.chapterNumber = c.chapter;
        row.levelNumber = c.number;
        game->levels.levels.Append(row);
    }
    for (size_t i = 0; i < cases.size(); ++i)
    {
        level->levelIndex = int32_t(i);
        EXPECT_EQ(std::u16string(level->BuildHeaderText().CStr()), cases[i].header);
    }
    // A level index outside the levels table, whether -1 or one past its end, throws int.
    for (int32_t outside : {-1, int32_t(cases.size())})
    {
        level->levelIndex = outside;
        EXPECT_THROW(level->BuildHeaderText(), int);
    }
}

// Only a hyena's first route decides whether a construction rectangle holds it. Holding sets
// heldByConstruction, clears returning and stops the animal. Calling again with false releases
// every hyena that the rectangle covers.
TEST_F(LevelServicesTest, BuildingsHoldTheHyenasWhoseFirstRouteTheyCover)
{
    struct Pack
    {
        Hyiena* hyena;
        HyienaActiveObject* animal;
    };
    // Two hyenas with waypoints (100, 100) and (200, 100), 25 x 25; the second one's earthquake
    // route lies at (400, 400).
    std::vector<Pack> packs;
    std::vector<Handle<HyienaActiveObject>> animals;
    for (int32_t h = 0; h < 2; ++h)
    {
        Hyiena& hyena = Put(CreateHyiena(nullptr, nullptr), 167, {0, 0, 10, 10});
        animals.push_back(CreateHyienaActiveObject(2));
        hyena.animal = animals.back();
        hyena.routes.Append(PoolArray<Handle<>>());
        for (float x : {100.0f, 200.0f})
            hyena.routes.At(0).Append(
                Handle<>::FromIndex(Put(CreateHyienaWayPoint(), 168, {x + 300 * h, 100, 25, 25}).ownHandle));
        hyena.returning = true;
        packs.push_back({&hyena, animals.back().Get()});
    }
    packs[1].hyena->routes.Append(PoolArray<Handle<>>());
    packs[1].hyena->routes.At(1).Append(
        Handle<>::FromIndex(Put(CreateHyienaWayPoint(), 168, {400, 400, 25, 25}).ownHandle));

    // Along an edge, or over the earthquake route only: nothing.
    level->BlockHyenaWaypoints({125, 100, 50, 50}, true);
    level->BlockHyenaWaypoints({390, 390, 50, 50}, true);
    for (const Pack& p : packs)
    {
        EXPECT_FALSE(p.hyena->heldByConstruction);
        EXPECT_TRUE(p.hyena->returning);
        EXPECT_FALSE(p.animal->holdStill);
    }
    // Over the second waypoint of the first hyena only.
    level->BlockHyenaWaypoints({210, 110, 50, 50}, true);
    EXPECT_TRUE(packs[0].hyena->heldByConstruction);
    EXPECT_FALSE(packs[0].hyena->returning);
    EXPECT_TRUE(packs[0].animal->holdStill);
    EXPECT_FALSE(packs[1].hyena->heldByConstruction);
    // A rectangle over both hyenas' routes frees both.
    level->BlockHyenaWaypoints({0, 0, 1000, 1000}, false);
    for (const Pack& p : packs)
    {
        EXPECT_FALSE(p.hyena->heldByConstruction);
        EXPECT_TRUE(p.hyena->returning);
        EXPECT_FALSE(p.animal->holdStill);
    }
}

// The map fragment (variant 9) stays hidden until only three wrecks or fewer have not been
// dismantled. The wreck chosen is the k-th of those still standing. The fragment goes to that
// wreck's centre, and other fragment variants stay where they are.
TEST_F(LevelServicesTest, TheMapFragmentWaitsForTheLastThreeWrecksAndGoesToADrawnOne)
{
    Fragment& other = Put(CreateFragment(nullptr), 158, {-30, -30, 10, 10}, 1);
    Fragment& map = Put(CreateFragment(nullptr), 158, {-30, -30, 10, 10}, 9);
    map.InfoKey = PoolString("map info");
    std::vector<ParsingShips*> wrecks;
    for (int32_t i = 0; i < 5; ++i)
        wrecks.push_back(&Put(CreateParsingShips(nullptr, nullptr), 172, {100.0f * i, 50, 41, 21}));
    // Stage 3 marks a wreck as dismantled.
    wrecks[0]->stage = 3;
    level->mapFragmentPlaced = false;

    // Four left: stays hidden, no draw.
    gMemoryManager->randomSeed = 7;
    level->PlaceMapFragment();
    EXPECT_FALSE(level->mapFragmentPlaced);
    EXPECT_EQ(gMemoryManager->randomSeed, 7u);

    // Three left: k is drawn between 1 and 3 and counts the wrecks not yet dismantled.
    wrecks[2]->stage = 3;
    gMemoryManager->randomSeed = 7;
    // The same seed reproduces the level's draw, so the test knows which of the three standing
    // wrecks receives the fragment.
    const int32_t k = RandomInt(1, 3);
    const std::vector<ParsingShips*> standing{wrecks[1], wrecks[3], wrecks[4]};
    gMemoryManager->randomSeed = 7;
    level->PlaceMapFragment();
    ASSERT_TRUE(level->mapFragmentPlaced);
    const ParsingShips& chosen = *standing[size_t(k - 1)];
    // A wreck of 41 x 21 has its centre 20.5 across and 10.5 down, so y = 50 + 10.5 = 60.5. The
    // placement record truncates these to 20 and 60.
    EXPECT_EQ(map.x, chosen.x + 20.5f);
    EXPECT_EQ(map.y, 60.5f);
    EXPECT_EQ(map.placementRecord->x, int32_t(chosen.x) + 20);
    EXPECT_EQ(map.placementRecord->y, 60);
    EXPECT_EQ(other.x, -30.0f);

    // Placed once: nothing moves it again.
    map.x = 0;
    // mapFragmentPlaced blocks any further move.
    level->PlaceMapFragment();
    EXPECT_EQ(map.x, 0.0f);

    // One left: k = 1 without a draw.
    for (ParsingShips* w : standing)
        w->stage = 3;
    wrecks[4]->stage = 2;
    level->mapFragmentPlaced = false;
    gMemoryManager->randomSeed = 7;
    // With only wreck 4 standing, k is 1 without a draw, and the fragment lands at 400 + 20.5.
    level->PlaceMapFragment();
    EXPECT_EQ(gMemoryManager->randomSeed, 7u);
    EXPECT_EQ(map.x, 420.5f);
}

// Every RandomGenerationNPC on the level is set active.
TEST_F(LevelServicesTest, RandomCharactersWakeUp)
{
    RandomGenerationNPC& a = Put(CreateRandomGenerationNPC(1), 173, {0, 0, 5, 5});
    RandomGenerationNPC& b = Put(CreateRandomGenerationNPC(2), 173, {0, 0, 5, 5});
    a.active = false;
    b.active = false;
    level->ActivateRandomNpcs();
    EXPECT_TRUE(a.active);
    EXPECT_TRUE(b.active);
}

// The rewind gives back 5% of the active band's length and resets its greenX to 0. Without the
// bonus flag, the main band gets 300 × 0.05 = 15. With the flag, the bonus band gets 120 × 0.05 =
// 6. The other band keeps its returnTime of -1 and its greenX.
TEST_F(LevelServicesTest, RewindGivesBackFivePercentOfTheActiveBand)
{
    level->metadata = CreateMetadataLevel(&MetadataNative::gMetadata.Level);
    Handle<GUI> gui = CreateGUI(level);
    testkit::PutGoalsPanelAnimations();
    Handle<GoalsPanel> goals = CreateGoalsPanel();
    gui->goalsPanel = goals;
    level->panel = gui;
    Handle<TimePanel> band = CreateTimePanel();
    Handle<TimePanelBonus> bonusBand = CreateTimePanelBonus();
    goals->timePanel = band;
    goals->timePanelBonus = bonusBand;
    band->bandLength = 300.0f;
    bonusBand->bandLength = 120.0f;
    band->greenX = bonusBand->greenX = 50.0f;

    level->RewindPanelTimer();
    EXPECT_EQ(band->returnTime, 15.0f);
    EXPECT_EQ(band->greenX, 0.0f);
    EXPECT_EQ(bonusBand->returnTime, -1.0f);
    EXPECT_EQ(bonusBand->greenX, 50.0f);

    band->returnTime = -1.0f;
    MetadataNative::gMetadata.Level.Level_Bonus_Settings.Level_Bonus = true;
    level->RewindPanelTimer();
    EXPECT_EQ(bonusBand->returnTime, 6.0f);
    EXPECT_EQ(bonusBand->greenX, 0.0f);
    EXPECT_EQ(band->returnTime, -1.0f);
}
} // namespace

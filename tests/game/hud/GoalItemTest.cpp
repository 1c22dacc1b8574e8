/*
 * Tests the goal items of the goals panel. It covers each goal type's text key, how
 * AddProgressFrom counts progress and launches one token on reaching the target, how completion
 * waits for that token, and the progress text. It also covers the clock stop on the last open
 * goal, the settlement goal driven by build places, and which map objects a click highlights. Each
 * test starts with MakePanel, then sets goals up by type and target with Goal, reaches their items
 * through Item, and lists or lands the flying tokens with Tokens and LandTokens.
 */
#include "game/hud/GoalItem.h"

#include "core/ThrowsZero.h"
#include "game/app/StartTables.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/DruidHut.h"
#include "game/buildings/FoodFactory.h"
#include "game/buildings/FoodFactory2.h"
#include "game/buildings/FoodFactory3.h"
#include "game/buildings/House.h"
#include "game/buildings/StoneFactory.h"
#include "game/buildings/StoneFactory2.h"
#include "game/buildings/WoodFactory.h"
#include "game/buildings/WoodFactory2.h"
#include "game/quests/Treasures.h"
#include "game/units/ActiveShip.h"

#include "HudTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace
{
using namespace Game;

using hudtest::Narrow;

// Every goal type's text key, as the goal table lists them.
const char* const kKeys[142] = {
    "wood goal", "water goal", "stone goal", "silver goal", "food goal", "bridge goal", "long bridge goal",
    "stair goal", "deck goal", "road woods goal", "tree goal", "light fire goal", "quest chest goal",
    "upgrade main building goal", "build house1 goal", "build house2 goal", "build house3 goal",
    "build house4 goal", "build house5 goal", "build house6 goal", "build foodfactory1 goal",
    "build woodfactory1 goal", "build stonefactory1 goal", "build foodfactory2 goal", "build woodfactory2 goal",
    "build stonefactory2 goal", "destroy house1 goal", "destroy house2 goal", "destroy house3 goal",
    "destroy house4 goal", "destroy house5 goal", "destroy house6 goal", "destroy foodfactory1 goal",
    "destroy woodfactory1 goal", "destroy stonefactory1 goal", "destroy foodfactory2 goal",
    "destroy woodfactory2 goal", "destroy stonefactory2 goal", "restore settlement goal", "upgrade house11 goal",
    "upgrade house21 goal", "upgrade house31 goal", "upgrade house41 goal", "upgrade house51 goal",
    "upgrade house61 goal", "upgrade house12 goal", "upgrade house22 goal", "upgrade house32 goal",
    "upgrade house42 goal", "upgrade house52 goal", "upgrade house62 goal", "repair fences goal info",
    "find flowers goal info", "find secret path goal info", "build druid hut goal info",
    "activate totem goal info", "find gate key goal info", "open tutorial end gate goal info",
    "find right path goal info", "restore wheat field goal info", "repair shuttle goal info",
    "drive away bear goal info", "collect acorns goal info", "restore trees goal info", "pontoon goal info",
    "collect crate boxes goal info", "repair stone pillar goal info", "drive away spider goal info",
    "bring chest back goal info", "collect cole goal info", "build ship goal info", "build snowman goal info",
    "remove spider nest goal info", "", "", "talk good shaman", "talk evil shaman", "talk elder",
    "talk trader", "rpair thatched hut", "tree put out", "repair boat station goal info", "head falls task",
    "collect statue fragments goal info", "repair statue goal info", "first talk azteck",
    "second tallk azteck", "Damb goal info", "remove web goal info", "Choke a fire",
    "Repair Building Elder Goal Info", "", "Repair Wagon Goal Info", "build Garden goal", "destroy Garden goal",
    "collect toxic plants", "collect cool tree", "cure azteck ill", "cooking grass", "repear parsing ship",
    "collect map", "kick away trol", "chath_maximum_fishing", "find_input_in_holl", "", "open cocoon",
    "watering_humans", "kill trol", "talk_greebnik", "grow_greeb", "bonus 0 goal", "bonus 1 goal",
    "find stone kings", "study gate", "find stone", "insert stone", "find child boy", "find shit", "find druid",
    "find tamohawk", "find mine", "grow leaves", "study totem", "talk azteck find child",
    "talk child find tamohawk", "talk red beard", "cast altar in 19 lvl", "fire decor Put Out", "sail away",
    "resource to fill", "pipe breakage", "clean field", "repair big bridge 1", "repair big bridge 2",
    "repair big bridge 3", "repair chine hous", "repair ship", "remove ice floe", "repair statue2",
    "talk chinese 01", "_zagluhka", "take pitcher"};

class GoalItemTest : public hudtest::HudTest
{
};

TEST_F(GoalItemTest, EveryGoalTypeHasItsTextKeyAndItsItem)
{
    // The goal table and kKeys must each hold one entry per goal type; the loop checks the free
    // lookup and each item's own key against the list.
    ASSERT_EQ(GoalTextKeys.Count(), GoalTypeCount);
    MakePanel();
    for (int32_t t = 0; t < GoalTypeCount; ++t)
    {
        EXPECT_EQ(std::string(GetGoalTextKey(t).CStr()), kKeys[t]) << t;
        EXPECT_EQ(Item(t).goalType, t);
        EXPECT_EQ(std::string(Item(t).textKey.CStr()), kKeys[t]) << t;
    }
    // Both the panel lookup and the free lookup throw for types outside 0 to 141.
    EXPECT_TRUE(ThrowsZero([&] { panel->GetGoalItem(142); }));
    EXPECT_TRUE(ThrowsZero([&] { panel->GetGoalItem(-1); }));
    EXPECT_TRUE(ThrowsZero([] { GetGoalTextKey(142); }));
    // An empty key gives an empty name.
    Goal(73, 1);
    EXPECT_TRUE(Item(73).BuildText().IsEmpty());
}

TEST_F(GoalItemTest, ProgressCountsOnlyWhileActiveAndLaunchesOneToken)
{
    MakePanel();
    Goal(GoalBridge, 5);
    GoalItem& bridge = Item(GoalBridge);
    const struct
    {
        int32_t counter;
        size_t tokens;
    } steps[] = {{2, 0}, {4, 0}, {5, 1}, {5, 1}};
    for (const auto& step : steps)
    {
        bridge.AddProgressFrom(2, Handle<>());
        EXPECT_EQ(bridge.counter, step.counter);
        EXPECT_EQ(Tokens().size(), step.tokens);
    }
    EXPECT_TRUE(bridge.done);
    EXPECT_TRUE(bridge.announced);

    // A goal waiting for an unreached one keeps nothing for later.
    Goal(GoalTree, 3, 0, {GoalStair});
    Goal(GoalStair, 1);
    GoalItem& tree = Item(GoalTree);
    // The tree waits on the stair, so these 2 are dropped rather than kept; once the stair is
    // reached, counting starts from 0.
    tree.AddProgressFrom(2, Handle<>());
    EXPECT_EQ(tree.counter, 0);
    Item(GoalStair).AddProgressFrom(1, Handle<>());
    EXPECT_TRUE(tree.IsActive());
    tree.AddProgressFrom(1, Handle<>());
    EXPECT_EQ(tree.counter, 1);

    // A demolition below the start moves the baseline with it.
    Goal(GoalBuildHouse1, 2);
    GoalItem& house = Item(GoalBuildHouse1);
    // Going to -1 below the start moves the baseline down too, so progress (counter minus
    // baseline) is 0. Two builds then give counter 1 and progress 2, the target.
    house.AddProgressFrom(-1, Handle<>());
    EXPECT_EQ(house.counter, -1);
    EXPECT_EQ(house.baseline, -1);
    EXPECT_EQ(house.GetProgress(), 0);
    house.AddProgressFrom(1, Handle<>());
    house.AddProgressFrom(1, Handle<>());
    EXPECT_EQ(house.counter, 1);
    EXPECT_EQ(house.GetProgress(), 2);
    EXPECT_TRUE(house.done);
    house.textKey = PoolString("ab");
    EXPECT_EQ(Narrow(house.BuildText()), "ab: 2/2");

    // A stock goal follows the stock both ways until reached, then stays reached.
    Goal(GoalWood, 10);
    GoalItem& wood = Item(GoalWood);
    const int32_t stock[] = {4, 2, 7, 10, 3};
    const int32_t counters[] = {4, 2, 7, 10, 10};
    // Each step adds the difference to the stock, so the counter follows it down from 4 to 2 and
    // up to 10, then keeps 10 when the stock falls to 3.
    for (int i = 0; i < 5; ++i)
    {
        wood.AddProgressFrom(stock[i] - wood.counter, Handle<>());
        EXPECT_EQ(wood.counter, counters[i]) << i;
    }
    EXPECT_TRUE(wood.IsReached());
}

TEST_F(GoalItemTest, CompleteOnlyOnceTheTokenArrives)
{
    MakePanel();
    // Completion awards the points of this event, 7 here.
    game->expirienceManager->pointsTable.Insert(PoolString("event_goal_completed"), 7);
    Goal(GoalDeck, 1);
    Goal(GoalStair, 2);
    GoalItem& deck = Item(GoalDeck);
    const Handle<GameObject> source = CreateObject<GameObject>();
    source->x = 300;
    source->y = 200;
    deck.AddProgressFrom(1, source);
    ASSERT_EQ(Tokens().size(), 1u);
    // The token starts at its source.
    EXPECT_EQ(Tokens()[0]->spline->points.At(0).x, 300);
    EXPECT_TRUE(deck.done);
    // Reaching the target marks the goal done, but it completes and pays only when its token
    // lands, and a second landing pays nothing more.
    EXPECT_FALSE(deck.IsComplete());
    EXPECT_EQ(game->expirienceManager->totalPoints, 0);
    LandTokens();
    EXPECT_TRUE(deck.tokenArrived);
    EXPECT_TRUE(deck.IsComplete());
    EXPECT_EQ(game->expirienceManager->totalPoints, 7);
    LandTokens();
    EXPECT_EQ(game->expirienceManager->totalPoints, 7);

    // A prerequisite without a target counts as reached but never completes.
    Goal(GoalTree, 2, 0, {GoalLightFire});
    EXPECT_TRUE(Item(GoalTree).IsActive());
    EXPECT_FALSE(Item(GoalTree).IsUnlocked());
    // One outside the table is skipped.
    Goal(GoalQuestChest, 2, 0, {500, -3});
    EXPECT_TRUE(Item(GoalQuestChest).IsActive());
    EXPECT_TRUE(Item(GoalQuestChest).IsUnlocked());
}

TEST_F(GoalItemTest, TextShowsTheCountOnlyForTargetsAboveOne)
{
    MakePanel();
    // A target above 1 shows progress over target, and a target of 1 or 0 shows only the name; the
    // watering and bonus types show the bare counter whatever the target.
    const struct
    {
        int32_t type, target, add;
        const char* text;
    } cases[] = {{GoalBridge, 1, 0, "ab"},
                 {GoalBridge, 3, 1, "ab: 1/3"},
                 {GoalWateringHumans, 3, 0, "ab: 0"},
                 {GoalBonus1, 4, 2, "ab: 2"},
                 {GoalCatchMaximumFishing, 0, 0, "ab"}};
    for (const auto& c : cases)
    {
        Goal(c.type, c.target);
        GoalItem& item = Item(c.type);
        // Reset clears progress left by an earlier case of the same type, since the bridge is used
        // twice.
        item.Reset();
        item.textKey = PoolString("ab");
        item.AddProgressFrom(c.add, Handle<>());
        EXPECT_EQ(Narrow(item.BuildText()), c.text) << c.type;
        item.UpdateText();
        // UpdateText must leave a text object in place for every case.
        EXPECT_NE(item.textObject.Get(), nullptr);
    }
}

TEST_F(GoalItemTest, TheLastOpenGoalStopsTheClock)
{
    GoalsPanel& goals = MakePanel();
    Goal(GoalBridge, 1);
    Goal(GoalStair, 1);
    goals.Update(0.0f);
    // The update counts 2 open goals. Reaching the bridge does not stop the clock, and after its
    // token lands the next update counts 1.
    EXPECT_EQ(goals.openCount, 2);
    Item(GoalBridge).AddProgressFrom(1, Handle<>());
    EXPECT_FALSE(level->timeStopped);
    LandTokens();
    goals.Update(0.0f);
    EXPECT_EQ(goals.openCount, 1);
    Item(GoalStair).AddProgressFrom(1, Handle<>());
    // Reaching the last open goal stops the clock at once, before its token has landed.
    EXPECT_TRUE(level->timeStopped);
}

TEST_F(GoalItemTest, SettlementGoalFollowsTheBuildPlaces)
{
    MakePanel();
    Goal(GoalRestoreSettlement, 1);
    Goal(GoalBridge, 1);
    BuildPlace& place = Place(CreateBuildPlace(nullptr, nullptr));
    GoalItem& settlement = Item(GoalRestoreSettlement);
    // The settlement counts as reached only for a taken place that holds nothing broken and has a
    // negative work timer. Making the place free again un-reaches it, clearing done and announced.
    const struct
    {
        bool free, holdsBroken;
        float work;
        bool reached;
    } cases[] = {{true, false, -1.0f, false}, {false, true, -1.0f, false}, {false, false, 0.0f, false},
                 {false, false, -1.0f, true}, {true, false, -1.0f, false}};
    for (const auto& c : cases)
    {
        place.free = c.free;
        place.holdsBroken = c.holdsBroken;
        place.WorkTimer = c.work;
        level->UpdateBuildPlaceGoal();
        EXPECT_EQ(settlement.done, c.reached);
        EXPECT_EQ(settlement.announced, c.reached);
    }
    // A goal of another type first reached checks the settlement again.
    place.free = false;
    Item(GoalBridge).AddProgressFrom(1, Handle<>());
    EXPECT_TRUE(settlement.done);
    // The three tokens are the settlement's first announcement, the bridge's, and the settlement's
    // again after the recheck.
    EXPECT_EQ(Tokens().size(), 3u);
}

// Which objects a click on a goal highlights.
TEST_F(GoalItemTest, AClickHighlightsTheObjectsOfTheGoal)
{
    MakePanel();
    // Adds a house of the given kind, broken flag and upgrade level to the map.
    const auto house = [&](int32_t kind, bool broken, int32_t upgrade = 1) -> MapObject&
    {
        House& h = Place(CreateHouse(kind, 0));
        h.broken = broken;
        h.level = upgrade;
        return h;
    };
    MapObject& brokenHouse2 = house(1, true);
    MapObject& house2 = house(1, false);
    MapObject& house2Level2 = house(1, false, 2);
    MapObject& house2Level3 = house(1, false, 3);
    MapObject& house3 = house(2, true);
    // What the buildings load, and the burnt look of the burnable factories, whose records name
    // no picture.
    testkit::PutBuildingAnimations();
    testkit::PutAnimation("_fire");
    BuildingObject& farm = Place(CreateFoodFactory(0));
    farm.broken = true;
    BuildingObject& sawmill = Place(CreateWoodFactory(0));
    BuildingObject& works2 = Place(CreateStoneFactory2());
    works2.burnt = true;
    BuildingObject& hut = Place(CreateDruidHut());
    hut.broken = true;
    BuildingObject& garden = Place(CreateFoodFactory3());
    BuildPlace& freePlace = Place(CreateBuildPlace(nullptr, nullptr));
    BuildPlace& usedPlace = Place(CreateBuildPlace(nullptr, nullptr));
    usedPlace.free = false;
    house3.x = 1.0f;
    // Ties the broken house to the taken place.
    static_cast<House&>(house3).place = Handle<>(usedPlace.ownHandle, true);
    MapObject& linked = Place(CreateObject<MapObject>());
    ActiveShip& ship = Place(CreateActiveShip(nullptr, nullptr));
    TreasureKey& key = Place(CreateTreasureKey(Handle<>(), 0.0f));
    TreasureKey& blinkingKey = Place(CreateTreasureKey(Handle<>(), 0.0f));
    blinkingKey.BlinkA = 0.5f;
    blinkingKey.BlinkCountA = 1;

    // The objects whose highlight each case checks; the ship and the keys are checked separately
    // below.
    const std::vector<MapObject*> all = {&brokenHouse2, &house2, &house2Level2, &house2Level3, &house3, &farm,
                                         &sawmill,      &works2, &hut,          &garden,       &freePlace,
                                         &usedPlace,    &linked};
    // Build goals light the broken or burnt buildings of their type, so the intact garden lights
    // nothing. Destroy goals light the intact ones. The settlement goal lights the broken house on
    // a taken place plus the free place, and the numbered types light the houses listed.
    const struct
    {
        int32_t type;
        std::vector<MapObject*> lit;
    } cases[] = {
        {15, {&brokenHouse2}},
        {GoalBuildFoodFactory, {&farm}},
        {GoalBuildStoneFactory2, {&works2}},
        {GoalBuildDruidHut, {&hut}},
        {GoalBuildGarden, {}},
        {27, {&house2, &house2Level2, &house2Level3}},
        {GoalDestroyWoodFactory, {&sawmill}},
        {GoalDestroyGarden, {&garden}},
        {GoalRestoreSettlement, {&house3, &freePlace}},
        {40, {&house2}},
        {46, {&house2, &house2Level2}},
        {GoalTree, {&linked}},
    };
    for (const auto& c : cases)
    {
        for (MapObject* o : all)
            o->BlinkA = -1.0f;
        Goal(c.type, 2);
        GoalItem& item = Item(c.type);
        // Relinked to each case's item, yet only the tree case expects it lit.
        linked.goalLink = Handle<>(item.ownHandle, true);
        item.OnMouseDown(FloatPoint(0, 0), 0);
        for (size_t i = 0; i < all.size(); ++i)
        {
            const bool lit = std::find(c.lit.begin(), c.lit.end(), all[i]) != c.lit.end();
            EXPECT_EQ(all[i]->BlinkA == 0.0f, lit) << c.type << " object " << i;
        }
    }

    // The ship of the goal blinks itself.
    ship.goalLink = Handle<>(Item(GoalTree).ownHandle, true);
    Item(GoalTree).OnMouseDown(FloatPoint(0, 0), 0);
    // A linked ship uses its own blink fields, rising from 0.
    EXPECT_TRUE(ship.blinkRising);
    EXPECT_EQ(ship.blink, 0.0f);

    // Every gate key, with no other blink cut.
    linked.BlinkA = 0.5f;
    Goal(GoalFindGateKey, 1);
    Item(GoalFindGateKey).OnMouseDown(FloatPoint(0, 0), 0);
    EXPECT_EQ(key.BlinkA, 0.0f);
    EXPECT_TRUE(key.BlinkUpA);
    // An already blinking key keeps its BlinkA but has its count reset, and the linked object
    // keeps 0.5, so this click touches only keys.
    EXPECT_EQ(blinkingKey.BlinkA, 0.5f);
    EXPECT_EQ(blinkingKey.BlinkCountA, 0);
    EXPECT_EQ(linked.BlinkA, 0.5f);

    // Locked and complete goals highlight nothing.
    linked.BlinkA = -1.0f;
    Goal(GoalTree, 2, 0, {GoalStair});
    Goal(GoalStair, 1);
    // The tree is locked behind the unreached stair, so nothing lights.
    Item(GoalTree).OnMouseDown(FloatPoint(0, 0), 0);
    EXPECT_EQ(linked.BlinkA, -1.0f);
    Goal(GoalTree, 1);
    Item(GoalTree).AddProgressFrom(1, Handle<>());
    LandTokens();
    // Reached and landed, the tree is complete and again lights nothing.
    Item(GoalTree).OnMouseDown(FloatPoint(0, 0), 0);
    EXPECT_EQ(linked.BlinkA, -1.0f);
}
} // namespace

/*
 * Tests houses and the main building on a level built by the building fixture. They cover the
 * per-kind table of rows, assets and goal numbers, and the timed wood yield and what pauses it.
 * They also cover the shield, upgrade and star icons that Update refreshes, and the collection and
 * upgrade jobs queued by StartCollect or StartAction and finished through their callbacks. Goal
 * credit, the upgrade pulse, chimney smoke and presses on a frozen house are tested too. Most
 * tests call Start, then AddHouse, then drive the house with Update or the fixture's Step and read
 * its fields; TearDown undoes the global multiplier and levels table that tests change.
 */
#include "BuildingLevelFixture.h"

#include "game/app/LevelsInfo.h"
#include "game/app/StartTables.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/House.h"
#include "game/gui/AnimatedInfoIcon.h"
#include "game/gui/InfoIcon.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalItem.h"
#include "game/level/TaskCreators.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/Bonuses.h"

#include <cstring>
#include <string>

namespace
{
using namespace Game;
using buildingtest::BuildingLevelTest;

class HouseTest : public BuildingLevelTest
{
protected:
    // Undoes the two pieces of shared state that tests in this fixture change before the base
    // fixture tears the level down.
    void TearDown() override
    {
        // The multiplier is static, so a test that sets it to 2 would otherwise speed generation
        // in every later test.
        Bonus::ResourcesGenerationSpeedMultiplier = 1.0f;
        // Drops the rows Caps appended, so a cap set by one test does not decide upgrade rows in
        // the next.
        game->levels.levels.Clear();
        BuildingLevelTest::TearDown();
    }

    // The level's row with the caps; level 5 reads row 4.
    void Caps(int32_t house, int32_t mainBuilding = 1)
    {
        // Pads the table with default rows so At(4) exists; rows already present are kept, so an
        // empty table gains five and a longer one none.
        while (game->levels.levels.Count() < 5)
            game->levels.levels.Append(LevelInfo());
        game->levels.levels.At(4).maxHouseLevel = house;
        game->levels.levels.At(4).maxMainBuildingLevel = mainBuilding;
    }

    // A complete house of the kind on a place at (300, 300); its rows produce 3 wood every 2 s.
    House& AddHouse(int32_t kind = 2)
    {
        // All six house rows get the same numbers, so any kind yields 3 wood per 2-second period
        // into one slot. Collecting that yield costs 1 wood and 1 person and takes 1.5 s; the
        // tests below rely on these values.
        for (const char* key : {"house1", "house2", "house3", "house4", "house5", "house6"})
        {
            ObjectInfo& row = BalanceRow(key);
            row.updateTime = 2.0f;
            row.woodProfit = 3;
            row.slots = 1;
            row.collectWood = 1;
            row.collectPeople = 1;
            row.collectTime = 1.5f;
        }
        // The kind's prototype record gets one worker point and one enter point; the Count check
        // stops a second AddHouse of the same kind from appending them again.
        ObjectEditor* kindRecord = HouseEditor::GetOrCreate(PoolString(kHouseKinds[kind].prototype));
        if (kindRecord->workerPoints.Count() == 0)
        {
            kindRecord->workerPoints.Append({10, 30, 4, false});
            kindRecord->enterPoints.Append({10, 30, 4, false});
        }
        // Places are numbered from one while kinds are indexed from zero: the default kind 2
        // yields place 3 and the house3 rows.
        BuildPlace& place = AddPlace(kind + 1);
        // Finds the house by matching the slot of the house's place handle to the new place's own
        // handle.
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* house = dynamic_cast<House*>(level->ObjectAt(i)); house != nullptr && house->place.Slot() == place.ownHandle)
                return *house;
        // Throwing makes the test fail when no house was created on the place.
        throw 0;
    }

    static bool ShieldShown(const House& house) { return house.shieldIcon->shown; }
};

TEST_F(HouseTest, TheKindTableFollowsTheRules)
{
    // Each of the six kinds k is checked against the naming and numbering pattern for house k+1.
    for (int32_t k = 0; k < 6; ++k)
    {
        SCOPED_TRACE(k);
        const HouseKind& row = kHouseKinds[k];
        const std::string n = std::to_string(k + 1);
        EXPECT_EQ(std::string(row.rows[0]), "house" + n);
        EXPECT_EQ(std::string(row.rows[1]), "house" + n + "up2");
        EXPECT_EQ(std::string(row.rows[2]), "house" + n + "up3");
        // A null fire row is compared as an empty string; only kinds 0 and 1 have one, e.g.
        // house1_fire.
        EXPECT_EQ(row.fireRow != nullptr ? std::string(row.fireRow) : "", k < 2 ? "house" + n + "_fire" : "");
        EXPECT_EQ(std::string(row.prototype), "Objects\\Buildings\\House" + n);
        EXPECT_EQ(std::string(row.placement), std::string("Objec\xB8ts\\Building\\House") + n + "_");
        EXPECT_EQ(std::string(row.snowImage), "data\\images\\objects\\buildings\\house" + n + "\\snow");
        EXPECT_EQ(std::string(row.snowBrokenImage), "data\\images\\objects\\buildings\\house" + n + "\\snow_broken");
        EXPECT_EQ(std::string(row.smokeRecord), "Objects\\HouseSmoke\\Particles\\House" + n);
        EXPECT_EQ(std::string(row.infoKey), "house" + n + " info");
        // Goal numbers run in blocks of six: kind 2 expects build 16, destroy 28, second upgrade
        // 41 and third upgrade 47.
        EXPECT_EQ(row.buildGoal, 14 + k);
        EXPECT_EQ(row.destroyGoal, 26 + k);
        EXPECT_EQ(row.upgradeGoal2, 39 + k);
        EXPECT_EQ(row.upgradeGoal3, 45 + k);
        EXPECT_EQ(std::string(row.buildExperience), "action_build_house" + n);
        EXPECT_EQ(std::string(row.demolishExperience), "action_demolish_house" + n);
        EXPECT_EQ(std::string(row.upgradeExperience[0]), "action_upgrade_house" + n + "_2");
        EXPECT_EQ(std::string(row.upgradeExperience[1]), "action_upgrade_house" + n + "_3");
        // Fireproof exactly for the kinds without a fire row.
        EXPECT_EQ(row.fireproof, k >= 2);
        MetadataNative::House* records[6] = {&MetadataNative::gMetadata.Objects.Buildings.Houses.House1,
                                             &MetadataNative::gMetadata.Objects.Buildings.Houses.House2,
                                             &MetadataNative::gMetadata.Objects.Buildings.Houses.House3,
                                             &MetadataNative::gMetadata.Objects.Buildings.Houses.House4,
                                             &MetadataNative::gMetadata.Objects.Buildings.Houses.House5,
                                             &MetadataNative::gMetadata.Objects.Buildings.Houses.House6};
        // record() must hand back the metadata record at the kind's own position in this array.
        EXPECT_EQ(row.record(), records[k]);
    }
}

// Kinds -1 and 6 lie just outside the table's indices 0 to 5.
TEST_F(HouseTest, AKindOutsideTheTableHasNoRowImagesOrGoals)
{
    Start();
    for (const int32_t kind : {-1, 6})
    {
        Handle<House> house = CreateHouse(kind, 1);
        EXPECT_EQ(house->Info, nullptr);
        EXPECT_EQ(house->UpgradeInfo, nullptr);
        EXPECT_EQ(house->snowImage.Get(), nullptr);
        EXPECT_EQ(house->chimneySmoke.Get(), nullptr);
        EXPECT_EQ(house->goalItem.Slot(), 0);
        EXPECT_FALSE(house->burning);
        // The build is marked complete first, so an empty store after 5 s comes from the missing
        // row rather than from being a site.
        house->buildProgress = 1.0f;
        house->Update(5.0f);
        EXPECT_EQ(house->storedCount, 0);
    }
}

TEST_F(HouseTest, ABurnableKindStartsOnFireOnItsFireRow)
{
    Start();
    // Kind 0 has a fire row, so it starts burning and reads that row; kind 2 is fireproof and
    // reads its plain row.
    Handle<House> burning = CreateHouse(0, 1);
    EXPECT_TRUE(burning->burning);
    EXPECT_EQ(burning->Info, &BalanceRow("house1_fire"));
    Handle<House> stone = CreateHouse(2, 1);
    EXPECT_FALSE(stone->burning);
    EXPECT_EQ(stone->Info, &BalanceRow("house3"));
}

TEST_F(HouseTest, GenerationStoresOneYieldWithTheShieldAndTheChime)
{
    Start();
    House& house = AddHouse();
    // One second of a 2-second period: nothing stored yet and progress reads 1/2.
    house.Update(1.0f);
    EXPECT_EQ(house.storedCount, 0);
    EXPECT_FLOAT_EQ(house.GetGenerationProgress(), 0.5f);
    house.Update(1.0f);
    // The second second completes the period: one yield of 3 wood is stored, the shield shows and
    // the completion chime is counted once.
    EXPECT_EQ(house.storedCount, 1);
    EXPECT_EQ(house.OwnInfo.woodProfit, 3);
    EXPECT_TRUE(ShieldShown(house));
    EXPECT_EQ(Count("building_resource_generation_completed"), 1);
    // Nothing more while a yield waits.
    house.Update(5.0f);
    EXPECT_EQ(house.storedCount, 1);
    // A waiting yield holds the timer at zero instead of letting 5 s accumulate.
    EXPECT_EQ(house.generationTime, 0.0f);
}

TEST_F(HouseTest, WhatStopsTheGenerationPeriod)
{
    Start();
    House& house = AddHouse();
    struct Case
    {
        const char* what;
        std::function<void(House&)> set;
    };
    const std::vector<Case> cases = {
        {"site", [](House& h) { h.buildProgress = 0.5f; }},
        {"ordered", [](House& h) { h.WorkTimer = 0.0f; }},
        {"upgrading", [](House& h) { h.upgrading = true; }},
        {"frozen", [](House& h) { h.frozen = true; }},
        {"icy", [](House& h) { h.ice = 0.5f; }},
    };
    // Each case switches on one condition that should hold generation; half a second of update
    // must leave the timer at zero.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // These lines restore a state in which generation runs: built, WorkTimer -1, not
        // upgrading, not frozen and free of ice.
        house.buildProgress = 1.0f;
        house.WorkTimer = -1.0f;
        house.upgrading = false;
        house.frozen = false;
        house.ice = 0.0f;
        house.generationTime = 0.0f;
        c.set(house);
        house.Update(0.5f);
        EXPECT_EQ(house.generationTime, 0.0f);
    }
}

TEST_F(HouseTest, TheGenerationBonusHalvesThePeriodAndBoostsOnlyWhileItRuns)
{
    Start();
    House& house = AddHouse();
    // A multiplier of 2 makes 0.5 s of update advance the timer by 1.0, so two such updates
    // complete the 2-second period.
    Bonus::ResourcesGenerationSpeedMultiplier = 2.0f;
    house.Update(0.5f);
    EXPECT_EQ(house.generationTime, 1.0f);
    // The boost particles run while the bonus speeds a running period.
    EXPECT_TRUE(house.boostParticles->started);
    house.Update(0.5f);
    EXPECT_EQ(house.storedCount, 1);
    // A yield waits: the period stands, and with the bonus gone the boost stops.
    Bonus::ResourcesGenerationSpeedMultiplier = 1.0f;
    house.Update(0.5f);
    EXPECT_FALSE(house.boostParticles->started);
}

TEST_F(HouseTest, NoSlotsCompletesPeriodsWithoutStoring)
{
    Start();
    House& house = AddHouse();
    // With no slot the 2.5 s still passes the period and resets the timer, but no yield, shield or
    // chime follows.
    house.slotCount = 0;
    house.Update(2.5f);
    EXPECT_EQ(house.generationTime, 0.0f);
    EXPECT_EQ(house.storedCount, 0);
    EXPECT_FALSE(ShieldShown(house));
    EXPECT_EQ(Count("building_resource_generation_completed"), 0);
}

TEST_F(HouseTest, TheTimeOutStopsPayOutWithTheTimerLeftFull)
{
    Start();
    House& house = AddHouse();
    // During the time-out 3 s fills the timer past its 2-second period without paying out.
    level->timeOut = true;
    house.Update(3.0f);
    EXPECT_EQ(house.storedCount, 0);
    EXPECT_GE(house.generationTime, 2.0f);
    level->timeOut = false;
    house.Update(0.0f);
    // Once the time-out clears, an update of zero length pays out because the timer is already
    // full.
    EXPECT_EQ(house.storedCount, 1);
}

TEST_F(HouseTest, ARowWithoutAPositivePeriodNeverProduces)
{
    Start();
    House& house = AddHouse();
    // Info points at the shared balance row, so this zero period applies to the house at once.
    house.Info->updateTime = 0.0f;
    house.Update(1.0f);
    house.Update(1.0f);
    EXPECT_EQ(house.storedCount, 0);
    // Progress reads 0 rather than any fraction when the period is not positive.
    EXPECT_EQ(house.GetGenerationProgress(), 0.0f);
}

TEST_F(HouseTest, TheShieldWaitsForTheEndOfDemolitionModeAndForACancelledCollection)
{
    Start();
    House& house = AddHouse();
    auto* gui = dynamic_cast<GUI*>(level->panel.Get());
    // A nonzero demolition mode hides the shield even though the yield is already stored.
    gui->demolitionMode = 1;
    house.Update(2.0f);
    EXPECT_EQ(house.storedCount, 1);
    EXPECT_FALSE(ShieldShown(house));
    gui->demolitionMode = 0;
    house.Update(0.0f);
    EXPECT_TRUE(ShieldShown(house));

    // Collection ordered: the shield hides; cancelled: it comes back and the cost is refunded.
    Give(5);
    People(3.0f);
    // With a yield waiting, StartAction orders a collection: WorkTimer becomes 0 and the 1-wood
    // cost drops the stock from 5 to 4.
    house.StartAction();
    EXPECT_EQ(house.WorkTimer, 0.0f);
    EXPECT_EQ(level->AvailableAmount(Level::WoodCounter), 4);
    house.Update(0.0f);
    EXPECT_FALSE(ShieldShown(house));
    // FinishAction cancels the order: WorkTimer returns to -1 and the 1 wood comes back.
    house.FinishAction();
    EXPECT_EQ(house.WorkTimer, -1.0f);
    EXPECT_EQ(level->AvailableAmount(Level::WoodCounter), 5);
    house.Update(0.0f);
    EXPECT_TRUE(ShieldShown(house));
}

TEST_F(HouseTest, CollectionActsThenCarriesHomeAndPaysAtOnce)
{
    Start();
    House& house = AddHouse();
    house.Update(2.0f);
    Give(5);
    People(3.0f);
    // StartCollect is called directly here, not through StartAction.
    house.StartCollect();
    GlobalTask* job = QueuedJob(house);
    ASSERT_NE(job, nullptr);
    // The job keeps the 1-wood collection cost as its refund.
    EXPECT_EQ(job->refund.woodProfit, 1);
    auto* sequence = dynamic_cast<Task*>(job->workTasks.ItemAt(0).Get());
    // The first work task is a sequence: a 1.5-second "action" whose end callback matters, then a
    // "carry" to the main building.
    ASSERT_EQ(sequence->subTasks.Count(), 2);
    auto* action = dynamic_cast<Task*>(sequence->subTasks.ItemAt(0).Get());
    auto* carry = dynamic_cast<Task*>(sequence->subTasks.ItemAt(1).Get());
    EXPECT_STREQ(action->name.CStr(), "action");
    EXPECT_EQ(action->duration, 1.5f);
    EXPECT_TRUE(action->onEnd.IsSet());
    EXPECT_STREQ(carry->name.CStr(), "carry");
    EXPECT_EQ(carry->target.Slot(), level->mainBuilding.Slot());

    // OnCollectDone is called with a hand-made action task instead of running the job to its end.
    Handle<Task> done = MakeActionTask(main->workers.ItemAt(0), 1.5f, 0);
    const int32_t before = level->AvailableAmount(Level::WoodCounter);
    house.OnCollectDone(done);
    EXPECT_EQ(house.storedCount, 0);
    EXPECT_EQ(house.OwnInfo.woodProfit, 0);
    EXPECT_EQ(house.WorkTimer, -1.0f);
    // The full 3-wood yield is added in one step, and store, profit and work timer are cleared.
    EXPECT_EQ(level->AvailableAmount(Level::WoodCounter), before + 3);
    house.Update(0.0f);
    EXPECT_FALSE(ShieldShown(house));
}

TEST_F(HouseTest, FireDrainsTheStoreAndFrostKeepsIt)
{
    Start();
    // Kind 2 cannot burn; frost keeps its 3 stored wood and hides the shield.
    House& frozen = AddHouse(2);
    frozen.Update(2.0f);
    frozen.frozen = true;
    frozen.Update(0.5f);
    EXPECT_EQ(frozen.OwnInfo.woodProfit, 3);
    EXPECT_FALSE(ShieldShown(frozen));

    House& house = AddHouse(0);
    house.Update(2.0f);
    ASSERT_EQ(house.OwnInfo.woodProfit, 3);
    // Kind 0 burns: its stored wood, count and timer are lost and it counts as broken.
    house.SetBurning(true);
    house.Update(0.0f);
    EXPECT_EQ(house.OwnInfo.woodProfit, 0);
    EXPECT_EQ(house.storedCount, 0);
    EXPECT_EQ(house.generationTime, 0.0f);
    EXPECT_TRUE(house.IsBroken());
}

TEST_F(HouseTest, TheCapDecidesTheUpgradeRow)
{
    // For cap 1 the house has no upgrade row; for cap 2 it has the second row only; for cap 3 it
    // has the second, then the third.
    for (const int32_t cap : {1, 2, 3})
    {
        SCOPED_TRACE(cap);
        Caps(cap);
        Start();
        House& house = AddHouse();
        EXPECT_EQ(house.UpgradeInfo, cap > 1 ? &BalanceRow("house3up2") : nullptr);
        if (cap == 1)
            continue;
        // An empty handle is enough for OnUpgradeDone to raise the level and move to the next row.
        house.OnUpgradeDone(Handle<>());
        EXPECT_EQ(house.level, 2);
        EXPECT_EQ(house.Info, &BalanceRow("house3up2"));
        EXPECT_EQ(house.UpgradeInfo, cap > 2 ? &BalanceRow("house3up3") : nullptr);
    }
}

TEST_F(HouseTest, TheUpgradePromptAndItsIcons)
{
    Caps(3);
    ObjectInfo& next = BalanceRow("house3up2");
    // A next row costing no wood is never offered, even with 50 wood in stock; the gray icon
    // stands in for the upgrade icon.
    next.woodCost = 0;
    Start();
    House& house = AddHouse();
    // A next row costing nothing is never offered.
    Give(50);
    EXPECT_FALSE(house.CanUpgrade());
    house.Update(0.0f);
    EXPECT_TRUE(house.upgradeGrayIcon->shown);
    EXPECT_FALSE(house.upgradeIcon->shown);

    // These costs change the row after Start through the same reference, and CanUpgrade at once
    // reflects them.
    next.woodCost = 10;
    next.peopleCost = 2;
    next.timeCost = 4.0f;
    EXPECT_TRUE(house.CanUpgrade());
    house.Update(0.0f);
    EXPECT_TRUE(house.upgradeIcon->shown);
    // At any work timer but below 0 or exactly 1 neither icon shows.
    house.WorkTimer = 0.5f;
    house.Update(0.0f);
    EXPECT_FALSE(house.upgradeIcon->shown || house.upgradeGrayIcon->shown);
    house.WorkTimer = 1.0f;
    house.Update(0.0f);
    EXPECT_TRUE(house.upgradeIcon->shown);
    house.WorkTimer = -1.0f;
    // A shield shown: gray even when affordable.
    house.Update(2.0f);
    ASSERT_TRUE(ShieldShown(house));
    house.Update(0.0f);
    EXPECT_TRUE(house.upgradeGrayIcon->shown);
    EXPECT_FALSE(house.upgradeIcon->shown);
}

TEST_F(HouseTest, TwoWorkersRaiseTheLevelOnceAndStarsShowIt)
{
    Caps(3);
    ObjectInfo& next = BalanceRow("house3up2");
    next.woodCost = 10;
    next.peopleCost = 2;
    next.timeCost = 4.0f;
    Start();
    House& house = AddHouse();
    Give(50);
    People(3.0f);
    house.StartAction();
    GlobalTask* job = QueuedJob(house);
    ASSERT_NE(job, nullptr);
    ASSERT_EQ(job->workTasks.Count(), 2);
    // A people cost of 2 gives two work tasks and two units needed; the 10-wood cost takes the
    // stock from 50 to 40.
    EXPECT_EQ(job->unitsNeeded, 2);
    EXPECT_EQ(level->AvailableAmount(Level::WoodCounter), 40);
    auto* first = dynamic_cast<Task*>(dynamic_cast<Task*>(job->workTasks.ItemAt(0).Get())->subTasks.ItemAt(0).Get());
    auto* second = dynamic_cast<Task*>(dynamic_cast<Task*>(job->workTasks.ItemAt(1).Get())->subTasks.ItemAt(0).Get());
    EXPECT_STREQ(first->name.CStr(), "build");
    EXPECT_EQ(first->duration, 4.0f);
    EXPECT_TRUE(first->onEnd.IsSet());
    // Only the first worker's build task carries callbacks, so two workers raise the level once.
    EXPECT_FALSE(second->onStart.IsSet() || second->onProgress.IsSet() || second->onEnd.IsSet());
    // A handle to the first task is passed to its callbacks as they would receive it.
    const Handle<> task(first->ownHandle, true);
    first->onStart.Invoke(task);
    EXPECT_TRUE(house.upgrading);
    first->onEnd.Invoke(task);
    EXPECT_EQ(house.level, 2);
    EXPECT_FALSE(house.upgrading);
    EXPECT_EQ(Count("house_upgrade_finish"), 1);
    house.Update(0.0f);
    // Each level above the first lights one more star: level 2 shows the first, level 3 the second
    // too.
    auto* star0 = dynamic_cast<InfoIcon*>(house.starIcons.ItemAt(0).Get());
    auto* star1 = dynamic_cast<InfoIcon*>(house.starIcons.ItemAt(1).Get());
    EXPECT_TRUE(star0->shown);
    EXPECT_FALSE(star1->shown);
    house.OnUpgradeDone(Handle<>());
    house.Update(0.0f);
    EXPECT_EQ(house.level, 3);
    EXPECT_TRUE(star1->shown);
    // At cap 3, level 3 has no further row.
    EXPECT_EQ(house.UpgradeInfo, nullptr);
}

TEST_F(HouseTest, AHouseCreditsItsBuildUpgradeAndDemolitionGoals)
{
    Start();
    GoalsPanel& goals = PutGoalsPanel();
    const HouseKind& kind = kHouseKinds[2];
    // Each of kind 2's four goals is registered with the value 2.
    for (int32_t type : {kind.buildGoal, kind.upgradeGoal2, kind.upgradeGoal3, kind.destroyGoal})
        Goal(type, 2);
    House& house = AddHouse(2);
    const auto progress = [&](int32_t type) { return goals.GetGoalItem(type)->GetProgress(); };

    // The build is credited on the update after it ends, once.
    house.OnBuilt();
    EXPECT_EQ(progress(kind.buildGoal), 0);
    house.Update(0.0f);
    EXPECT_EQ(progress(kind.buildGoal), 1);
    house.Update(0.0f);
    EXPECT_EQ(progress(kind.buildGoal), 1);

    // The first upgrade credits only the second-level goal, the next one only the third-level
    // goal.
    house.OnUpgradeDone(Handle<>());
    EXPECT_EQ(progress(kind.upgradeGoal2), 1);
    EXPECT_EQ(progress(kind.upgradeGoal3), 0);
    house.OnUpgradeDone(Handle<>());
    EXPECT_EQ(progress(kind.upgradeGoal2), 1);
    EXPECT_EQ(progress(kind.upgradeGoal3), 1);

    house.OnDemolished();
    EXPECT_EQ(progress(kind.destroyGoal), 1);
}

TEST_F(HouseTest, OnlyHouseSixCreditsAnUpgradeFinishedBeforeItsGoalOpened)
{
    Start();
    GoalsPanel& goals = PutGoalsPanel();
    // Each upgrade goal waits for the first house's build goal.
    Goal(kHouseKinds[0].buildGoal, 1);
    for (int32_t k = 0; k < 6; ++k)
        Goal(kHouseKinds[k].upgradeGoal2, 2, 0, {kHouseKinds[0].buildGoal});
    std::vector<House*> houses;
    for (int32_t k = 0; k < 6; ++k)
    {
        houses.push_back(&AddHouse(k));
        // Each house upgrades and updates while its goal is still closed, so no progress is
        // recorded.
        houses.back()->OnUpgradeDone(Handle<>());
        houses.back()->Update(0.0f);
    }
    for (int32_t k = 0; k < 6; ++k)
        EXPECT_EQ(goals.GetGoalItem(kHouseKinds[k].upgradeGoal2)->GetProgress(), 0) << k;

    // The goal opens: house 6's upgrade is counted on its next update, once; the others' never.
    goals.GetGoalItem(kHouseKinds[0].buildGoal)->SetProgress(1);
    for (int32_t step = 0; step < 2; ++step)
        for (House* house : houses)
            house->Update(0.0f);
    for (int32_t k = 0; k < 6; ++k)
        EXPECT_EQ(goals.GetGoalItem(kHouseKinds[k].upgradeGoal2)->GetProgress(), k == 5 ? 1 : 0) << k;
}

TEST_F(HouseTest, ThePulseScalesTheHousesDrawsOnlyWhileUpgrading)
{
    BuildStartCurves();
    struct Key
    {
        float time;
        float scale;
    };
    // The bump curve rises from 1 to 1.05 at 0.075 s and is back at 1 by 0.125 s and ever after.
    for (const Key& key : {Key{0.0f, 1.0f}, Key{0.075f, 1.05f}, Key{0.125f, 1.0f}, Key{0.5f, 1.0f}, Key{99.0f, 1.0f}})
        EXPECT_NEAR(BuildingBumpScaleCurve.Evaluate(key.time), key.scale, 1e-5f) << key.time;

    Start();
    House& house = AddHouse();
    const Transform2D before = queue->transform2D;
    house.upgrading = true;
    house.hammerTime = 0.075f;
    {
        // While the scope lives and the house is upgrading, the queue's transform is changed for
        // the bump; leaving the scope puts back the exact bytes.
        PulseScope pulse(house, *queue, house.upgrading, house.hammerTime);
        const Transform2D inside = queue->transform2D;
        EXPECT_NE(std::memcmp(&inside, &before, sizeof(Transform2D)), 0);
    }
    const Transform2D after = queue->transform2D;
    EXPECT_EQ(std::memcmp(&after, &before, sizeof(Transform2D)), 0);
    {
        // When not upgrading, the scope leaves the transform untouched even at the curve's peak
        // time.
        PulseScope still(house, *queue, false, 0.075f);
        const Transform2D inside = queue->transform2D;
        EXPECT_EQ(std::memcmp(&inside, &before, sizeof(Transform2D)), 0);
    }
}

TEST_F(HouseTest, AMainBuildingUpgradeAddsAWorkerAndFanfare)
{
    // The house cap of 1 is unused here; the main building cap of 3 gives it second and third
    // rows.
    Caps(1, 3);
    ObjectInfo& next = BalanceRow("main building up2");
    next.woodCost = 10;
    next.peopleCost = 1;
    next.timeCost = 2.0f;
    Start();
    EXPECT_EQ(main->UpgradeInfo, &next);
    Give(20);
    People(3.0f);
    EXPECT_TRUE(main->CanUpgrade());
    main->StartAction();
    GlobalTask* job = QueuedJob(*main);
    ASSERT_NE(job, nullptr);
    auto* sequence = dynamic_cast<Task*>(job->workTasks.ItemAt(0).Get());
    ASSERT_EQ(sequence->subTasks.Count(), 2);
    // The upgrade sequence ends with a task aimed at the main building itself.
    EXPECT_EQ(dynamic_cast<Task*>(sequence->subTasks.ItemAt(1).Get())->target.Slot(), level->mainBuilding.Slot());
    main->OnUpgradeDone(Handle<>());
    EXPECT_EQ(main->level, 2);
    EXPECT_EQ(main->Info, &next);
    ASSERT_EQ(main->workers.Count(), 2);
    auto* added = dynamic_cast<Worker*>(main->workers.ItemAt(1).Get());
    const FloatPoint anchor = added->GetHotSpot();
    // The new worker is placed so that its hot spot, not its corner, sits at x 110.
    EXPECT_EQ(added->x, 110.0f - anchor.x);
    EXPECT_EQ(Count("base_upgrade_finish"), 1);
    EXPECT_EQ(main->UpgradeInfo, &BalanceRow("main building up3"));
}

TEST_F(HouseTest, TheChimneySmokesAgainOnceItsYieldIsCollected)
{
    Start();
    House& house = AddHouse();
    Give(5);
    People(3.0f);
    ParticlesObject& smoke = *house.chimneySmoke.Get();
    // While producing, the chimney smokes.
    Step(10);
    EXPECT_EQ(smoke.started, 1);
    // A yield waits: the smoke stops and lingers out.
    Step(int32_t(2.0f / kStep));
    ASSERT_EQ(house.storedCount, 1);
    EXPECT_EQ(smoke.started, 0);
    Step(int32_t(4.0f / kStep));

    // Collected, it smokes again, and its newest emitter runs on with the level's steps.
    house.StartCollect();
    // Steps until the collection empties the store, giving up after 20 s of level time.
    for (int i = 0; i < int(20.0f / kStep) && house.storedCount != 0; ++i)
        Step();
    ASSERT_EQ(house.storedCount, 0);
    Step(5);
    ASSERT_EQ(smoke.started, 1);
    ASSERT_GT(smoke.items.Count(), 0);
    const float before = smoke.items.ItemAt(smoke.items.Count() - 1).time;
    Step(60);
    EXPECT_EQ(smoke.started, 1);
    // The newest emitter's time advances by each of the 60 steps, within 1e-3.
    EXPECT_NEAR(smoke.items.ItemAt(smoke.items.Count() - 1).time, before + 60 * kStep, 1e-3f);
}

TEST_F(HouseTest, TheChimneySmokeRisesFromTheMiddleOfTheHouse)
{
    Start();
    House& house = AddHouse();
    Step(10);
    const ParticlesObject& smoke = *house.chimneySmoke.Get();
    ASSERT_GT(smoke.items.Count(), 0);
    const ParticleItem& item = smoke.items.ItemAt(smoke.items.Count() - 1);
    const FloatPoint record{float(smoke.placementRecord->x), float(smoke.placementRecord->y)};
    // The newest particle starts at the house's centre shifted by the smoke record's placement
    // offset.
    EXPECT_EQ(item.x, house.x + house.width / 2.0f + record.x);
    EXPECT_EQ(item.y, house.y + house.height / 2.0f + record.y);
    EXPECT_GT(item.x, 0.0f);
}

TEST_F(HouseTest, AFrozenHouseRefusesAPressAtItsPictureUntilItsIceHasMelted)
{
    // The house's look has a picture, so a press at the screen point lands on it.
    const std::string picture = "data\\images\\objects\\buildings\\house3\\house";
    // Giving House3's image a picture with a frame lets a press at the screen point hit the house.
    PutFramedAnimation(picture, {1, 60.0f, 50.0f});
    MetadataNative::BuildingFields& look = MetadataNative::gMetadata.Objects.Buildings.Houses.House3.FactoriesField.BuildingFields;
    look.Image.Path = PoolString(picture.c_str());
    ++look.Image.revision;
    // Restore clears the picture and bumps the revision at scope exit, including when a failed
    // ASSERT returns early, so later tests see no picture.
    struct Restore
    {
        MetadataNative::BuildingFields& look;
        ~Restore()
        {
            look.Image.Path = PoolString("");
            ++look.Image.revision;
        }
    } restore{look};
    Start();
    House& house = AddHouse();
    Give(5);
    People(3.0f);
    // A period of generation leaves wood to collect: a press orders the collection.
    Step(int32_t(2.5f / kStep));
    ASSERT_GT(house.OwnInfo.woodProfit, 0);
    ASSERT_GT(house.width, 0.0f);
    const FloatPoint at{house.x + house.width * 0.5f, house.y + house.height * 0.5f};
    const auto press = [&] {
        level->OnMouseHover(at);
        level->OnMouseDown(at, 0);
        level->OnMouseUp(at, 0);
    };
    // The blizzard's frost: the press finds nothing to take it.
    house.frozen = true;
    Step(60);
    press();
    EXPECT_NE(level->hoveredObject.Slot(), house.ownHandle);
    EXPECT_EQ(house.WorkTimer, -1.0f);
    EXPECT_EQ(QueuedJob(house), nullptr);

    // Still more than a quarter of ice after 10 s of thaw (1.0 melts to 0.25 in 15 s).
    house.frozen = false;
    Step(int32_t(10.0f / kStep));
    press();
    EXPECT_EQ(house.WorkTimer, -1.0f);
    EXPECT_EQ(QueuedJob(house), nullptr);

    // Thawed: the same press orders the collection.
    Step(int32_t(6.0f / kStep));
    ASSERT_LE(house.ice, 0.25f);
    press();
    EXPECT_EQ(level->hoveredObject.Slot(), house.ownHandle);
    EXPECT_EQ(house.WorkTimer, 0.0f);
    EXPECT_NE(QueuedJob(house), nullptr);
}
} // namespace

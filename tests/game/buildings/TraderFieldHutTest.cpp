/*
 * Tests the trader, the wheat field and the thatched hut on the shared level fixture. Each test
 * sets a balance row and counters, places the object through the fixture's Put and starts its
 * action. It then drives the queued job's steps by hand with Progress and Finish. The trader's
 * deal is read back from the shared "simple npc" row, together with the resources it charges and
 * pays, its timer and the widths of what it draws, since every test image has its own width. The
 * field and the hut are checked for when goals make them clickable, what they charge and refund,
 * and how their images fade in as work goes on.
 */
#include "game/buildings/ThatchedHut.h"
#include "game/buildings/WheatField.h"
#include "game/units/Trader.h"

#include "core/MemoryManager.h"
#include "core/Random.h"
#include "engine/sound/SoundLibEntry.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/buildings/DruidHut.h"
#include "game/hud/GoalItem.h"
#include "game/level/ObjectSelection.h"
#include "game/units/Druid.h"

#include "LevelObjectTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
using namespace Game;

// Adds the images these objects draw, each with a distinct width so that a drawn box's width tells
// which image it came from, and keeps the placement records the objects point at.
class TraderFieldHutTest : public leveltest::LevelObjectTest
{
public:
    void SetUp() override
    {
        LevelObjectTest::SetUp();
        GuiTest::Put("data/particles/build_dust.pyro", prestest::Effect(0.3f));
        // The seller's pictures are 20 to 25 wide, in this order.
        float seller = 20.0f;
        for (const char* name : {"data\\images\\npcs\\seller\\seat", "data\\images\\npcs\\seller\\seat2",
                                 "data\\images\\npcs\\seller\\smoke", "data\\images\\npcs\\seller\\smoke2",
                                 "data\\images\\npcs\\seller", "data\\images\\npcs\\seller\\table"})
            AddImage(name, 0, 0, seller++, 20);
        // Resource icons get widths 30 to 34 in the order food, wood, stone, silver, water, the
        // same order as the kind numbers 0 to 4 used by the deals below, so an icon 32 wide is
        // stone.
        int width = 30;
        for (const char* icon : {"food", "wood", "stone", "silver", "water"})
            AddImage(std::string("data\\images\\gui\\resource_icons\\") + icon, 0, 0, float(width++), 10);
        AddImage("data\\images\\wheatfields\\corrupted_field_0", 0, 0, 40, 20);
        AddImage("data\\images\\wheatfields\\field", 0, 0, 41, 20);
        // The whole hut image is offset by (2, 3) and is 30 high; the repair test sees only its
        // lower 15 pixels drawn.
        AddImage("data\\images\\objects\\buildings\\thatchedhut\\thatched_hut", 2, 3, 40, 30);
        AddImage("data\\images\\objects\\buildings\\thatchedhut\\thatched_hut_broken", 0, 0, 44, 20);
    }

    // Points the object at its placement record, if one is given, before it joins the level, then
    // computes its bounds. The record must outlive the object, which is why Deal keeps its records
    // in the fixture.
    template <class T> T& Put(const Handle<T>& object, GameObjectEditor* placement = nullptr)
    {
        if (placement != nullptr)
            object->placementRecord = placement;
        level->AddObject(object);
        object->UpdateBounds();
        return *object.Get();
    }

    // Makes a placement record at (200, 100) carrying a trade: the kind and amount paid, then the
    // kind and amount received, with kinds 0 to 4 as food, wood, stone, silver, water. Each record
    // sits in its own heap block, so pushing more records never moves the ones traders already
    // point at.
    GameObjectEditor& Deal(int32_t priceKind, int32_t price, int32_t yieldKind, int32_t yield)
    {
        placements.push_back(std::make_unique<GameObjectEditor>());
        GameObjectEditor& p = *placements.back();
        p.x = 200;
        p.y = 100;
        p.resourcesBuyType = priceKind;
        p.resourcesBuy = price;
        p.resourcesSaleType = yieldKind;
        p.resourcesSale = yield;
        return p;
    }

    std::vector<std::unique_ptr<GameObjectEditor>> placements;
    ObjectEditor kind;
};

TEST_F(TraderFieldHutTest, TheTraderWritesItsDealIntoTheSharedRow)
{
    // Every trader reads and writes this one row, so a deal shows here right after SetDeal.
    ObjectInfo& row = *game->objects.FindRow("simple npc");
    struct Case
    {
        int32_t priceKind, price, yieldKind, yield;
        int32_t food, wood, stone, silver, water; // costs
        int32_t foodP, woodP, stoneP, silverP, waterP;
    };
    // Each case is the deal, then the five expected cost fields and the five expected profit
    // fields. In the first case, kind 1 costs 5 wood and kind 0 pays 7 food, and every other field
    // must be back at 0.
    const Case cases[] = {
        {1, 5, 0, 7, 0, 5, 0, 0, 0, 7, 0, 0, 0, 0},
        {4, 3, 3, 2, 0, 0, 0, 0, 3, 0, 0, 0, 2, 0},
        // Equal kinds set both fields of that resource.
        {2, 4, 2, 9, 0, 0, 4, 0, 0, 0, 0, 9, 0, 0},
        // A kind outside 0..4 leaves its side at 0.
        {5, 4, -1, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    kind.variant = 0;
    // The record's own deal is replaced by the first SetDeal in the loop.
    Trader& trader = Put(CreateTrader(&kind, &Deal(1, 1, 0, 1)));
    for (const Case& c : cases)
    {
        trader.SetDeal(c.priceKind, c.price, c.yieldKind, c.yield);
        EXPECT_EQ((std::vector<int32_t>{row.foodCost, row.woodCost, row.stoneCost, row.silverCost, row.waterCost}),
                  (std::vector<int32_t>{c.food, c.wood, c.stone, c.silver, c.water}))
            << c.priceKind;
        EXPECT_EQ((std::vector<int32_t>{row.foodProfit, row.woodProfit, row.stoneProfit, row.silverProfit,
                                        row.waterProfit}),
                  (std::vector<int32_t>{c.foodP, c.woodP, c.stoneP, c.silverP, c.waterP}))
            << c.priceKind;
    }
    // The icon of the last valid price kind (stone) stays.
    EXPECT_EQ(trader.priceIcon->resource->box.width, 32.0f);
    // A second trader's deal is the one both offer.
    Put(CreateTrader(&kind, &Deal(0, 8, 1, 6)));
    // Creating the second trader rewrites the row with its 8-food price, and the first trader
    // still points at that same row.
    EXPECT_EQ(row.foodCost, 8);
    EXPECT_EQ(trader.Info, &row);
}

TEST_F(TraderFieldHutTest, TheTraderPaysItsYieldAfterThreeTalksAndRefusesWithoutAWorker)
{
    // One worker and no time cost; the deal comes from the record below, 4 wood for 6 stone.
    Row("simple npc", 1, 0.0f, 0, 0, 0);
    SetCounter(Level::WoodCounter, 10);
    kind.variant = 1;
    Trader& trader = Put(CreateTrader(&kind, &Deal(1, 4, 2, 6)));
    AddMainBuilding(false);
    // A main building without a worker: the action is refused, no job is queued and the 10 wood
    // stay.
    trader.StartAction();
    EXPECT_EQ(Workers().jobs.Count(), 0);
    EXPECT_EQ(Amount(Level::WoodCounter), 10);

    // A second main building, this one holding a worker, becomes the level's main building;
    // starting now takes the 4 wood at once (10 to 6).
    AddMainBuilding(true);
    trader.StartAction();
    EXPECT_EQ(Amount(Level::WoodCounter), 6);
    GlobalTask& job = QueuedJob(Workers());
    EXPECT_EQ(Name(ApproachOf(job, 0)), "carry");
    Task& talk = StepOf(job, 0, 0);
    EXPECT_EQ(Name(talk), "talk");
    EXPECT_EQ(talk.workFlag, 0);
    // Three plays of 10 frames of 0.1 s.
    EXPECT_NEAR(talk.duration, 3.0f, 1e-5f);
    EXPECT_EQ(Name(StepOf(job, 0, 1)), "carry");
    talk.onStart.Invoke(Handle<>::FromIndex(talk.ownHandle));
    EXPECT_FALSE(trader.idleLook);
    // At 1.5 s of the 3 s talk the timer reads 1.5 / 3 = 0.5.
    Progress(talk, 1.5f);
    EXPECT_EQ(trader.WorkTimer, 0.5f);
    // Finishing with a unit pays the 6 stone and puts the timer back to -1.
    Finish(talk, Handle<>::FromIndex(AddWorker().ownHandle));
    EXPECT_TRUE(trader.idleLook);
    EXPECT_EQ(trader.WorkTimer, -1.0f);
    EXPECT_EQ(Amount(Level::StoneCounter), 6);
}

TEST_F(TraderFieldHutTest, OnLevelThirtyTheTraderAsksForANewResourceAndPaysWater)
{
    // On level 30 each finished deal picks a new price kind at random and switches the yield to
    // water, keeping the amount of 6.
    level->levelNumber = 30;
    Row("simple npc", 1, 0.0f, 0, 0, 0);
    kind.variant = 0;
    GameObjectEditor& deal = Deal(1, 4, 2, 6);
    Trader& trader = Put(CreateTrader(&kind, &deal));
    ASSERT_NE(trader.table.Get(), nullptr);
    for (uint32_t seed : {1u, 2u, 3u, 77u, 1000u})
    {
        gMemoryManager->randomSeed = seed;
        // The expected kind is one mixing step of the seed: s = seed × 214013 + 2531011, then (s ^
        // (s >> 15)) & 3. For seed 1, s = 2745024 with low bits 00, and s >> 15 = 83 with low bits
        // 11, so the kind is 3. The mask means water (4) never comes out as a price.
        uint32_t s = seed * 214013u + 2531011u;
        trader.OnDealDone(Handle<>());
        EXPECT_EQ(deal.resourcesBuyType, int32_t((s ^ (s >> 15)) & 3u));
        EXPECT_EQ(deal.resourcesSaleType, 4);
        EXPECT_EQ(game->objects.FindRow("simple npc")->waterProfit, 6);
    }
    // The table and the price icon draw beside the trader.
    const auto widths = [&] {
        device.ClearLog();
        trader.Draw(*queue);
        std::vector<int> out;
        for (const Box& b : Boxes())
            out.push_back(int(b.w));
        return out;
    };
    // The seat, the table and the icon of the wanted kind.
    const int icon = 30 + deal.resourcesBuyType;
    EXPECT_EQ(widths(), (std::vector<int>{20, 25, icon}));
    // A snowy record shows the snowy seat.
    deal.snow = true;
    EXPECT_EQ(widths(), (std::vector<int>{21, 25, icon}));
}

TEST_F(TraderFieldHutTest, TheWheatFieldIsHealedOnceByADruidOfTheFirstHut)
{
    // Healing costs 1 wood on a row of 2 s; the field is offered only after goal 10 has progressed
    // and its tokens have landed.
    Row("wheat field", 1, 2.0f, 1, 0, 0);
    SetCounter(Level::WoodCounter, 5);
    Goal(59, 1, 0, {10});
    Goal(10, 1);
    kind.variant = 0;
    GameObjectEditor placement;
    WheatField& field = Put(CreateWheatField(&kind), &placement);
    // The field's work is a druid job, so it goes to the druid queue and not the workers'.
    EXPECT_TRUE(field.druidJob);
    field.Update(0.01f);
    EXPECT_FALSE(field.NormalSelectable);
    Item(10).AddProgressFrom(1, Handle<>());
    LandTokens();
    field.Update(0.01f);
    EXPECT_TRUE(field.NormalSelectable);

    // No druid hut: refused, nothing paid.
    field.StartAction();
    EXPECT_EQ(Druids().jobs.Count(), 0);
    EXPECT_EQ(Amount(Level::WoodCounter), 5);

    // One hut with a druid in the level's list is enough: the job is queued and 1 wood is charged
    // (5 to 4).
    Handle<DruidHut> hut = CreateDruidHut();
    hut->druid = CreateDruid(hut);
    level->druidHuts.Append(hut);
    field.StartAction();
    EXPECT_EQ(Amount(Level::WoodCounter), 4);
    GlobalTask& job = QueuedJob(Druids());
    EXPECT_TRUE(job.druidJob);
    Task& cast = StepOf(job, 0, 0);
    EXPECT_EQ(Name(cast), "cast");
    // The cast lasts 2.5 s, not the row's 2 s, and it is the sequence's only step, with no carry
    // back.
    EXPECT_NEAR(cast.duration, 2.5f, 1e-5f);
    ASSERT_EQ(dynamic_cast<Task*>(job.workTasks.ItemAt(0).Get())->subTasks.Count(), 1);
    cast.onStart.Invoke(Handle<>::FromIndex(cast.ownHandle));
    EXPECT_FALSE(field.NormalSelectable);
    // Halfway: both images at alpha 127.
    Progress(cast, 1.25f);
    device.ClearLog();
    field.Draw(*queue);
    const std::vector<Box> half = Boxes();
    ASSERT_EQ(half.size(), 2u);
    // Alpha is 255 × 1.25 / 2.5 = 127.5, kept as 127, on both drawn images.
    EXPECT_EQ(half[0].colour >> 24, 127u);
    EXPECT_EQ(half[1].colour >> 24, 127u);
    // Finishing restores the field fully, credits goal 59 and drops its goal link, after which the
    // field is no longer offered.
    Finish(cast);
    EXPECT_EQ(field.restored, 1.0f);
    EXPECT_EQ(Item(59).counter, 1);
    EXPECT_EQ(field.goalLink.Get(), nullptr);
    field.Update(0.01f);
    EXPECT_FALSE(field.NormalSelectable);
    // A cast of no length: the alphas stay within 0..255.
    field.restored = -1.0f;
    device.ClearLog();
    field.Draw(*queue);
    const std::vector<Box> clamped = Boxes();
    ASSERT_EQ(clamped.size(), 1u);
    EXPECT_EQ(clamped[0].colour >> 24, 255u);

    // A variant without a corrupted image fades in from nothing.
    ObjectEditor other;
    other.variant = 3;
    WheatField& bare = Put(CreateWheatField(&other), &placement);
    EXPECT_EQ(bare.corruptedImage.Get(), nullptr);

    // The hut and its druid name each other: unlink them before the level goes.
    hut->druid = Handle<>();
    level->druidHuts.Clear();
}

TEST_F(TraderFieldHutTest, TheThatchedHutIsOfferedWhileItsGoalIsActiveAndRisesAsItIsRepaired)
{
    // Repair costs 2 wood over 4 s; both huts share the placement at (100, 50).
    Row("thatched hut", 1, 4.0f, 2, 0, 0);
    SetCounter(Level::WoodCounter, 5);
    Goal(79, 1, 0, {10});
    Goal(10, 1);
    AddMainBuilding(false);
    GameObjectEditor placement;
    placement.x = 100;
    placement.y = 50;
    ThatchedHut& hut = Put(CreateThatchedHut(&kind, &placement));
    ThatchedHut& second = Put(CreateThatchedHut(&kind, &placement));
    hut.Update(0.01f);
    EXPECT_FALSE(hut.NormalSelectable);
    Item(10).AddProgressFrom(1, Handle<>());
    LandTokens();
    hut.Update(0.01f);
    EXPECT_TRUE(hut.NormalSelectable);

    // Ordered and cancelled: refunded, and it can be ordered again.
    hut.StartAction();
    // Starting takes 2 wood (5 to 3); FinishAction before any work refunds it and sets the timer
    // back to -1.
    EXPECT_EQ(Amount(Level::WoodCounter), 3);
    hut.FinishAction();
    EXPECT_EQ(Amount(Level::WoodCounter), 5);
    EXPECT_EQ(hut.WorkTimer, -1.0f);
    hut.StartAction();
    Task& build = StepOf(QueuedJob(Workers()), 0, 0);
    EXPECT_EQ(Name(build), "build");
    build.onStart.Invoke(Handle<>::FromIndex(build.ownHandle));
    // Starting the build step starts the repair dust.
    EXPECT_TRUE(hut.repairDust->started);
    // 2 s of the 4 s build gives repairProgress 0.5.
    Progress(build, 2.0f);
    EXPECT_EQ(hut.repairProgress, 0.5f);
    // The ruin, then the lower half of the hut at alpha 127.
    device.ClearLog();
    hut.Draw(*queue);
    const std::vector<Box> rising = Boxes();
    ASSERT_EQ(rising.size(), 2u);
    // The ruin is drawn first. Then comes the whole hut cut to its lower 15 of 30 pixels, its top
    // at the hut's bottom (y + 30) minus 15.
    EXPECT_EQ(rising[0].x, 111.0f);
    EXPECT_EQ(rising[1].x, float(int32_t(hut.x)));
    EXPECT_EQ(rising[1].h, 15.0f);
    EXPECT_EQ(rising[1].y, float(int32_t(hut.y + 30.0f)) - 15.0f);
    EXPECT_EQ(rising[1].colour >> 24, 127u);

    // The level holding its voices back: no chime, but the goal is credited.
    Handle<AmbientSoundManager> ambience = CreateAmbientSoundManager();
    game->ambientSoundManager = ambience;
    level->quiet = true;
    // Finishing repairs the hut, credits goal 79 and clears its blocking, while the quiet level
    // adds no voice to the ambience manager.
    Finish(build);
    EXPECT_TRUE(hut.isRepaired);
    EXPECT_EQ(Item(79).counter, 1);
    EXPECT_EQ(ambience->voices.Count(), 0);
    EXPECT_FALSE(hut.blocking);
    // Quiet: the chime plays and joins the manager's channels.
    level->quiet = false;
    second.OnRepairDone(Handle<>());
    ASSERT_EQ(ambience->voices.Count(), 1);
    // The second hut is set back to unrepaired for the goal check below; the repaired first hut is
    // no longer offered.
    second.isRepaired = false;
    hut.Update(0.01f);
    EXPECT_FALSE(hut.NormalSelectable);
    // The goal is complete: the other hut is no longer offered.
    LandTokens();
    second.Update(0.01f);
    EXPECT_FALSE(second.NormalSelectable);
}
} // namespace

// What a villager collects: booked at once from a source, or carried home and delivered there; the
// "+N" texts, the collect effect and sound.
#include "game/buildings/BuildingLevelFixture.h"

#include "game/app/StartTables.h"
#include "game/level/MapObject.h"
#include "game/presentation/FloatText.h"
#include "game/quests/Bonuses.h"
#include "game/units/Human.h"
#include "testkit/DrawnDots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace Game;

class PayoutTest : public buildingtest::BuildingLevelTest
{
protected:
    void SetUp() override
    {
        BuildingLevelTest::SetUp();
        PutSound("worker_collect");
        PutSound("worker_collect_building");
    }
    void TearDown() override
    {
        unit = Handle<Human>();
        Bonus::ResourcesX2Multiplier = 1.0f;
        BuildingLevelTest::TearDown();
    }

    Human& StartWithUnit()
    {
        Start();
        // The default font sets the texts' line step.
        game->defaultFont = FontRef(GetFont(PoolString("Data\\Fonts\\float_text_font.font")).Get());
        unit = CreateObject<Human>();
        return AddUnit(unit, {400.0f, 300.0f});
    }

    int32_t DotsNear(FloatPoint at, float distance = 4.0f) { return testkit::DotsNear(DrawFrame(), at, distance); }

    static ObjectInfo Row(int32_t food, int32_t wood, int32_t stone, int32_t silver, int32_t water)
    {
        ObjectInfo row;
        row.foodProfit = food;
        row.woodProfit = wood;
        row.stoneProfit = stone;
        row.silverProfit = silver;
        row.waterProfit = water;
        return row;
    }

    struct Shown
    {
        std::string text;
        std::string icon;
        float centreX;
        float centreY;
    };
    std::vector<Shown> Texts()
    {
        std::vector<Shown> shown;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* label = dynamic_cast<FloatText*>(level->ObjectAt(i)))
                shown.push_back({mapobjtest::TextOf(*label), std::string(label->icon->resource->basePath.CStr()),
                                 label->x + label->width / 2.0f, label->y + label->height / 2.0f});
        return shown;
    }

    static std::vector<int32_t> Carried(const ObjectInfo& cargo)
    {
        return {cargo.foodProfit, cargo.woodProfit, cargo.stoneProfit, cargo.silverProfit, cargo.waterProfit};
    }

    Handle<Human> unit;
};

const std::string kIcons = "data\\images\\gui\\resource_icons\\";

TEST_F(PayoutTest, ACollectFromASourceIsBookedAtOnceWithTheEffectAndTheSourcesSound)
{
    StartWithUnit();
    MapObject& bush = Place(CreateObject<MapObject>(), Kind(2), {600.0f, 500.0f, 40.0f, 40.0f});
    struct Case
    {
        const char* what;
        MapObject* source;
        const char* sound;
    };
    for (const Case& c : {Case{"an object", &bush, "worker_collect"}, Case{"a building", main, "worker_collect_building"}})
    {
        const std::vector<int32_t> before = Stock();
        const size_t sounds = SoundNames().size();
        unit->ShowResourceGain(Row(3, 0, 2, 1, 4), Handle<>::FromIndex(c.source->ownHandle), true);

        EXPECT_EQ(Stock(), (std::vector<int32_t>{before[0] + 3, before[1], before[2] + 2, before[3] + 1, before[4] + 4}))
            << c.what;
        EXPECT_EQ(Carried(unit->cargo), (std::vector<int32_t>{0, 0, 0, 0, 0})) << c.what;
        ASSERT_EQ(SoundNames().size(), sounds + 1) << c.what;
        EXPECT_EQ(SoundNames().back(), c.sound) << c.what;
        const FloatPoint anchor = c.source->GetHotSpot();
        EXPECT_EQ(unit->collectEffect->started, 1) << c.what;
        EXPECT_EQ(unit->collectEffect->offsetX, c.source->x + anchor.x) << c.what;
        EXPECT_EQ(unit->collectEffect->offsetY, c.source->y + anchor.y) << c.what;
    }

    // The texts of the first collect: food, stone, silver, water, a line height + 5 apart, down from
    // the unit's top edge at its middle.
    const std::vector<Shown> texts = Texts();
    ASSERT_EQ(texts.size(), 8u);
    const float step = float(game->defaultFont->lineHeight + 5);
    ASSERT_GT(step, 5.0f);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"+3", "food_big"}, {"+2", "stone_big"}, {"+1", "silver_big"}, {"+4", "water_big"}};
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(texts[i].text, expected[i].first) << i;
        EXPECT_EQ(texts[i].icon, kIcons + expected[i].second) << i;
        EXPECT_NEAR(texts[i].centreX, 400.0f + unit->width / 2.0f, 0.5f) << i;
        EXPECT_NEAR(texts[i].centreY, 300.0f + float(i) * step, 0.5f) << i;
    }
}

TEST_F(PayoutTest, WithoutASourceTheLastPayoutIsCarriedAndDeliveredOnce)
{
    StartWithUnit();
    unit->busy = true;
    unit->ShowResourceGain(Row(5, 5, 5, 5, 5), Handle<>(), false);
    // The amounts replace what was carried, times the profit multiplier, truncated.
    Bonus::ResourcesX2Multiplier = 1.5f;
    unit->ShowResourceGain(Row(0, 3, 0, 0, 1), Handle<>(), false);
    EXPECT_EQ(Carried(unit->cargo), (std::vector<int32_t>{0, 4, 0, 0, 1}));
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Stock(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
    EXPECT_EQ(unit->collectEffect->started, 0);

    unit->DeliverCargo(Handle<>());
    EXPECT_FALSE(unit->busy);
    EXPECT_EQ(Stock(), (std::vector<int32_t>{0, 4, 0, 0, 1}));
    EXPECT_EQ(Carried(unit->cargo), (std::vector<int32_t>{0, 0, 0, 0, 0}));
    std::vector<Shown> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "+4");
    EXPECT_EQ(texts[0].icon, kIcons + "wood_big");
    EXPECT_EQ(texts[1].text, "+1");
    EXPECT_EQ(texts[1].icon, kIcons + "water_big");

    // Nothing left: a second delivery only frees the unit.
    unit->busy = true;
    unit->DeliverCargo(Handle<>());
    EXPECT_FALSE(unit->busy);
    EXPECT_EQ(Stock(), (std::vector<int32_t>{0, 4, 0, 0, 1}));
    EXPECT_EQ(Texts().size(), 2u);
}

TEST_F(PayoutTest, NothingToCollectShowsAndPlaysNothingButEmptiesTheCargo)
{
    StartWithUnit();
    MapObject& bush = Place(CreateObject<MapObject>(), Kind(2), {600.0f, 500.0f, 40.0f, 40.0f});
    // A field no payout sets still goes with the booking.
    unit->cargo.demolitionWoodProfit = 3;
    const size_t sounds = SoundNames().size();
    unit->ShowResourceGain(Row(0, 0, 0, 0, 0), Handle<>::FromIndex(bush.ownHandle), true);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(SoundNames().size(), sounds);
    EXPECT_EQ(unit->collectEffect->started, 0);
    EXPECT_EQ(Stock(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
    EXPECT_EQ(unit->cargo.demolitionWoodProfit, 0);
    EXPECT_FALSE(unit->IsCarrying());
}

TEST_F(PayoutTest, TheCollectBurstRunsOnTheLevelAtItsSource)
{
    StartWithUnit();
    // The gain's floating texts scale by the start curves, as the game builds them at its start.
    BuildStartCurves();
    // The level shows nothing in its first second.
    Step(60);
    MapObject& bush = Place(CreateObject<MapObject>(), Kind(2), {600.0f, 500.0f, 40.0f, 40.0f});
    const FloatPoint at{bush.x + bush.GetHotSpot().x, bush.y + bush.GetHotSpot().y};
    // Nothing is drawn at the source before the gain.
    EXPECT_EQ(DotsNear(at), 0);
    unit->ShowResourceGain(Row(3, 0, 0, 0, 0), Handle<>::FromIndex(bush.ownHandle), true);
    // On the level's list, so its steps run it and its draw draws it.
    EXPECT_GE(level->objects.IndexOf(unit->collectEffect), 0);
    Step(10);
    const ParticlesObject& burst = *unit->collectEffect.Get();
    ASSERT_GT(burst.items.Count(), 0);
    EXPECT_NEAR(burst.items.ItemAt(0).time, 10 * kStep, 1e-4f);
    EXPECT_EQ(burst.items.ItemAt(0).x, at.x);
    EXPECT_EQ(burst.items.ItemAt(0).y, at.y);
    // Over the next seconds the level's draw shows its dots at the source, none at the settings
    // record's own point.
    for (int second = 0; second < 3; ++second)
    {
        SCOPED_TRACE(second);
        EXPECT_GT(DotsNear(at), 0);
        EXPECT_EQ(DotsNear({0.0f, 0.0f}, 20.0f), 0);
        Step(int32_t(1.0f / kStep));
    }
}
} // namespace

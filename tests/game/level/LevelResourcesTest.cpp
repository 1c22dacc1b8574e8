/*
 * Tests of the level's resource bookkeeping: whether an ObjectInfo row can be afforded in
 * resources or workers, and how paying a cost or adding a profit moves the counters and raises
 * floating texts. Each test seeds the counters through the fixture's SetCounter(counter, base,
 * target), where the available amount is the base plus the target truncated toward zero. It then
 * fills only the row columns it needs and reads the result back through AvailableAmount or the
 * list of FloatText objects on the level.
 */
#include "MapObjectTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace mapobjtest;

class LevelResourcesTest : public MapObjectFixture
{
};

// Set 0 reads the build cost columns, set 1 the demolition columns and set 2 the collect columns.
// Any other set number, negative included, is refused even at a zero amount, and a null row is
// refused too.
TEST_F(LevelResourcesTest, HasResourcesComparesEachSetWithTheWholeAvailableAmounts)
{
    // Available: food 10 + 2 (target 2.9), wood 5 + 0 (target -0.5 truncates to 0), stone 3,
    // silver 4, water 6.
    SetCounter(Level::FoodCounter, 10, 2.9f);
    // The target of -0.5 adds nothing, so 5 wood is available, not 4. The "wood truncated toward
    // zero" case relies on this.
    SetCounter(Level::WoodCounter, 5, -0.5f);
    SetCounter(Level::StoneCounter, 3, 0.0f);
    // All four silver come from the target, which shows that the target counts toward the
    // available amount as much as the base does.
    SetCounter(Level::SilverCounter, 0, 4.0f);
    SetCounter(Level::WaterCounter, 6, 0.0f);
    // Each case fills one column chosen by pointer to member, so every comparison involves a
    // single resource and the other columns keep the row's defaults.
    struct Case
    {
        const char* what;
        int32_t set;
        int32_t ObjectInfo::*field;
        int32_t amount;
        bool expected;
    };
    // Worked example: food has 10 + 2 = 12 available, so a cost of 12 passes and 13 fails. Stone
    // has 3, so every stone case at 4 fails.
    const Case cases[] = {
        {"food equal", 0, &ObjectInfo::foodCost, 12, true},
        {"food one short", 0, &ObjectInfo::foodCost, 13, false},
        {"wood truncated toward zero", 0, &ObjectInfo::woodCost, 5, true},
        {"wood one short", 0, &ObjectInfo::woodCost, 6, false},
        {"stone", 0, &ObjectInfo::stoneCost, 4, false},
        {"silver", 0, &ObjectInfo::silverCost, 4, true},
        {"water", 0, &ObjectInfo::waterCost, 7, false},
        {"demolition food", 1, &ObjectInfo::demolitionFoodCost, 13, false},
        {"demolition wood", 1, &ObjectInfo::demolitionWoodCost, 5, true},
        {"demolition stone", 1, &ObjectInfo::demolitionStoneCost, 4, false},
        {"demolition silver", 1, &ObjectInfo::demolitionSilverCost, 5, false},
        {"demolition water", 1, &ObjectInfo::demolitionWaterCost, 7, false},
        {"collect food", 2, &ObjectInfo::collectFood, 12, true},
        {"collect wood", 2, &ObjectInfo::collectWood, 6, false},
        {"collect stone", 2, &ObjectInfo::collectStone, 4, false},
        {"collect silver", 2, &ObjectInfo::collectSilver, 5, false},
        {"collect water", 2, &ObjectInfo::collectWater, 6, true},
        {"the cost set ignores the collect columns", 0, &ObjectInfo::collectFood, 99, true},
        {"workers are no resource", 0, &ObjectInfo::peopleCost, 99, true},
        {"another set", 3, &ObjectInfo::foodCost, 0, false},
        {"a negative set", -1, &ObjectInfo::foodCost, 0, false},
    };
    for (const Case& c : cases)
    {
        // A fresh row for each case, so a column written by an earlier case cannot affect the next
        // one.
        ObjectInfo row;
        row.*c.field = c.amount;
        EXPECT_EQ(level->HasResources(&row, c.set), c.expected) << c.what;
    }
    EXPECT_FALSE(level->HasResources(nullptr, 0));
}

// HasWorkers compares the row's worker column for the asked kind against one of four figures. With
// the waiting flag set, kind 0 sees the whole force of 6. Without it, kind 0 sees the 2 free
// workers (6 minus 4 in use). Kind 3 counts druid huts instead: 2 huts have a druid when waiting,
// 1 druid is free when not.
TEST_F(LevelResourcesTest, HasWorkersCountsTheWorkForceOrTheDruidHuts)
{
    // Six workers, four of them in use (base 1 plus target 3).
    Counter(Level::PeopleCounter).total.target = 6.0f;
    // The in-use figure is the base plus the target, 1 + 3 = 4, against a total of 6.
    SetCounter(Level::PeopleCounter, 1, 3.0f);
    // Three huts: one with a busy druid, one with a free druid, one without a druid.
    Handle<Human> busy = CreateObject<Human>();
    busy->busy = true;
    Handle<Human> free = CreateObject<Human>();
    // The null entry makes the third hut, which gets no druid.
    for (Handle<Human>* druid : {&busy, &free, static_cast<Handle<Human>*>(nullptr)})
    {
        Handle<DruidHut> hut = CreateDruidHut();
        if (druid != nullptr)
            hut->druid = *druid;
        level->druidHuts.Append(hut);
    }
    struct Case
    {
        bool waiting;
        int32_t kind;
        int32_t needed;
        bool expected;
    };
    const Case cases[] = {
        {true, 0, 6, true},  {true, 0, 7, false},  {false, 0, 2, true},  {false, 0, 3, false},
        {true, 1, 6, true},  {false, 1, 3, false}, {true, 2, 7, false},  {false, 2, 2, true},
        {true, 3, 2, true},  {true, 3, 3, false},  {false, 3, 1, true},  {false, 3, 2, false},
        {true, 7, 6, true},  {false, 7, 3, false},
    };
    for (const Case& c : cases)
    {
        // The waiting flag of the case decides which figure the row is compared with. Kind 7 gives
        // the same answers as kind 0.
        SetQueues(c.waiting);
        ObjectInfo row;
        // Only the column of the asked kind holds the count; the others ask for more than exist.
        row.peopleCost = row.demolitionPeopleCost = row.collectPeople = 100;
        (c.kind == 1 ? row.demolitionPeopleCost : c.kind == 2 ? row.collectPeople : row.peopleCost) = c.needed;
        EXPECT_EQ(level->HasWorkers(&row, c.kind), c.expected)
            << "waiting " << c.waiting << " kind " << c.kind << " needing " << c.needed;
    }
}

// A payer at x 100, width 51 and top 200.5 raises one label per paid resource, stacked downward.
// The labels appear in counter order, each with that counter's icon.
TEST_F(LevelResourcesTest, PayCostFloatsTheAmountsDownwardFromThePayersTopCentre)
{
    SetCounter(Level::WoodCounter, 10, 0.0f);
    SetCounter(Level::SilverCounter, 10, 0.0f);
    Handle<ProbeObject> payer = CreateObject<ProbeObject>();
    payer->x = 100.0f;
    payer->y = 200.5f;
    payer->width = 51.0f;
    payer->height = 40.0f;
    ObjectInfo row;
    row.woodCost = 3;
    row.silverCost = 2;
    // Set 0 takes wood and silver only. Food has no cost in the row, so it stays at 0 and gets no
    // label.
    level->PayCost(&row, 0, payer);

    EXPECT_EQ(level->AvailableAmount(Level::WoodCounter), 7);
    EXPECT_EQ(level->AvailableAmount(Level::SilverCounter), 8);
    EXPECT_EQ(level->AvailableAmount(Level::FoodCounter), 0);
    const std::vector<FloatText*> texts = FloatTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(TextOf(*texts[0]), "-3");
    EXPECT_EQ(TextOf(*texts[1]), "-2");
    // The label icons follow the counter order: wood uses entry 1 of the icon table and silver
    // uses entry 3.
    EXPECT_EQ(texts[0]->icon->resource.Get(), testkit::PutAnimation(kResourceIcons[1]));
    EXPECT_EQ(texts[1]->icon->resource.Get(), testkit::PutAnimation(kResourceIcons[3]));
    EXPECT_EQ(texts[0]->colour.bytes[0], 255);
    EXPECT_EQ(texts[0]->colour.bytes[1], 0);
    // Centre x 125.5 and top 200.5 round half down to 125 and 200; the next line is one font
    // height (20) plus 5 lower. The label centres itself on the point.
    const auto centredOn = [](FloatText& text, float x, float y) {
        // A label counts as centred when its top-left corner is the point minus half its size,
        // rounded half down. This is the same rounding used for the anchor.
        return text.x == RoundHalfDown(x - text.width * 0.5f) && text.y == RoundHalfDown(y - text.height * 0.5f);
    };
    EXPECT_TRUE(centredOn(*texts[0], 125.0f, 200.0f));
    // The second line sits at 200 + 20 + 5 = 225.
    EXPECT_TRUE(centredOn(*texts[1], 125.0f, 225.0f));
}

TEST_F(LevelResourcesTest, PayCostOrderSignsAndSets)
{
    Handle<ProbeObject> payer = CreateObject<ProbeObject>();
    ObjectInfo row;
    row.foodCost = 1;
    row.woodCost = 2;
    row.stoneCost = 3;
    row.silverCost = 4;
    row.waterCost = 5;
    row.collectWood = -4;
    row.demolitionStoneCost = 6;

    level->PayCost(&row, 0, payer);
    std::vector<std::string> shown;
    for (FloatText* text : FloatTexts())
        shown.push_back(TextOf(*text));
    // Labels appear in the order food, wood, stone, water, silver: the water cost of 5 comes
    // before the silver cost of 4. The collect and demolition columns of set 1 and 2 are not
    // charged here.
    EXPECT_EQ(shown, (std::vector<std::string>{"-1", "-2", "-3", "-5", "-4"}));
    // Nothing tests affordability: the counters go below zero.
    EXPECT_EQ(level->AvailableAmount(Level::WaterCounter), -5);

    // A negative amount raises its counter and shows the number without a sign.
    const int32_t before = int32_t(FloatTexts().size());
    // With set 2, collectWood -4 adds 4 wood, taking it from -2 to 2. It raises one label because
    // the other collect columns are zero.
    level->PayCost(&row, 2, payer);
    ASSERT_EQ(int32_t(FloatTexts().size()), before + 1);
    EXPECT_EQ(TextOf(*FloatTexts().back()), "4");
    EXPECT_EQ(level->AvailableAmount(Level::WoodCounter), 2);

    // The demolition stone cost of 6 takes stone from -3 to -9 without any check that it can be
    // afforded.
    level->PayCost(&row, 1, payer);
    EXPECT_EQ(level->AvailableAmount(Level::StoneCounter), -9);

    // Another set changes and shows nothing.
    const int32_t count = int32_t(FloatTexts().size());
    // With set 3, food stays at the -1 left by the first payment.
    level->PayCost(&row, 3, payer);
    EXPECT_EQ(int32_t(FloatTexts().size()), count);
    EXPECT_EQ(level->AvailableAmount(Level::FoodCounter), -1);
}

// A change restarts the counter's glide at the value shown at that moment, with the new amount as
// the target and t back at 0. A payment or profit of zero leaves a running glide untouched.
TEST_F(LevelResourcesTest, ACounterChangeEasesFromTheShownValueAndAZeroChangeKeepsTheGlide)
{
    ValueObject& food = Counter(Level::FoodCounter);
    food.amount = AnimatedFloat{10.0f, 0.0f, 0.5f, 1.0f, 1};
    const float shown = food.amount.Value();
    ObjectInfo row;
    row.foodCost = 4;
    level->PayCost(&row, 0, CreateObject<ProbeObject>());
    EXPECT_EQ(food.amount.start, shown);
    EXPECT_EQ(food.amount.target, 6.0f);
    EXPECT_EQ(food.amount.t, 0.0f);

    food.amount.t = 0.25f;
    ObjectInfo nothing;
    // Neither call changes any counter, so t keeps the 0.25 set above and start keeps its value.
    level->PayCost(&nothing, 0, CreateObject<ProbeObject>());
    level->AddProfit(&nothing);
    EXPECT_EQ(food.amount.start, shown);
    EXPECT_EQ(food.amount.t, 0.25f);
}

// AddProfit adds the five profit columns without any label. Negative profits count as zero, so
// wood stays at 0, and the cost columns are ignored.
TEST_F(LevelResourcesTest, AddProfitAddsTheFiveProfitsNegativesAsZeroAndShowsNothing)
{
    ObjectInfo row;
    row.foodProfit = 3;
    row.woodProfit = -2;
    row.stoneProfit = 1;
    row.silverProfit = 7;
    row.waterProfit = 2;
    row.foodCost = 50;
    level->AddProfit(&row);
    EXPECT_EQ(level->AvailableAmount(Level::FoodCounter), 3);
    EXPECT_EQ(level->AvailableAmount(Level::WoodCounter), 0);
    EXPECT_EQ(level->AvailableAmount(Level::StoneCounter), 1);
    EXPECT_EQ(level->AvailableAmount(Level::SilverCounter), 7);
    EXPECT_EQ(level->AvailableAmount(Level::WaterCounter), 2);
    EXPECT_TRUE(FloatTexts().empty());
}

// If the water counter is missing, HasResources throws int. If the panel is missing, AddProfit
// throws int.
TEST_F(LevelResourcesTest, ALevelWithoutItsCountersThrowsZero)
{
    gui->waterCounter = Handle<>();
    ObjectInfo row;
    EXPECT_THROW(level->HasResources(&row, 0), int);
    level->panel = Handle<>();
    EXPECT_THROW(level->AddProfit(&row), int);
}
} // namespace

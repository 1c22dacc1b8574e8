/*
 * Tests the hover pop-ups that a MapObject builds from its balance row. Hover places an object on
 * the level, sets its row and title key, marks it reachable and hovered, and runs one update. That
 * update creates or refreshes InfoWindow, or DemolitionWindow in demolition mode. Row 0 holds the
 * title, row 1 the profit, row 2 the cost and row 3 a growth stage. Shown turns a row's visible
 * items back into text from the test font's glyph widths, so each expectation reads like the
 * window. Every resource counter holds 5 and the people total is 10, which decides what counts as
 * short.
 */
#include "MapObjectTestSupport.h"

#include "game/buildings/BuildingObject.h"
#include "game/buildings/House.h"
#include "game/gui/PopUpWindow.h"
#include "game/gui/ProgressBar.h"
#include "game/level/MapObjectInfo.h"
#include "game/level/ObjectSelection.h"
#include "game/obstacles/SuperRoadSnow.h"
#include "game/presentation/FormattedText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace mapobjtest;

// Texts are numbers so that the test font shows them: the title 9, "profit info" 3, "cost info" 5,
// "upgrade info" 7.
class InfoWindowTest : public MapObjectFixture
{
protected:
    void SetUp() override
    {
        MapObjectFixture::SetUp();
        for (const char* name :
             {"data\\images\\gui\\resource_icons\\food", "data\\images\\gui\\resource_icons\\wood",
              "data\\images\\gui\\resource_icons\\stone", "data\\images\\gui\\resource_icons\\silver",
              "data\\images\\gui\\resource_icons\\water", "data\\images\\gui\\resource_icons\\peoples",
              "data\\images\\gui\\resource_icons\\druid", "data\\images\\gui\\progress_bar\\snow_grow_0",
              "data\\images\\gui\\progress_bar\\snow_grow_1", "data\\images\\gui\\progress_bar\\stone_grow_0",
              "data\\images\\gui\\progress_bar\\stone_grow_1"})
            testkit::PutAnimation(name);
        for (auto [key, text] : {std::pair{"title", u"9"}, std::pair{"profit info", u"3"}, std::pair{"cost info", u"5"},
                                 std::pair{"upgrade info", u"7"}})
            game->strings.Insert(PoolString(key), StringInfo(PoolWString(text)));
        // These are the amounts the short-amount test measures against: a cost of 6 is short, a
        // cost of 5 is not.
        Counter(Level::PeopleCounter).total.target = 10.0f;
        for (int32_t c : {Level::FoodCounter, Level::WoodCounter, Level::StoneCounter, Level::SilverCounter,
                          Level::WaterCounter})
            SetCounter(c, 5, 0.0f);
    }

    // Places the object hovered and reachable on the level with the row and runs one update.
    template <class T> T& Hover(Handle<T> handle, ObjectInfo* row)
    {
        // Every object gets the same kind and a 40 × 40 box at (300, 300).
        T& object = objects.Place(*level.Get(), handle, objects.Kind(8), {300.0f, 300.0f, 40.0f, 40.0f});
        object.Info = row;
        object.InfoKey = PoolString("title");
        object.reachable = true;
        object.hovered = true;
        object.Update(0.017f);
        return object;
    }

    static PopUpWindow& Window(MapObject& object) { return *dynamic_cast<PopUpWindow*>(object.InfoWindow.Get()); }

    // The shown items of a row as texts (numbers and captions) and "i" for icons.
    static std::vector<std::string> Shown(PopUpWindow& window, int32_t row)
    {
        std::vector<std::string> items;
        const PopUpRow& r = window.rows.At(row);
        for (int32_t i = 0; i < r.Count(); ++i)
        {
            TextInfo& item = *r.ItemAt(i).Get();
            // Hidden items are skipped, so an empty vector means nothing in that row is shown.
            if (!item.shown)
                continue;
            if (item.icon.Get() != nullptr)
            {
                items.push_back("i");
                continue;
            }
            std::string text;
            for (int32_t g = 0; g < item.text->GlyphCount(); ++g)
            {
                const int32_t w = item.text->glyphs.ItemAt(g).symbol.width;
                // Glyph widths map back to text: width 1 reads as '-', and width 10 + d reads as
                // digit d, so 13 reads as 3.
                text += w == 1 ? '-' : char('0' + (w - 10));
            }
            items.push_back(text);
        }
        return items;
    }

    using Items = std::vector<std::string>;
    ObjectInfo row;
    ObjectInfo upgrade;
};

TEST_F(InfoWindowTest, RowsByObjectKind)
{
    struct Case
    {
        const char* what;
        std::function<MapObject&()> make;
        Items profit;
        Items cost;
    };
    row.foodProfit = 2;
    row.waterProfit = 1;
    row.woodCost = 3;
    row.peopleCost = 1;
    row.collectSilver = 4;
    row.collectPeople = 2;
    upgrade.stoneCost = 6;
    // In the plain case the profit row shows caption 3, food 2 and water 1. The cost row shows
    // caption 5, one unit and 3 wood; a zero cost is left out. collectSilver and collectPeople
    // show only for the house.
    const Case cases[] = {
        {"plain object", [&]() -> MapObject& { return Hover(CreateObject<ProbeObject>(), &row); }, {"3", "i", "2", "i", "1"},
         {"5", "i", "1", "i", "3"}},
        {"house holding profit: the collect cost",
         [&]() -> MapObject& {
             Handle<House> house = CreateHouse(0, 0);
             // A ready house lets its pop-up go to show its shield; one still being raised has no
             // shield to show and keeps it.
             house->buildProgress = 0.5f;
             // The house shows its own silver profit in place of the row's food and water. Its
             // cost row shows the collect cost, 2 people and 4 silver, in unit-then-resource
             // order.
             house->OwnInfo.silverProfit = 8;
             return Hover(house, &row);
         },
         {"3", "i", "8"},
         {"5", "i", "2", "i", "4"}},
        {"broken building: an empty profit caption, the cost row",
         [&]() -> MapObject& {
             Handle<BuildingObject> building = CreateObject<BuildingObject>();
             // A broken building keeps the normal cost row, but its profit row shows nothing at
             // all.
             building->broken = true;
             return Hover(building, &row);
         },
         {},
         {"5", "i", "1", "i", "3"}},
        {"building with an upgrade row",
         [&]() -> MapObject& {
             Handle<BuildingObject> building = CreateObject<BuildingObject>();
             building->buildProgress = 1.0f;
             // The cost row then shows the upgrade row under caption 7, which is 6 stone, instead
             // of the building's own costs.
             building->UpgradeInfo = &upgrade;
             return Hover(building, &row);
         },
         {"3", "i", "2", "i", "1"},
         {"7", "i", "6"}},
        {"building without one: no cost row",
         [&]() -> MapObject& {
             Handle<BuildingObject> building = CreateObject<BuildingObject>();
             building->buildProgress = 1.0f;
             return Hover(building, &row);
         },
         {"3", "i", "2", "i", "1"},
         {}},
    };
    for (const Case& c : cases)
    {
        MapObject& object = c.make();
        ASSERT_GT(object.InfoWindow.Slot(), 0) << c.what;
        PopUpWindow& window = Window(object);
        EXPECT_TRUE(window.shown) << c.what;
        EXPECT_EQ(Shown(window, 0), Items{"9"}) << c.what;
        EXPECT_EQ(Shown(window, 1), c.profit) << c.what;
        EXPECT_EQ(Shown(window, 2), c.cost) << c.what;
        // No case has a growth stage, so row 3 holds no items.
        EXPECT_EQ(window.rows.ItemAt(3).Count(), 0) << c.what;
        // The window must also be among the level's objects, not only held by the object.
        EXPECT_GE(level->objects.IndexOf(object.InfoWindow), 0) << c.what;
    }
}

TEST_F(InfoWindowTest, HiddenRowsGiveTheirPlaceAndRowsCentreInTheFrame)
{
    row.woodCost = 3;
    ProbeObject& object = Hover(CreateObject<ProbeObject>(), &row);
    PopUpWindow& window = Window(object);
    TextInfo& title = *window.rows.ItemAt(0).ItemAt(0).Get();
    // Rows lie one line apart, so row k centres at k × lineHeight + halfLine.
    const float lineHeight = float(title.text->height) + 1.0f;
    const float halfLine = RoundHalfDown(float(title.text->height) * 0.5f);
    // No profit: the cost row sits at k = 1.
    EXPECT_TRUE(Shown(window, 1).empty());
    TextInfo& caption = *window.rows.ItemAt(2).ItemAt(0).Get();
    // The cost row takes position 1 because the empty profit row gives up its place. Its caption
    // sits at lineHeight + halfLine, less half the caption's height, rounded.
    EXPECT_EQ(caption.offsetY.target, RoundHalfDown(lineHeight + halfLine - float(caption.text->height) * 0.5f));
    // Centred on (frame width - 2 x 15) / 2 once the width glide has ended.
    const PopUpRow& cost = window.rows.ItemAt(2);
    // Item 6 is the wood amount, the last of the cost row's seven items (caption, then icon and
    // amount for units, food and wood).
    const TextInfo& last = *cost.ItemAt(6).Get();
    const float left = cost.ItemAt(0)->offsetX.target;
    const float right = last.offsetX.target + float(last.text->width);
    // The width glide must be over, or Value would still lag behind the frame's target width.
    EXPECT_EQ(window.frameWidth.t, 1.0f);
    EXPECT_NEAR((left + right) * 0.5f, (window.frameWidth.Value() - 30.0f) * 0.5f, 0.5f);

    // Everything 0: only the title, and the frame shrinks.
    const float wide = window.frameWidth.target;
    row.woodCost = 0;
    row.peopleCost = 0;
    object.Update(0.017f);
    // Once the hidden items have faded out of the frame.
    window.Update(0.5f);
    // The second object update comes after the fade, when the zeroed items no longer show in the
    // cost row and the frame's target has narrowed.
    object.Update(0.017f);
    EXPECT_TRUE(Shown(window, 2).empty());
    EXPECT_EQ(Shown(window, 0), Items{"9"});
    EXPECT_LT(window.frameWidth.target, wide);
}

TEST_F(InfoWindowTest, AShortAmountTurnsRedAndBlendsBackOnceAffordable)
{
    row.foodCost = 6;
    row.woodCost = 5;
    ProbeObject& object = Hover(CreateObject<ProbeObject>(), &row);
    PopUpRow& cost = Window(object).rows.ItemAt(2);
    // In the cost row, item 2 is the unit number, item 4 the food amount and item 6 the wood
    // amount.
    const AnimatedColor& food = cost.ItemAt(4)->colour;
    const AnimatedColor& wood = cost.ItemAt(6)->colour;
    // Built in place: red at once for one short; an equal amount is not short.
    EXPECT_EQ(food.target.bytes[0], 255);
    EXPECT_EQ(food.start.bytes[0], 255);
    EXPECT_EQ(food.t, 1.0f);
    EXPECT_EQ(wood.target.bytes[0], 0);
    // With 6 food the cost is met. The target turns back from red and t restarts at 0, so the
    // colour blends from the red it had.
    SetCounter(Level::FoodCounter, 6, 0.0f);
    object.Update(0.017f);
    EXPECT_EQ(food.target.bytes[0], 0);
    EXPECT_EQ(food.t, 0.0f);
    EXPECT_EQ(food.start.bytes[0], 255);
    // No free units turns the unit number red.
    object.UnitsAvailable = false;
    row.peopleCost = 1;
    // ShowCostRow is called directly after the flag changes, and item 2, the unit number, is
    // expected to turn red.
    object.ShowCostRow(Window(object), 1, 0, 0, 0, 0, -1.0f, 0);
    EXPECT_EQ(cost.ItemAt(2)->colour.target.bytes[0], 255);
}

TEST_F(InfoWindowTest, AGrowingObstacleShowsItsStageAndGrowth)
{
    row.woodCost = 1;
    row.updateTime = 8.0f;
    struct Case
    {
        int32_t stage;
        bool stone;
        float left;
        const char* image;
        float bar;
    };
    // With updateTime 8 the bar reads (8 − time left) / 8: 6 left gives 0.25 and 2 left gives
    // 0.75. The growth icon depends on the stone flag and the stage, and stage 2 gets none.
    const Case cases[] = {
        {0, false, 6.0f, "data\\images\\gui\\progress_bar\\snow_grow_0", 0.25f},
        {1, true, 2.0f, "data\\images\\gui\\progress_bar\\stone_grow_1", 0.75f},
        {2, false, 2.0f, nullptr, 0.75f},
    };
    for (const Case& c : cases)
    {
        Handle<SuperRoadSnow> snow = CreateSuperRoadSnow(nullptr);
        snow->growthStage = c.stage;
        snow->stone = c.stone;
        snow->growthTimeLeft = c.left;
        // A drift is clickable while it stands.
        snow->NormalSelectable = true;
        MapObject& object = Hover(snow, &row);
        PopUpWindow& window = Window(object);
        const PopUpRow& growth = window.rows.ItemAt(3);
        if (c.image == nullptr)
        {
            EXPECT_EQ(growth.Count(), 0);
        }
        else
        {
            ASSERT_EQ(growth.Count(), 1);
            EXPECT_EQ(growth.ItemAt(0)->icon->resource.Get(), testkit::PutAnimation(c.image));
        }
        auto* bar = dynamic_cast<ProgressBar*>(object.InfoProgressBar.Get());
        EXPECT_FLOAT_EQ(bar->value, c.bar);
        EXPECT_TRUE(bar->shown);
        // The progress bar is held among the pop-up window's controls.
        EXPECT_GE(window.controls.IndexOf(object.InfoProgressBar), 0);
    }
    // With updateTime 0 the bar holds 0 and stays hidden, even though a window is shown.
    row.updateTime = 0.0f;
    Handle<SuperRoadSnow> bare = CreateSuperRoadSnow(nullptr);
    bare->NormalSelectable = true;
    MapObject& still = Hover(bare, &row);
    EXPECT_EQ(dynamic_cast<ProgressBar*>(still.InfoProgressBar.Get())->value, 0.0f);
    EXPECT_FALSE(dynamic_cast<ProgressBar*>(still.InfoProgressBar.Get())->shown);
}

TEST_F(InfoWindowTest, ThePassRefreshesRebuildsAfterAFadeAndYieldsToRefusals)
{
    row.woodCost = 2;
    ProbeObject& object = Hover(CreateObject<ProbeObject>(), &row);
    const Handle<> first = object.InfoWindow;
    object.Update(0.017f);
    // A second pass over an existing window refreshes it in place, so the slot stays the same.
    EXPECT_EQ(object.InfoWindow.Slot(), first.Slot());

    // A shown refusal window keeps the info window off.
    Handle<PopUpWindow> refusal = CreatePopUpWindow();
    refusal->shown = true;
    object.NoUnitsWindow = refusal;
    object.Update(0.017f);
    EXPECT_FALSE(Window(object).shown);
    refusal->shown = false;

    // Faded out completely: removed, and the next pass builds a new one in place.
    Window(object).fade = 0.0f;
    Window(object).shown = false;
    object.hovered = false;
    // A window faded to 0 and hidden, on an object no longer hovered, is dropped from both the
    // object and the level.
    object.Update(0.017f);
    EXPECT_EQ(object.InfoWindow.Slot(), 0);
    EXPECT_LT(level->objects.IndexOf(first), 0);
    object.hovered = true;
    object.Update(0.017f);
    ASSERT_GT(object.InfoWindow.Slot(), 0);
    // The rebuilt window gets a slot of its own.
    EXPECT_NE(object.InfoWindow.Slot(), first.Slot());

    // Without a balance row no window at all.
    ProbeObject& bare = Hover(CreateObject<ProbeObject>(), nullptr);
    EXPECT_EQ(bare.InfoWindow.Slot(), 0);
}

TEST_F(InfoWindowTest, DemolitionModeShowsTheDemolitionWindowOfDemolishableObjectsOnly)
{
    row.demolitionWoodCost = 4;
    row.demolitionPeopleCost = 1;
    row.demolitionStoneProfit = 3;
    // In demolition mode, an object not marked DemolishSelectable gets no window and its selection
    // stays disabled.
    gui->demolitionMode = 1;
    Handle<ProbeObject> fixed = CreateObject<ProbeObject>();
    ProbeObject& kept = Hover(fixed, &row);
    EXPECT_EQ(kept.DemolitionWindow.Slot(), 0);
    EXPECT_FALSE(kept.Selection->enabled);

    Handle<ProbeObject> handle = CreateObject<ProbeObject>();
    handle->DemolishSelectable = true;
    ProbeObject& object = Hover(handle, &row);
    ASSERT_GT(object.DemolitionWindow.Slot(), 0);
    // On a demolishable object the demolition window stands instead of the info window.
    EXPECT_EQ(object.InfoWindow.Slot(), 0);
    EXPECT_TRUE(object.Selection->enabled);
    PopUpWindow& window = *dynamic_cast<PopUpWindow*>(object.DemolitionWindow.Get());
    // Both rows come from the demolition fields: the profit row shows caption 3 with 3 stone, and
    // the cost row shows caption 5, one unit and 4 wood.
    EXPECT_EQ(Shown(window, 1), (Items{"3", "i", "3"}));
    EXPECT_EQ(Shown(window, 2), (Items{"5", "i", "1", "i", "4"}));
}

TEST_F(InfoWindowTest, RowOperations)
{
    ProbeObject& object = Hover(CreateObject<ProbeObject>(), &row);
    ASSERT_GT(object.InfoWindow.Slot(), 0);
    PopUpRow& profit = Window(object).rows.ItemAt(1);
    // A positive value shows item 4 together with its icon at item 3, and zero hides both.
    SetInfoRowValue(profit, 4, 12);
    EXPECT_TRUE(profit.ItemAt(3)->shown && profit.ItemAt(4)->shown);
    SetInfoRowValue(profit, 4, 0);
    EXPECT_FALSE(profit.ItemAt(3)->shown || profit.ItemAt(4)->shown);
    // A negative value hides the value item as well.
    SetInfoRowValue(profit, 4, -3);
    EXPECT_FALSE(profit.ItemAt(4)->shown);
    // For this row, index 11 is expected to throw an int, and HideInfoRow is expected to return
    // 11.
    EXPECT_THROW(SetInfoRowValue(profit, 11, 1), int);
    EXPECT_EQ(HideInfoRow(profit), 11);
}
} // namespace

// Buying from the shop on a loaded level: the building handed to a build place, the refusal
// notices, and the cards' figures against the panel's counters.
#include "game/buildings/BuildingLevelFixture.h"

#include "game/app/StartTables.h"
#include "game/buildings/DruidHut.h"
#include "game/gui/TabControl.h"
#include "game/gui/TabItem.h"
#include "game/hud/ObjectShopInfo.h"
#include "game/hud/ShopButton.h"
#include "game/hud/ShopDialog.h"
#include "game/hud/ShopProblemBar.h"
#include "game/hud/ShopEntries.h"
#include "testkit/DialogFixture.h"
#include "testkit/ShopPictures.h"

#include <string>

namespace
{
using namespace Game;

// The cost figure colours: red where the level has less than the cost, grey where it has at least
// as much.
constexpr Color kRed{{255, 0, 0, 255}};
constexpr Color kGrey{{93, 93, 92, 255}};
// About a sixtieth of a second per step.
constexpr float kStepSeconds = 0.017f;

class ShopPurchaseTest : public buildingtest::BuildingLevelTest
{
protected:
    void SetUp() override
    {
        BuildingLevelTest::SetUp();
        const auto page = testkit::GameFontPlainPage();
        folder.Put("data/fonts/condara18bold.font", mapobjtest::NumberFont());
        folder.Put("data/fonts/condara18bold.png", std::string(page.begin(), page.end()));
        // Voices long enough to be still playing a few steps later.
        for (const char* voice : {"no_food", "no_wood", "no_stone", "no_silver", "no_water", "no_worker"})
            PutSound(voice, 2.0f);
        PutSound("dialogue_open");
        PutSound("dialogue_close");
        BuildStartCurves();
        testkit::PutDialogFrameAnimations();
        for (const char* name : {"help_arrow", "help_background", "help_border", "help_corner", "item_lock",
                                 "druid_text_back", "druid_back", "close\\normal", "main_border_bot",
                                 "main_border_bot_corner", "main_border_side", "main_border_top",
                                 "main_border_top_corner", "houses", "resources", "upgrades", "houses_selected",
                                 "resources_selected", "upgrades_selected"})
            testkit::PutAnimation(std::string("data\\images\\gui\\shop\\") + name);
        for (const char* look : {"inactive", "normal", "selected"})
        {
            testkit::PutAnimation(std::string("data\\images\\gui\\shop\\item_corner_") + look);
            testkit::PutAnimation(std::string("data\\images\\gui\\shop\\item_background_") + look);
        }
        for (const ShopItemRow& item : kShopItems)
            testkit::PutAnimation(item.picture);
        // Icons 16 wide, so that the rows' placement shows; the header tabs 50 wide.
        for (const char* icon : {"peoples", "food", "wood", "stone", "silver", "water"})
            PutFramedAnimation(std::string("data\\images\\gui\\resource_icons\\") + icon + "_big", {1, 16, 16});
        PutFramedAnimation("data\\images\\gui\\shop\\tab", {1, 50, 30});
        PutFramedAnimation("data\\images\\gui\\shop\\tab_selected", {1, 50, 30});
        PutFramedAnimation("data\\images\\gui\\shop\\item_frame_selected", {1, 200, 240});
        ResetSavedDruidHutLevel();
        // Every item costs 1 worker, 30 wood and 20 stone, takes 3 seconds and is open from level
        // 0, so which click is refused depends only on what Stock leaves in the level.
        for (const ShopItemRow& item : kShopItems)
        {
            ObjectInfo& row = BalanceRow(item.balanceKey);
            row.availableFromLevel = 0;
            row.peopleCost = 1;
            row.woodCost = 30;
            row.stoneCost = 20;
            row.timeCost = 3.0f;
        }
    }

    void TearDown() override
    {
        // A test may end with no shop, or after releasing and dropping it itself.
        if (shop.Get() != nullptr)
            shop->ReleaseLinks();
        shop = Handle<ShopDialog>();
        ResetSavedDruidHutLevel();
        BuildingLevelTest::TearDown();
    }

    // The level with its panel's icons, a free place and its shop open on it.
    void OpenShop()
    {
        Start();
        // The panel's counter icons are replaced with plain controls so that Glows can read which
        // ones a refusal lights up.
        auto* gui = dynamic_cast<GUI*>(level->panel.Get());
        for (Handle<>* icon : {&gui->foodIcon, &gui->woodIcon, &gui->stoneIcon, &gui->silverIcon, &gui->peopleIcon,
                               &gui->waterIcon})
            *icon = CreateObject<Control>();
        place = &AddPlace(0);
        testkit::PutShopAnimations();
        shop = CreateShopDialog();
        // The shop builds on this place; a purchase shows up as the place no longer free and a hut
        // on it.
        shop->buildPlace = Handle<>::FromIndex(place->ownHandle);
        // The tab control selects its first page on its first update.
        shop->Update(0.0f);
        shop->Open();
        // Fully open at once, skipping the opening animation, so clicks are acted on right away.
        shop->openValue = 1.0f;
    }

    void Stock(int32_t wood, int32_t stone, float people)
    {
        // Sets each counter to an exact amount by adding the difference: with 25 wood available,
        // Stock(10, …) adds −15.
        level->ChangeCounter(Level::WoodCounter, float(wood - level->AvailableAmount(Level::WoodCounter)));
        level->ChangeCounter(Level::StoneCounter, float(stone - level->AvailableAmount(Level::StoneCounter)));
        People(people);
    }

    void SelectTab(int32_t t)
    {
        const Handle<>* pages[3] = {&shop->housesTab, &shop->resourcesTab, &shop->upgradesTab};
        // Selects the page directly on the tab control, without a click on its header.
        static_cast<TabControl*>(shop->tabs.Get())->selectedTab = CastToTabItem(*pages[t]);
    }

    ShopButton& Card(int32_t tab, int32_t slot) { return *static_cast<ShopButton*>(shop->ItemAt(tab, slot)->button.Get()); }

    void Click(int32_t tab, int32_t slot)
    {
        // The tab is selected first, because a click on a card of a page that is not selected is
        // ignored.
        SelectTab(tab);
        ShopButton& card = Card(tab, slot);
        card.onClick.Invoke(Handle<>::FromIndex(card.ownHandle));
    }

    static TextInfo* At(const PoolArray<Handle<>>& row, int32_t index)
    {
        return static_cast<TextInfo*>(row.ItemAt(index).Get());
    }

    TextInfo* Figure(int32_t tab, int32_t slot, int32_t list, int32_t index)
    {
        // Entry index within one of the item's lists, such as its cost or profit row.
        return static_cast<TextInfo*>(shop->ItemAt(tab, slot)->List(list).At(index).Get());
    }

    // A druid hut stands in the level on the place.
    bool HutOnPlace()
    {
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* hut = dynamic_cast<DruidHut*>(level->ObjectAt(i)); hut != nullptr && hut->place.Slot() == place->ownHandle)
                return true;
        return false;
    }

    ShopProblemBar* Bar() { return dynamic_cast<ShopProblemBar*>(shop->problemBar.Get()); }

    // A refusal marks the panel icons of the short counters by turning on their glow on hover.
    bool Glows(const Handle<>& icon) { return static_cast<GameObject*>(icon.Get())->glowOnHover; }

    // The width the shop font gives those digits, to compare with a figure's text width.
    static int32_t Width(const char16_t* digits) { return CreateFormattedText(PoolWString(digits), ShopFont())->width; }

    Handle<ShopDialog> shop;
    BuildPlace* place = nullptr;
};

TEST_F(ShopPurchaseTest, AClickBuysOrTellsWhyNot)
{
    enum Outcome
    {
        Placed,
        NoResources,
        NoWorkers
    };
    // Against the 30 wood, 20 stone and 1 worker each item costs, 10 wood and 0 stone leave both
    // 20 short and 0 people leave no worker. When both fall short, the resource refusal wins.
    const struct
    {
        const char* name;
        int32_t wood, stone;
        float people;
        Outcome outcome;
    } cases[] = {{"enough", 30, 20, 3.0f, Placed},
                 {"wood and stone short", 10, 0, 3.0f, NoResources},
                 {"workers short", 30, 20, 0.0f, NoWorkers},
                 {"both short", 10, 0, 0.0f, NoResources}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        OpenShop();
        Stock(c.wood, c.stone, c.people);
        WorkerQueue().nonHardcore = false;
        // Only sounds played after this point count as the click's voices.
        const size_t played = SoundNames().size();
        // Card 2, 0 holds the last table item, the druid hut.
        Click(2, 0);
        auto* gui = dynamic_cast<GUI*>(level->panel.Get());
        const std::vector<std::string> names = SoundNames();
        const std::vector<std::string> voices(names.begin() + long(played), names.end());
        switch (c.outcome)
        {
        case Placed:
            EXPECT_FALSE(shop->isOpen);
            EXPECT_EQ(nullptr, Bar());
            EXPECT_FALSE(place->free);
            EXPECT_TRUE(HutOnPlace());
            break;
        case NoResources:
        {
            EXPECT_TRUE(shop->isOpen);
            EXPECT_TRUE(place->free);
            ASSERT_NE(nullptr, Bar());
            // Two rows, the second holding the figures.
            ASSERT_EQ(2, Bar()->rows.Count());
            const PoolArray<Handle<>>& figures = Bar()->rows.ItemAt(1);
            // Food, wood, stone, silver, water: icon and value each; wood and stone 20 short.
            for (int32_t r = 0; r < 5; ++r)
            {
                SCOPED_TRACE(r);
                // Entry 2r is row r's icon and 2r + 1 its value, so indices 3 and 5 below are the
                // wood and stone shortfalls, 30 − 10 and 20 − 0.
                EXPECT_EQ(r == 1 || r == 2, At(figures, 2 * r)->shown);
                EXPECT_EQ(r == 1 || r == 2, At(figures, 2 * r + 1)->shown);
            }
            EXPECT_EQ(Width(u"20"), At(figures, 3)->text->width);
            EXPECT_EQ(Width(u"20"), At(figures, 5)->text->width);
            EXPECT_TRUE(Glows(gui->woodIcon) && Glows(gui->stoneIcon));
            EXPECT_FALSE(Glows(gui->foodIcon) || Glows(gui->peopleIcon));
            // The tie between wood and stone goes to wood.
            EXPECT_EQ(std::vector<std::string>{"no_wood"}, voices);
            // The refused item stays selected, and its notice is pending, not yet shown.
            EXPECT_EQ(shop->items.At(2).At(0).Slot(), shop->selectedItem.Slot());
            EXPECT_TRUE(shop->problemBarPending);
            break;
        }
        case NoWorkers:
            ASSERT_NE(nullptr, Bar());
            // A worker shortage gives a single row.
            EXPECT_EQ(1, Bar()->rows.Count());
            EXPECT_TRUE(Glows(gui->peopleIcon));
            EXPECT_FALSE(Glows(gui->woodIcon));
            EXPECT_EQ(std::vector<std::string>{"no_worker"}, voices);
            EXPECT_TRUE(place->free);
            break;
        }
        EXPECT_EQ(c.outcome == Placed, HutOnPlace());
        // OpenShop makes a new shop for each case, so the old one is released and dropped here.
        shop->ReleaseLinks();
        shop = Handle<ShopDialog>();
    }
}

TEST_F(ShopPurchaseTest, AnotherRefusalWhileANoticeIsUpOnlyRestartsItsTime)
{
    OpenShop();
    Stock(10, 0, 3.0f);
    Click(0, 0);
    ShopProblemBar* bar = Bar();
    ASSERT_NE(nullptr, bar);
    // Thirty steps of 0.017 s, about 0.51 s: the bar's time has begun to run down while the 2 s
    // voice is still playing.
    for (int i = 0; i < 30; ++i)
    {
        shop->Update(kStepSeconds);
        Step();
    }
    ASSERT_LT(bar->timeLeft, 3.0f);
    const int32_t barSlot = shop->problemBar.Slot();
    // The live object count and the sounds played so far, to show that the second click adds to
    // neither.
    const int32_t live = gMemoryManager->liveCount;
    const size_t played = SoundNames().size();
    // Again: the refused building goes, no second bar, the voice still playing is not restarted.
    Click(0, 0);
    EXPECT_EQ(live, gMemoryManager->liveCount);
    EXPECT_EQ(barSlot, shop->problemBar.Slot());
    // The time starts again from the full 3 seconds.
    EXPECT_EQ(3.0f, bar->timeLeft);
    EXPECT_EQ(played, SoundNames().size());

    // Another item short of stone only: the counter pulses and its voice is said, but the first
    // item's notice stays the only one.
    BalanceRow("house3").woodCost = 0;
    Click(0, 2);
    auto* gui = dynamic_cast<GUI*>(level->panel.Get());
    EXPECT_TRUE(Glows(gui->stoneIcon));
    EXPECT_FALSE(Glows(gui->woodIcon));
    EXPECT_EQ(barSlot, shop->problemBar.Slot());
    // The notice still belongs to the first item.
    EXPECT_EQ(shop->items.At(0).At(0).Slot(), shop->selectedItem.Slot());
    EXPECT_EQ("no_stone", SoundNames().back());
    EXPECT_TRUE(Figure(0, 2, ObjectShopInfo::kCostRow, 0)->shown); // its figures stay
}

TEST_F(ShopPurchaseTest, APressAndReleaseOverACardReachItsItem)
{
    OpenShop();
    Stock(10, 0, 3.0f);
    const ShopButton& card = Card(0, 4);
    // Twenty pixels inside card 0, 4, in screen coordinates: the dialog's position plus the
    // card's.
    const FloatPoint at{shop->x + card.x + 20, shop->y + card.y + 20};
    shop->OnMouseDown(at, 0);
    shop->OnMouseUp(at, 0);
    // With the level short of resources the click is refused, and the bar and selection show it
    // reached this item.
    ASSERT_NE(nullptr, Bar());
    EXPECT_EQ(shop->items.At(0).At(4).Slot(), shop->selectedItem.Slot());
}

TEST_F(ShopPurchaseTest, AClickOnASlotTheSelectedTabDoesNotHaveIsIgnored)
{
    OpenShop();
    Stock(10, 0, 3.0f);
    // The upgrades page is selected while the card clicked belongs to the houses page.
    SelectTab(2);
    ShopButton& card = Card(0, 4);
    card.onClick.Invoke(Handle<>::FromIndex(card.ownHandle));
    EXPECT_EQ(nullptr, Bar());
    EXPECT_TRUE(shop->isOpen);
}

TEST_F(ShopPurchaseTest, TheFiguresAreRedWhereTheLevelFallsShortAndCentredOnTheCard)
{
    OpenShop();
    // 30 wood against a cost of 30, 19 stone against 20.
    Stock(30, 19, 3.0f);
    // Recomputes every card's figures from the counters just set.
    shop->RefreshAllItems();
    TextInfo* wood = Figure(0, 0, ObjectShopInfo::kCostRow, 6);
    TextInfo* stone = Figure(0, 0, ObjectShopInfo::kCostRow, 8);
    EXPECT_EQ(kGrey, wood->colour.Value()); // equal is covered
    EXPECT_EQ(kRed, stone->colour.Value());
    EXPECT_EQ(Width(u"30"), wood->text->width);
    // No food cost: its icon and value stay hidden; no profit: no profit label.
    EXPECT_FALSE(Figure(0, 0, ObjectShopInfo::kCostRow, 3)->shown);
    EXPECT_FALSE(Figure(0, 0, ObjectShopInfo::kCostRow, 4)->shown);
    EXPECT_FALSE(Figure(0, 0, ObjectShopInfo::kProfitRow, 0)->shown);

    // The shown entries side by side, the row centred on the 200 wide card.
    std::vector<TextInfo*> shown;
    // The cost row has 13 entries; only the shown ones take part in the layout.
    for (int32_t i = 0; i < 13; ++i)
        if (TextInfo* entry = Figure(0, 0, ObjectShopInfo::kCostRow, i); entry->shown)
            shown.push_back(entry);
    ASSERT_EQ(7u, shown.size()); // label, workers, wood, stone
    float w = 0.0f;
    for (TextInfo* entry : shown)
        w += (entry->icon.Get() ? 16.0f : float(entry->text->width)) + entry->margins.left + entry->margins.right;
    // Half of the total is taken from the card's middle, 100 of its 200, rounded half down.
    EXPECT_EQ(RoundHalfDown(100.0f - w / 2), shown[0]->offsetX.Value());
    for (size_t i = 1; i < shown.size(); ++i)
    {
        const TextInfo& before = *shown[i - 1];
        const float step = (before.icon.Get() ? 16.0f : float(before.text->width)) + before.margins.left +
                           before.margins.right;
        // Each entry starts where the one before it ends, within a pixel for rounding.
        EXPECT_NEAR(step, shown[i]->offsetX.Value() - before.offsetX.Value(), 1.0f) << i;
    }

    // More stone: grey on the next step while the shop is open.
    level->ChangeCounter(Level::StoneCounter, 1.0f);
    shop->Update(kStepSeconds);
    EXPECT_EQ(kGrey, stone->colour.Value());
}
} // namespace

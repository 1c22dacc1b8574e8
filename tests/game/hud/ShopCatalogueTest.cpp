/*
 * Checks how the shop dialog builds its catalogue from the start tables and the balance rows for a
 * given level. It covers the tab and item tables, the dialog's size and card grid following the
 * selected frame image, and which cards are enabled at which level. It also covers the druid hut
 * row the shop rewrites, title upper-casing and the hover description window. The fixture puts a
 * one-glyph font, shop images of fixed sizes, 64 by 64 item pictures and a 200 by 240 selected
 * frame that sets each card's size. ShopInLevel makes the level screen before the dialog, and each
 * test releases a dialog's links once done with it.
 */
#include "engine/config/Ini.h"
#include "game/app/ObjectsInfo.h"
#include "game/app/StartTables.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/TabItem.h"
#include "game/hud/ObjectShopInfo.h"
#include "game/hud/ShopButton.h"
#include "game/hud/ShopDialog.h"
#include "game/hud/ShopItemDescriptionWindow.h"
#include "game/level/Level.h"
#include "game/objects/GameScreen.h"
#include "testkit/GameFontWriter.h"
#include "testkit/DialogFixture.h"
#include "testkit/LevelFixture.h"

#include "game/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace Game;

class ShopCatalogueTest : public guitest::GuiTest
{
protected:
    // Registers the font and every image the dialog and its cards load, with sizes chosen so
    // layout results can be worked out by hand; only the selected frame's size is changed later,
    // through Frame.
    void SetUp() override
    {
        GuiTest::SetUp();
        testkit::GameFontSymbol a{'a', 10, 32, 0, 0, 0.0f, 0.0f, 0.5f, 1.0f};
        folder.Put("data/fonts/condara18bold.font", testkit::GameFontXml(127, {a}));
        Put("data/fonts/condara18bold.png", prestest::SolidPng(256, 32));
        fileForgetListings();
        BuildStartCurves();
        testkit::PutDialogFrameAnimations();
        testkit::PutLevelAnimations();
        for (const char* name : {"help_arrow", "help_background", "help_border", "help_corner", "item_lock",
                                 "druid_text_back", "druid_back", "close\\normal", "main_border_bot",
                                 "main_border_bot_corner", "main_border_side", "main_border_top",
                                 "main_border_top_corner", "tab", "tab_selected", "houses", "houses_selected",
                                 "resources", "resources_selected", "upgrades", "upgrades_selected"})
            AddImage(std::string("data\\images\\gui\\shop\\") + name, 0, 0, 20, 20);
        for (const char* look : {"inactive", "normal", "selected"})
        {
            AddImage(std::string("data\\images\\gui\\shop\\item_corner_") + look, 0, 0, 12, 12);
            AddImage(std::string("data\\images\\gui\\shop\\item_background_") + look, 0, 0, 8, 6);
        }
        // The table's keys are lower case.
        for (const ShopItemRow& item : kShopItems)
            AddImage(PoolString(item.picture).ToLower().CStr(), 0, 0, 64, 64);
        for (const char* icon : {"peoples", "food", "wood", "stone", "silver", "water"})
            AddImage(std::string("data\\images\\gui\\resource_icons\\") + icon + "_big", 0, 0, 16, 16);
        // Kept so Frame can resize it; its 200 by 240 box is the card size the grid checks count
        // on.
        frame = AddImage("data\\images\\gui\\shop\\item_frame_selected", 0, 0, 200, 240);
        screen = CreateObject<GameScreen>();
        game->currentScreen = screen;
        game->fade = -1.0f;
        // The shop rewrites the druid hut row and keeps the sheet value to put back later, so that
        // saved value is cleared at both ends, or one test's levels would change the next test's
        // row.
        ResetSavedDruidHutLevel();
    }

    void TearDown() override
    {
        ResetSavedDruidHutLevel();
        game->currentScreen = Handle<>();
        game->levelScreen = Handle<>();
        screen = Handle<GameScreen>();
        GuiTest::TearDown();
    }

    // The card's size is the size of its selected frame.
    void Frame(float w, float h) { frame->box = FloatRect{0, 0, w, h}; }

    // The level screen is set before the dialog is made, because the cards' availability is
    // already settled right after creation, with no update in between.
    Handle<ShopDialog> ShopInLevel(int32_t number)
    {
        game->levelScreen = CreateLevel(number);
        Handle<ShopDialog> shop = CreateShopDialog();
        return shop;
    }

    // Finds the balance row through the key bindings table; a key not in the table throws, which
    // fails the test instead of returning some other row.
    static ObjectInfo& Row(const char* key)
    {
        for (int32_t b = 0; b < ObjectsInfo::kKeyBindingCount; ++b)
            if (std::string(ObjectsInfo::kKeyBindings[b].key) == key)
                return gGame->objects.Row(ObjectsInfo::kKeyBindings[b].group, ObjectsInfo::kKeyBindings[b].slot);
        throw 0;
    }

    // Assumes the item at that tab and slot exists and that its button is a ShopButton.
    static ShopButton& Card(ShopDialog& shop, int32_t tab, int32_t slot)
    {
        return *static_cast<ShopButton*>(shop.ItemAt(tab, slot)->button.Get());
    }

    Handle<GameScreen> screen;
    AnimationResource* frame = nullptr;
};

TEST_F(ShopCatalogueTest, TheTablesHoldThreeTabsAndThirteenItems)
{
    EXPECT_EQ(std::string("data\\images\\gui\\shop\\upgrades"), kShopTabs[2].header);
    EXPECT_EQ(1, kShopTabs[2].columns * kShopTabs[2].rows);
    EXPECT_EQ(6, kShopTabs[0].columns * kShopTabs[0].rows);
    // Counts the items per tab from the item table: 6 + 6 + 1 = 13, filling the houses tab's 6
    // cells and the upgrades tab's single cell.
    int32_t perTab[3] = {};
    for (const ShopItemRow& item : kShopItems)
        ++perTab[item.tab];
    EXPECT_EQ(6, perTab[0]);
    EXPECT_EQ(6, perTab[1]);
    EXPECT_EQ(1, perTab[2]);
    EXPECT_EQ(std::string("data\\images\\Garden\\shop"), kShopItems[9].picture);
    EXPECT_EQ(std::string("foodfactory3"), kShopItems[9].balanceKey);
    EXPECT_EQ(5, kShopItems[5].houseKind);
    EXPECT_EQ(ShopBuilding::DruidHut, kShopItems[12].building);
}

TEST_F(ShopCatalogueTest, TheFrameAndTheGridFollowTheCardSize)
{
    Handle<ShopDialog> shop = ShopInLevel(10);
    // With a 200 by 240 card the dialog is 700 by 592.5, and 162 and 88 centre it on a 1024 by 768
    // screen: (1024 − 700) / 2 = 162 and (768 − 592.5) / 2 = 87.75, which comes out as 88.
    EXPECT_EQ(162.0f, shop->x);
    EXPECT_EQ(88.0f, shop->y);
    EXPECT_EQ(700.0f, shop->width);
    EXPECT_EQ(592.5f, shop->height);
    EXPECT_EQ(27.0f, Card(*shop.Get(), 0, 0).x);
    // Columns step 220, one card width plus 20: 27, 247, 467.
    EXPECT_EQ(200.0f + 47, Card(*shop.Get(), 0, 1).x);
    EXPECT_EQ(400.0f + 67, Card(*shop.Get(), 0, 2).x);
    EXPECT_EQ(69.0f, Card(*shop.Get(), 0, 0).y);
    // Slot 3 starts the second row, 257 below the first, which is the card height 240 plus 17.
    EXPECT_EQ(240.0f + 86, Card(*shop.Get(), 0, 3).y);
    EXPECT_EQ(1 + 1 + 13 + 11, Card(*shop.Get(), 1, 3).overlays.Count()); // title, picture and the figures
    // A card's tag is its slot within its tab.
    EXPECT_EQ(4, Card(*shop.Get(), 1, 4).tag);
    // The pages know their index; their headers (20 wide) stand 10 apart from beside the side border.
    const Handle<> pages[3] = {shop->housesTab, shop->resourcesTab, shop->upgradesTab};
    for (int32_t t = 0; t < 3; ++t)
    {
        auto* page = static_cast<TabItem*>(pages[t].Get());
        EXPECT_EQ(t, page->tag);
        EXPECT_EQ(30.0f + 30.0f * float(t), page->headerRect.x);
        EXPECT_NE(nullptr, page->icon.Get());
        // Only the upgrades page carries a picture.
        EXPECT_EQ(t == 2, page->picture.Get() != nullptr);
    }
    shop->ReleaseLinks();

    // One more pixel of card width moves the dialog's left edge from 162 to 160, so the dialog's
    // size is worked out from the frame image and not fixed.
    Frame(201, 240);
    Handle<ShopDialog> wider = ShopInLevel(10);
    EXPECT_EQ(160.0f, wider->x);
    wider->ReleaseLinks();
}

TEST_F(ShopCatalogueTest, AvailabilityFollowsTheEffectiveLevel)
{
    const struct
    {
        int32_t level, value;
        bool enabled;
    } cases[] = {{10, 10, true}, {10, 11, false}, {45, 50, true}, {45, 51, false}, {41, 10, true}, {41, 11, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.value);
        Row("house1").availableFromLevel = c.value;
        Handle<ShopDialog> shop = ShopInLevel(c.level);
        EXPECT_EQ(c.enabled, Card(*shop.Get(), 0, 0).enabled);
        EXPECT_EQ(c.value, Card(*shop.Get(), 0, 0).availableLevel);
        shop->ReleaseLinks();
    }
    // The sawmill is for sale in level 40 whatever its row says.
    Row("woodfactory1").availableFromLevel = 99;
    Handle<ShopDialog> shop = ShopInLevel(40);
    EXPECT_TRUE(Card(*shop.Get(), 1, 1).enabled);
    shop->ReleaseLinks();
}

TEST_F(ShopCatalogueTest, TheDruidHutAcrossTheLevels)
{
    Row("druid hut").availableFromLevel = 7;
    const struct
    {
        int32_t level;
        bool enabled;
        int32_t row;
    } cases[] = {{5, false, 7},   {7, true, 7},   {20, false, 29}, {29, true, 29}, {30, false, 29},
                 {35, false, 35}, {40, false, 29}, {41, true, 29}, {43, true, 29}, {6, false, 7}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level);
        Handle<ShopDialog> shop = ShopInLevel(c.level);
        EXPECT_EQ(c.enabled, Card(*shop.Get(), 2, 0).enabled);
        EXPECT_EQ(c.row, Row("druid hut").availableFromLevel);
        // The druid card is flagged as such at every level.
        EXPECT_TRUE(Card(*shop.Get(), 2, 0).isDruidItem);
        shop->ReleaseLinks();
    }
}

TEST_F(ShopCatalogueTest, ADruidHutSheetValueOfZeroComesBackInEarlyLevels)
{
    Row("druid hut").availableFromLevel = 0;
    // A sheet value of 0 is saved like any other: level 25 writes 29, level 5 restores 0, and with
    // 0 the card is open.
    Handle<ShopDialog> late = ShopInLevel(25);
    EXPECT_EQ(29, Row("druid hut").availableFromLevel);
    late->ReleaseLinks();
    Handle<ShopDialog> early = ShopInLevel(5);
    EXPECT_EQ(0, Row("druid hut").availableFromLevel);
    EXPECT_TRUE(Card(*early.Get(), 2, 0).enabled);
    early->ReleaseLinks();
}

TEST_F(ShopCatalogueTest, TitlesAreUpperCasedByTheCaseTable)
{
    // Letters outside ASCII are raised as well, while digits and spaces pass through unchanged.
    EXPECT_EQ(PoolWString(u"H\u00DCTTE 2"), ShopTitle(PoolWString(u"h\u00FCtte 2")));
    EXPECT_EQ(PoolWString(u"\u0416\u0418\u041B\u042C\u0415"), ShopTitle(PoolWString(u"\u0436\u0438\u043B\u044C\u0435")));
}

TEST_F(ShopCatalogueTest, DescriptionsOnlyWhenFullyOpenOneAtATimeAboveTheCard)
{
    // Row value 0 keeps the house card enabled at level 10, so its missing window comes only from
    // the shop still opening.
    Row("house1").availableFromLevel = 0;
    Handle<ShopDialog> shop = ShopInLevel(10);
    ObjectShopInfo* house = shop->ItemAt(0, 0);
    ObjectShopInfo* druid = shop->ItemAt(2, 0);
    const Handle<> houseHandle(shop->items.At(0).At(0).Slot(), true);
    const Handle<> druidHandle(shop->items.At(2).At(0).Slot(), true);
    shop->Open();
    shop->ShowItemDescription(houseHandle);
    EXPECT_EQ(nullptr, shop->descriptionWindow.Get()); // still opening
    // Fully open now, yet the druid item still gets no window.
    shop->openValue = 1.0f;
    shop->ShowItemDescription(druidHandle);
    EXPECT_EQ(nullptr, shop->descriptionWindow.Get());
    // Entering the card runs the handler through the record.
    auto& card = Card(*shop.Get(), 0, 0);
    card.OnMouseEnter();
    auto* window = dynamic_cast<ShopItemDescriptionWindow*>(shop->descriptionWindow.Get());
    ASSERT_NE(nullptr, window);
    // The window is centred over the card and stands 10 above its top, in screen coordinates: the
    // dialog's position plus the card's.
    EXPECT_EQ(shop->x + card.x + (card.width - window->width) / 2, window->x);
    EXPECT_EQ(shop->y + card.y - window->height - 10, window->y);
    EXPECT_TRUE(window->shown);
    const int32_t first = shop->descriptionWindow.Slot();
    shop->ShowItemDescription(houseHandle);
    // Asking again for the same item keeps the same window slot instead of making a second window.
    EXPECT_EQ(first, shop->descriptionWindow.Slot());
    card.OnMouseLeave();
    EXPECT_EQ(nullptr, shop->descriptionWindow.Get());
    EXPECT_FALSE(window->shown);
    (void)house;
    (void)druid;
    shop->ReleaseLinks();
}
} // namespace

/*
 * Checks that in level 11 the garden card follows the completion of goal 77 on each update, even
 * while the shop is closed. In level 12 an update leaves the card's enabled flag as it was set.
 * The shop is built with only the garden's place filled, holding a bare record and card put there
 * by hand.
 */
#include "game/hud/ObjectShopInfo.h"
#include "game/hud/ShopButton.h"
#include "game/hud/ShopDialog.h"

#include "game/hud/HudTestSupport.h"
#include "testkit/DialogFixture.h"
#include "testkit/ShopPictures.h"

#include <string>

namespace
{
using namespace Game;

class ShopGardenTest : public hudtest::HudTest
{
};

TEST_F(ShopGardenTest, InLevelElevenTheGardenFollowsItsGoalAlsoWhileClosed)
{
    for (const char* name : {"item_corner_inactive", "item_background_inactive", "item_lock", "item_corner_normal",
                             "item_background_normal", "item_corner_selected", "item_background_selected",
                             "item_frame_selected", "druid_text_back"})
        AddImage(std::string("data\\images\\gui\\shop\\") + name, 0, 0, 20, 20);
    testkit::PutDialogFrameAnimations();
    // A shop with only the garden's place filled, as the catalogue leaves it.
    level->levelNumber = 0;
    testkit::PutShopAnimations();
    Handle<ShopDialog> shop = CreateShopDialog();
    // Tab 1, slot 3 is the place of item 9, the garden, with six items per tab in the item table.
    shop->items.Resize(2);
    shop->items.At(1).Resize(6);
    Handle<ObjectShopInfo> garden = CreateObjectShopInfo();
    Handle<ShopButton> card = CreateShopButton();
    garden->button = card;
    shop->items.At(1).At(3) = garden;
    level->levelNumber = 11;
    // Goal 77, which one unit of progress completes.
    Goal(77, 1);
    MakePanel();

    shop->Update(0.017f);
    EXPECT_FALSE(card->enabled);
    Item(77).AddProgressFrom(1, Handle<>());
    LandTokens();
    ASSERT_TRUE(Item(77).IsComplete());
    EXPECT_FALSE(shop->isOpen);
    // The next update enables the card although the shop was never opened.
    shop->Update(0.017f);
    EXPECT_TRUE(card->enabled);

    // Other levels leave the card as the catalogue made it.
    level->levelNumber = 12;
    card->enabled = false;
    shop->Update(0.017f);
    EXPECT_FALSE(card->enabled);
    shop->ReleaseLinks();
}
} // namespace

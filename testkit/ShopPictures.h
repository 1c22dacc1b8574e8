#pragma once
// What the shop's catalogue loads when the head-up panel makes it, for tests that make a shop.

#include "game/hud/ShopDialog.h"
#include "testkit/LevelFixture.h"

#include <string>

namespace testkit
{
// The frame, tab and card images, the close button, the figures' icons and every item's picture
// (names already in the table keep their records).
inline void PutShopAnimations()
{
    for (const char* name : {"help_arrow", "help_background", "help_border", "help_corner", "item_lock",
                             "druid_text_back", "druid_back", "close\\normal", "main_border_bot",
                             "main_border_bot_corner", "main_border_side", "main_border_top",
                             "main_border_top_corner", "tab", "tab_selected", "houses", "houses_selected",
                             "resources", "resources_selected", "upgrades", "upgrades_selected",
                             "item_frame_selected", "item_corner_inactive", "item_corner_normal",
                             "item_corner_selected", "item_background_inactive", "item_background_normal",
                             "item_background_selected"})
        PutAnimation(std::string("data\\images\\gui\\shop\\") + name);
    for (const char* icon : {"peoples", "food", "wood", "stone", "silver", "water"})
        PutAnimation(std::string("data\\images\\gui\\resource_icons\\") + icon + "_big");
    for (const Game::ShopItemRow& item : Game::kShopItems)
        PutAnimation(item.picture);
}
} // namespace testkit

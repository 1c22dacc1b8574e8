#pragma once
// The shop in the sample tree: its frame, card, tab and window pictures, the thirteen items'
// pictures, the notices' icons, and the items' balance rows and texts.

#include "tools/sampledata/TreeWriter.h"

#include <string>
#include <vector>

namespace sampledata
{
bool WriteShopPictures(TreeWriter& tree);

// The name the shop sells the kind of building under, for its pictures' folder (any case, spaces
// ignored); empty for a kind the shop does not sell.
std::string ShopItemName(const std::string& folder);

// The rows of the sheet "objects" followed by the shop items' rows (key, wood, stone, food,
// workers, available from level, build time, food profit, wood profit, period).
std::vector<std::vector<std::string>> WithShopBalanceRows(std::vector<std::vector<std::string>> rows);
// The rows of the strings sheet (key, english, german) followed by the shop's texts.
std::vector<std::vector<std::string>> WithShopStrings(std::vector<std::vector<std::string>> rows);
} // namespace sampledata

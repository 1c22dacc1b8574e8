#include "tools/sampledata/ShopData.h"

#include "tools/sampledata/Canvas.h"

#include <cctype>
#include <utility>

namespace sampledata
{
namespace
{
struct Item
{
    const char* key;
    const char* picture;
    Rgba colour;
    const char* english;
    const char* german;
    const char* description;
};

// In the order of the shop's item table.
const Item kItems[] = {
    {"house1", "data\\images\\objects\\buildings\\house1\\shop", {170, 120, 70, 255}, "Hut", "Huette",
     "a roof for two villagers"},
    {"house2", "data\\images\\objects\\buildings\\house2\\shop", {180, 130, 75, 255}, "Cottage", "Kate",
     "a roof for three villagers"},
    {"house3", "data\\images\\objects\\buildings\\house3\\shop", {190, 140, 80, 255}, "House", "Haus",
     "a roof for four villagers"},
    {"house4", "data\\images\\objects\\buildings\\house4\\shop", {160, 110, 90, 255}, "Long house", "Langhaus",
     "room for a family"},
    {"house5", "data\\images\\objects\\buildings\\house5\\shop", {150, 120, 100, 255}, "Stone house", "Steinhaus",
     "room for a large family"},
    {"house6", "data\\images\\objects\\buildings\\house6\\shop", {140, 130, 110, 255}, "Hall", "Halle",
     "room for the whole clan"},
    {"foodfactory1", "data\\images\\objects\\buildings\\FoodFactory1\\shop", {120, 170, 70, 255}, "Farm", "Hof",
     "grows food"},
    {"woodfactory1", "data\\images\\objects\\buildings\\WoodFactory1\\shop", {130, 95, 55, 255}, "Sawmill",
     "Saegewerk", "cuts wood"},
    {"stonefactory1", "data\\images\\objects\\buildings\\StoneFactory1\\shop", {140, 140, 140, 255}, "Quarry",
     "Steinbruch", "breaks stone"},
    {"foodfactory3", "data\\images\\Garden\\shop", {90, 180, 90, 255}, "Garden", "Garten", "fruit and herbs"},
    {"woodfactory2", "data\\images\\objects\\buildings\\WoodFactory2\\shop", {110, 80, 45, 255}, "Timber yard",
     "Holzplatz", "cuts more wood"},
    {"stonefactory2", "data\\images\\objects\\buildings\\StoneFactory2\\shop", {120, 120, 125, 255}, "Mason",
     "Steinmetz", "breaks more stone"},
    {"druid hut", "data\\images\\objects\\buildings\\druidhut\\shop", {100, 90, 150, 255}, "Druid hut",
     "Druidenhuette", "a druid's home"},
};

// The card sizes the shop: 3 cards and 100 wide, 2 cards and 112.5 high. The card holds its
// "Gives" row, laid 230 below its top, with room to spare.
constexpr int kCardWidth = 237, kCardHeight = 270;
constexpr int kShopWidth = 3 * kCardWidth + 100, kShopHeight = 2 * kCardHeight + 112;
// The frame begins below the tabs, its top bar reaching down to the page, which is drawn from 42 for
// the shop's height less the tabs and 10, so tabs under 32 high would let it show below the frame.
// The close button stands at (750, 3) of the shop: big enough for its middle to sit on the frame's
// top bar, over the top right corner, and ending within the frame's right edge.
constexpr int kTabHeight = 32, kBarHeight = 42 - kTabHeight, kCorner = 20, kClose = 60;
static_assert(3 + kClose / 2 > kTabHeight && 750 + kClose <= kShopWidth &&
              kShopWidth - kCorner < 750 + kClose);

// The druid's page behind its one card: a glade at dusk with the druid's hut, filling the page
// inside the frame, below the tabs.
Canvas DruidBack()
{
    constexpr int w = kShopWidth - 10, h = kShopHeight - kTabHeight - 10;
    Canvas c(w, h);
    for (int band = 0; band < 8; ++band)
        c.Rect(0, band * h / 16, w, h / 16 + 1, {uint8_t(150 + 8 * band), uint8_t(165 + 6 * band), 200, 255});
    c.Rect(0, h / 2, w, h / 2, {120, 150, 95, 255});
    for (int hill = 0; hill < 4; ++hill)
        c.Ellipse(hill * w / 3, h / 2 + 10, w / 4, 60, {105, 140, 85, 255});
    for (const auto& [x, y] :
         {std::pair{60, 300}, std::pair{140, 270}, std::pair{560, 280}, std::pair{630, 310}})
    {
        c.Rect(x - 4, y, 8, 50, {100, 70, 40, 255});
        c.Ellipse(x, y - 10, 34, 46, {60, 110, 60, 255});
    }
    // The hut stands low at the right, clear of the card in the middle.
    c.Rect(520, 430, 110, 70, {150, 120, 160, 255});
    c.Roof(575, 370, 505, 645, 432, {100, 80, 130, 255});
    c.Rect(565, 460, 20, 40, {70, 50, 60, 255});
    return c;
}

struct Piece
{
    std::string name;
    int width, height;
    Rgba colour;
};
} // namespace

bool WriteShopPictures(TreeWriter& tree)
{
    const std::string shop = "data\\images\\gui\\shop\\";
    const Rgba wood{150, 110, 70, 255};
    const Rgba parchment{235, 220, 180, 255};
    std::vector<Piece> pieces = {
        {shop + "item_frame_selected", kCardWidth, kCardHeight, {250, 220, 120, 255}},
        {shop + "item_lock", 30, 40, {90, 80, 70, 255}},
        {shop + "druid_text_back", 180, 60, parchment},
        // The sides stand between the top and bottom corners: the shop's height less the tab row and
        // two corners. As wide as the corners, so that the bars, drawn from a corner on for the
        // shop's width less a side, end at the shop's edge.
        {shop + "main_border_side", kCorner, kShopHeight - kTabHeight - 2 * kCorner, wood},
        {shop + "main_border_top", 100, kBarHeight, wood},
        {shop + "main_border_top_corner", kCorner, kCorner, {120, 85, 50, 255}},
        {shop + "main_border_bot", 100, kCorner - 3, wood},
        {shop + "main_border_bot_corner", kCorner, kCorner, {120, 85, 50, 255}},
        {shop + "tab", 120, kTabHeight, {190, 160, 110, 255}},
        {shop + "tab_selected", 120, kTabHeight, {230, 200, 140, 255}},
        {shop + "help_arrow", 20, 12, parchment},
        {shop + "help_background", 16, 16, parchment},
        {shop + "help_border", 16, 6, {120, 90, 60, 255}},
        {shop + "help_corner", 14, 14, {120, 90, 60, 255}},
        {shop + "close\\normal", kClose, kClose, {170, 60, 40, 255}},
        {shop + "close\\over", kClose, kClose, {200, 80, 50, 255}},
        {shop + "close\\pressed", kClose, kClose, {140, 50, 30, 255}},
        {shop + "close\\innactive", kClose, kClose, {130, 120, 110, 255}},
    };
    const Rgba looks[3] = {{150, 150, 150, 255}, {200, 170, 120, 255}, {240, 210, 130, 255}};
    const char* lookNames[3] = {"inactive", "normal", "selected"};
    for (int i = 0; i < 3; ++i)
    {
        pieces.push_back({shop + "item_corner_" + lookNames[i], 12, 12, looks[i]});
        pieces.push_back({shop + "item_background_" + lookNames[i], 8, 6, looks[i]});
    }
    for (const char* tab : {"houses", "resources", "upgrades"})
    {
        pieces.push_back({shop + tab, 36, kTabHeight - 8, {110, 80, 50, 255}});
        pieces.push_back({shop + tab + "_selected", 36, kTabHeight - 8, {70, 50, 30, 255}});
    }
    const struct
    {
        const char* name;
        Rgba colour;
    } icons[] = {{"peoples", {220, 180, 140, 255}}, {"food", {200, 60, 60, 255}},   {"wood", {140, 100, 60, 255}},
                 {"stone", {150, 150, 155, 255}},   {"silver", {210, 210, 220, 255}}, {"water", {70, 130, 210, 255}}};
    for (const auto& icon : icons)
        pieces.push_back({std::string("data\\images\\gui\\resource_icons\\") + icon.name + "_big", 20, 20, icon.colour});
    for (const Item& item : kItems)
        pieces.push_back({item.picture, 160, 150, item.colour});
    for (const Piece& p : pieces)
        if (!PutPictureAnimation(tree, p.name, p.width, p.height, p.colour))
            return false;
    return PutFramesAnimation(tree, shop + "druid_back", {DruidBack()}, 0, 0);
}

std::string ShopItemName(const std::string& folder)
{
    const auto squeezed = [](const std::string& text)
    {
        std::string out;
        for (unsigned char c : text)
            if (c != ' ')
                out.push_back(char(std::tolower(c)));
        return out;
    };
    for (const Item& item : kItems)
        if (squeezed(item.key) == squeezed(folder))
            return item.english;
    return std::string();
}

std::vector<std::vector<std::string>> WithShopBalanceRows(std::vector<std::vector<std::string>> rows)
{
    // The farm's row comes with the sample level.
    const std::vector<std::vector<std::string>> added = {
        {"house1", "20", "0", "0", "1", "1", "5", "0", "0", "0"},
        {"house2", "30", "5", "0", "1", "2", "6", "0", "0", "0"},
        {"house3", "40", "10", "0", "2", "3", "7", "0", "0", "0"},
        {"house4", "50", "20", "10", "2", "10", "8", "0", "0", "0"},
        {"house5", "60", "30", "10", "2", "15", "9", "0", "0", "0"},
        {"house6", "80", "40", "20", "3", "20", "10", "0", "0", "0"},
        {"woodfactory1", "10", "5", "0", "1", "1", "6", "0", "5", "20"},
        {"stonefactory1", "20", "0", "5", "1", "2", "6", "0", "0", "20"},
        {"foodfactory3", "25", "10", "0", "1", "4", "8", "8", "0", "25"},
        {"woodfactory2", "30", "15", "0", "2", "6", "8", "0", "8", "25"},
        {"stonefactory2", "35", "10", "10", "2", "8", "8", "0", "0", "25"},
    };
    rows.insert(rows.end(), added.begin(), added.end());
    return rows;
}

std::vector<std::vector<std::string>> WithShopStrings(std::vector<std::vector<std::string>> rows)
{
    for (const Item& item : kItems)
    {
        const std::string key = std::string(item.key) + " info";
        rows.push_back({key, item.english, item.german});
        rows.push_back({"shop " + key, item.description, item.description});
        // A burnt building, or one the quake broke, puts "broken " before its key until it is mended.
        rows.push_back({"broken " + key, std::string(item.english) + ", broken. Workers mend it.",
                        std::string(item.german) + ", kaputt. Arbeiter reparieren es."});
    }
    const std::vector<std::vector<std::string>> added = {
        {"cost info", "Cost", "Kosten"},
        {"profit info", "Gives", "Ertrag"},
        {"no resources info", "Not enough", "Zu wenig"},
        {"no workers", "No free workers", "Keine freien Arbeiter"},
        // The refusals of a press that no one can answer: the object held, or no druid to send.
        {"cant use that", "This can't be used now", "Das geht jetzt nicht"},
        {"no druid huts", "No druid hut, so no druid to send", "Keine Druidenhuette, also kein Druide"},
        {"all druid huts frozen", "Every druid hut is frozen: no druid can come out",
         "Alle Druidenhuetten sind eingefroren: kein Druide kann heraus"},
        {"no druids", "No free druids", "Keine freien Druiden"},
        {"no path", "No way leads there yet", "Noch fuehrt kein Weg dorthin"},
        {"shop available info", "From", "Ab"},
        {"shop available level", "level", "Stufe"},
        {"shop not available now info", "Not now", "Jetzt nicht"},
    };
    rows.insert(rows.end(), added.begin(), added.end());
    return rows;
}
} // namespace sampledata

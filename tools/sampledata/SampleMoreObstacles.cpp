// The road obstacles, floes, webs, pillar stages, drifts and quest pieces that the game's code names
// for levels the sample does not build. Each goes in the form its loader asks for: one frame, its
// whole and broken looks of one size (they are cross-faded at one point), its stages in order; and
// each looks as its kin on the sample levels do. Names come from the game's own tables where the
// game shows them, from the tables below where its code keeps them to itself.
#include "tools/sampledata/SampleMoreObstacles.h"

#include "game/obstacles/RoadWeb.h"
#include "game/obstacles/RoadWoods.h"
#include "game/quests/Waymark.h"
#include "tools/sampledata/Figures.h"

#include <string>
#include <utility>
#include <vector>

namespace sampledata
{
namespace
{
// The size of the road obstacles on level 3.
constexpr int kRoadWidth = 40, kRoadHeight = 30;
// The size of the quest pieces a worker picks up (the statue fragment, the herb).
constexpr int kPieceWidth = 30, kPieceHeight = 36;

const std::string kLevels = "data\\images\\levels\\";
const std::string kQuestItems = "data\\images\\objects\\questitems\\";
const std::string kPillars = "data\\images\\objects\\questitems\\StonePillar\\";

// The floes of the other levels: whole, then cracked.
const std::pair<const char*, const char*> kFloes[] = {
    {"level_31\\ice_floe_3_1", "level_31\\ice_floe_3_2"},
    {"level_33\\ice_floe_0", "level_33\\ice_floe_1"},
    {"level_36\\ice_floe_1_1", "level_36\\ice_floe_1_2"},
    {"level_37\\iceFloe_1_1", "level_37\\iceFloe_1_2"},
    {"level_37\\iceFloe_2_1", "level_37\\iceFloe_2_2"},
    {"level_38\\ice_Floe_1_1", "level_38\\ice_Floe_1_2"},
    {"level_38\\ice_Floe_2_1", "level_38\\ice_Floe_2_2"},
    {"level_38\\ice_Floe_3_1", "level_38\\ice_Floe_3_2"},
    {"level_38\\ice_Floe_4_1", "level_38\\ice_Floe_4_2"},
};

// Level 35's drifts: the ones over a tree and a stone, and the stages of the one that melts away.
struct DriftPicture
{
    const char* name;
    DriftOver over;
    int stage;
};
const DriftPicture kDrifts[] = {{"snowdrift_tree", DriftOver::Tree, 0},
                                {"snowdrift_stone", DriftOver::Stone, 0},
                                {"snowdrift_0", DriftOver::Nothing, 0},
                                {"snowdrift_1", DriftOver::Nothing, 1},
                                {"snowdrift_2", DriftOver::Nothing, 2}};

// The pieces a worker picks up that have no drawing of their own kin: blots of their stuff's tone.
const std::pair<const char*, Rgba> kBlotPieces[] = {
    {"data\\images\\ParsingShip\\map", {225, 205, 150, 255}},
    {"data\\images\\levels\\level_17\\tamohawk", {150, 100, 60, 255}},
    {"data\\images\\levels\\level_29\\pitcher", {185, 105, 65, 255}}};

// The time crystals by variant, each its own colour.
const Rgba kCrystals[] = {{120, 200, 255, 255}, {190, 120, 240, 255}, {120, 230, 160, 255}};

// The boiler of level 42, full: its goods heaped over the rim, taken away by the work that leaves
// the empty boiler layered over it.
Canvas FullBoiler()
{
    Canvas c = Cauldron();
    c.Ellipse(28, 12, 16, 10, {230, 190, 60, 255});
    c.Ellipse(22, 8, 6, 5, {250, 220, 110, 255});
    return c;
}

bool Put(TreeWriter& tree, const std::string& name, const Canvas& picture)
{
    return tree.ListsAnimation(name) || PutFramesAnimation(tree, name, {picture}, 0, 0);
}

bool WriteRoadObstacles(TreeWriter& tree)
{
    for (const Game::RoadWoods::WoodsLook& look : Game::RoadWoods::kLooks)
        if (!Put(tree, look.image, Blot(look.image, kRoadWidth, kRoadHeight)))
            return false;
    for (const Game::RoadWeb::WebLook& look : Game::RoadWeb::kLooks)
        if (!Put(tree, look.whole, Web(false)) || !Put(tree, look.torn, Web(true)))
            return false;
    for (const auto& [whole, cracked] : kFloes)
        if (!Put(tree, kLevels + whole, Floe(0)) || !Put(tree, kLevels + cracked, Floe(1)))
            return false;
    // The pillar's two parts mended and in the three ways the variants break them.
    for (const auto& [part, front] : {std::pair{"first", false}, std::pair{"second", true}})
    {
        const std::string name = kPillars + "pillar_" + part;
        if (!Put(tree, name, Pillar(front, -1)))
            return false;
        for (int broken = 0; broken < 3; ++broken)
            if (!Put(tree, name + "_broken_" + std::to_string(broken), Pillar(front, broken)))
                return false;
    }
    for (const DriftPicture& drift : kDrifts)
        if (!Put(tree, kLevels + "level_35\\" + drift.name, Drift(drift.over, drift.stage)))
            return false;
    return true;
}

bool WriteQuestPieces(TreeWriter& tree)
{
    for (int k = 0; k < 4; ++k)
        if (!Put(tree, kLevels + "level_07\\level_6_road_" + std::to_string(k), SecretRoad(5)))
            return false;
    for (const auto& [name, tone] : kBlotPieces)
        if (!Put(tree, name, Blot(name, kPieceWidth, kPieceHeight, tone)))
            return false;
    if (!Put(tree, kQuestItems + "medication\\toxicPlants", Herb({160, 70, 170, 255})))
        return false;
    for (int k = 0; k < 3; ++k)
        if (!Put(tree, kQuestItems + "magic_cristal_" + std::to_string(k), Crystal(kCrystals[k])))
            return false;
    for (const Game::SignKind& sign : Game::WaymarkKinds())
        if (!Put(tree, sign.image, Sign()))
            return false;
    return Put(tree, kLevels + "level_42\\boiler", Cauldron()) &&
           Put(tree, kLevels + "level_42\\boiler2", FullBoiler()) &&
           Put(tree, kLevels + "level_39\\door_0", CaveDoor()) &&
           Put(tree, kLevels + "level_39\\room_top_0", RoomTop());
}
} // namespace

Canvas Web(bool torn)
{
    Canvas c(40, 30);
    const Rgba thread{240, 240, 240, 210};
    if (torn)
    {
        // A few threads left hanging from the corners.
        for (int i = 0; i < 6; ++i)
        {
            c.Rect(2 + i, 2 + i, 2, 1, thread);
            c.Rect(36 - i, 2 + i, 2, 1, thread);
            c.Rect(3 + i, 27 - i, 2, 1, thread);
        }
        return c;
    }
    c.Ellipse(20, 15, 18, 13, {230, 230, 230, 50});
    c.Ellipse(20, 15, 11, 8, {230, 230, 230, 60});
    c.Rect(1, 15, 38, 1, thread);
    c.Rect(20, 1, 1, 28, thread);
    for (int i = -13; i <= 13; ++i)
    {
        c.Rect(20 + i * 18 / 13, 15 + i, 1, 1, thread);
        c.Rect(20 - i * 18 / 13, 15 + i, 1, 1, thread);
    }
    return c;
}

Canvas Pillar(bool front, int broken)
{
    Canvas c(40, 60);
    const Rgba stone{165, 160, 150, 255}, shade{125, 120, 112, 255}, rubble{140, 135, 125, 255};
    if (front)
    {
        // The plinth: whole, short of its right end, split near its left or down its middle.
        const int width = broken == 0 ? 22 : 30;
        c.Rect(5, 44, width, 14, shade);
        c.Rect(7, 46, width - 4, 10, stone);
        if (broken >= 1)
            c.Rect(broken == 1 ? 12 : 19, 45, 2, 12, {70, 65, 60, 255});
        if (broken == 0 || broken == 2)
            c.Ellipse(32, 56, 5, 3, rubble);
        return c;
    }
    // The shaft with its capital; broken, it stands lower with its top lying at its foot.
    const int top = broken < 0 ? 2 : 12 + 10 * broken;
    c.Rect(13, top + 4, 14, 48 - top, stone);
    c.Rect(24, top + 4, 3, 48 - top, shade);
    if (broken < 0)
        c.Rect(9, top, 22, 5, shade);
    else
        for (int i = 0; i <= broken; ++i)
            c.Ellipse(8 + 10 * i, 50 - 2 * i, 6, 4, rubble);
    return c;
}

bool WriteMoreObstacles(TreeWriter& tree)
{
    return WriteRoadObstacles(tree) && WriteQuestPieces(tree);
}
} // namespace sampledata

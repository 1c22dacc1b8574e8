// Level 4, the landmarks: beside the village a tree fallen across the road, a curtain of lianas, the
// big bridge over the river in its three stages, the ancient statue, an iceberg, ice floes with the
// spot where the ice ship is mended and the ship itself, the tribes' field with its pipes and tree,
// and a ship on its slipway with its launch and sail paths; for the goals, a druid hut, a statue
// fragment, the tribes' man and a broken house. Names come from the game's own tables where it keeps
// them public.
#include "game/app/PrototypeCatalogue.h"
#include "game/obstacles/Lian.h"
#include "game/obstacles/TreeObstacle.h"
#include "game/obstacles/TrubesObstacles.h"
#include "game/types/KindEditors.h"
#include "testkit/LevelFileWriter.h"
#include "testkit/ParticleSample.h"
#include "testkit/ShipAnimations.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/Figures.h"
#include "tools/sampledata/SampleLevel.h"

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace sampledata
{
namespace
{
using testkit::EditorElement;
using testkit::EditorsNode;

struct Cell
{
    int x, y;
};

struct WorkSpot
{
    int x, y;
};

// A kind with its work points (each also an entrance), its footprints (list index = the
// footprint the object shows at a stage) and its touch box (0 for the whole picture).
EditorsNode LandmarkKind(const std::string& name, int type, const std::vector<WorkSpot>& spots,
                         const std::vector<std::vector<Cell>>& footprints, float hotSpotX = 0.0f,
                         float hotSpotY = 0.0f)
{
    EditorsNode kind = EditorElement(name, type)
                           .Attr("touchx", "0", F)
                           .Attr("touchy", "0", F)
                           .Attr("touchwidth", "0", F)
                           .Attr("touchheight", "0", F)
                           .Attr("hotspotx", std::to_string(hotSpotX), F)
                           .Attr("hotspoty", std::to_string(hotSpotY), F);
    for (size_t list = 0; list < footprints.size(); ++list)
        for (const Cell& cell : footprints[list])
            kind.Child(EditorsNode("used")
                           .Attr("x", std::to_string(cell.x), I)
                           .Attr("y", std::to_string(cell.y), I)
                           .Attr("index", std::to_string(list), I));
    // Units of an order take the entrances one after another, the bridge's across its stages.
    for (const char* element : {"workerpoint", "enterpoint"})
        for (const WorkSpot& spot : spots)
            kind.Child(EditorsNode(element)
                           .Attr("x", std::to_string(spot.x), I)
                           .Attr("y", std::to_string(spot.y), I)
                           .Attr("orientation", "4", I));
    return kind;
}

// A prototype's name as the game's catalogue files it: the row of the kind and variant (none for
// kinds the catalogue gives no variant). Empty when the catalogue has no such row.
template <class Kind> std::string Prototype(std::optional<int32_t> variant)
{
    for (int32_t i = 0; i < Game::kPrototypeRowCount; ++i)
    {
        const Game::PrototypeRow& row = Game::kPrototypeRows[i];
        if (row.kind == &Game::GetOrCreateKind<Kind> && row.variant == variant)
            return row.name;
    }
    return std::string();
}

// The kinds' names, looked up once the catalogue's table is there.
struct LandmarkNames
{
    std::string tree;
    std::string lian;
    std::string bridge;
    std::string statue;
    std::string iceberg;
    std::string floe;
    std::string secondFloe;
    std::string repairSpot;
    std::string iceShip;
    std::string pipe;
    std::string field;
    std::string tribesTree;
    std::string ship;
    std::string tribesman;
};

const LandmarkNames& Names()
{
    using namespace Game;
    static const LandmarkNames names{
        Prototype<TreeObstacleEditor>(0), Prototype<LianEditor>(Lian::kLooks[0].variant),
        Prototype<BigBridgeEditor>(3), Prototype<StatueWholeEditor>(0), Prototype<IcebergEditor>(0),
        Prototype<IceFloeEditor>(2), Prototype<IceFloeEditor>(3),
        // The floe variant that is the ship's repair spot.
        Prototype<IceFloeEditor>(5), Prototype<ActiveShipEditor>(std::nullopt), Prototype<TribesEditor>(1),
        Prototype<TribesEditor>(11), Prototype<TribesEditor>(10), Prototype<ShipEditor>(std::nullopt),
        // The character whose talk opens the tribes' pipes and field.
        Prototype<StaticNPCEditor>(7)};
    return names;
}

bool EveryPrototypeFound()
{
    const LandmarkNames& n = Names();
    for (const std::string* name :
         {&n.tree, &n.lian, &n.bridge, &n.statue, &n.iceberg, &n.floe, &n.secondFloe, &n.repairSpot,
          &n.iceShip, &n.pipe, &n.field, &n.tribesTree, &n.ship, &n.tribesman})
        if (name->empty())
            return false;
    return true;
}

// Where the level puts them: the tree across the road south-west of the main building, the bridge
// over the river, the rest around the village.
constexpr int kTreeX = 300, kTreeY = 420;
constexpr int kBridgeX = 850, kBridgeY = 330;
// The statue; its black likeness, which fades in once it is whole, is drawn right over it.
constexpr int kStatueX = 620, kStatueY = 110;
// The spot where the ice ship runs aground and is mended.
constexpr int kRepairSpotX = 900, kRepairSpotY = 160;
// The tribes' tree: the spot its effects are reckoned from (the middle of the game's 20 x 20 box
// at its place) and, on its picture, the middle of its crown and its roots. The spot lies below the
// picture's foot, so that the effects, drawn just in front of the spot, show over the picture.
constexpr Cell kTribesTreeSpot{50, 675};
constexpr Cell kTribesTreeCrown{50, 585};
constexpr Cell kTribesTreeRoots{50, 645};
// The tribes' tree's picture: a decoration of the tribes' own, its top left here.
constexpr int kTribesTreeX = 10, kTribesTreeY = 545;
constexpr const char* kTribesTreeDecoration = "Objects\\kitai_1";

// Three cells across the road while it stands; the felled trunk lies one cell further right.
std::vector<std::vector<Cell>> TreeFootprints()
{
    return {{{0, 110}, {10, 110}, {20, 110}}, {{30, 110}}};
}

std::vector<EditorsNode> Kinds()
{
    return {
        LandmarkKind(Names().tree, 166, {{-20, 112}}, TreeFootprints(), 0.25f, 1.0f),
        LandmarkKind(Names().lian, 144, {{-20, 60}}, {{{10, 50}, {20, 50}}, {}}),
        // The bridge's units stand on the near bank, one work point each; the barrier on the bank goes
        // once the first stage is built.
        LandmarkKind(Names().bridge, 175, {{-20, 40}, {-20, 60}, {-30, 50}, {-10, 70}, {-30, 30}, {-20, 80}},
                     {{{0, 40}, {0, 50}, {0, 60}}, {}}),
        LandmarkKind(Names().statue, 159, {{-20, 70}, {90, 70}}, {{{30, 60}, {40, 60}}}),
        // The iceberg is worked from its left, at its foot, where the fire is lit.
        LandmarkKind(Names().iceberg, 183, {{-24, 90}}, {}),
        // The ice ship waits with its middle on a floe's first entrance, wholly left of the floe, which
        // stays in sight; the floe's units take its entrances from the second on, one each, at its
        // left edge.
        LandmarkKind(Names().floe, 180, {{-90, 15}, {-12, 25}}, {{{10, 10}}, {}}),
        LandmarkKind(Names().secondFloe, 180, {{-90, 15}, {-12, 25}}, {{{10, 10}}, {}}),
        // The ship lies aground with its middle on the spot's first entrance; its worker mends it
        // from the second, on the bank beside its stern, where he leaves the wreck in sight.
        LandmarkKind(Names().repairSpot, 180, {{-30, 20}, {-110, 40}}, {{{10, 10}}, {}}),
        // The ice ship sails by its centre, so that from each floe it reaches it still stands on the bank.
        LandmarkKind(Names().iceShip, 179, {{-30, 40}}, {}, 0.5f, 0.5f),
        LandmarkKind(Names().pipe, 174, {{-20, 20}}, {}),
        LandmarkKind(Names().field, 174, {{-20, 40}}, {}),
        LandmarkKind(Names().tribesTree, 174, {{-20, 80}}, {}),
        // The tribesman is talked to from his left, feet beside his.
        LandmarkKind(Names().tribesman, 141, {{-16, 46}}, {}),
        // The slipway's builders stand beside the hull, two at each end, feet on its lower part.
        LandmarkKind(Names().ship, 134, {{-14, 72}, {154, 72}, {-14, 54}, {154, 54}},
                     {{{40, 60}, {60, 60}}, {}, {}}),
    };
}

// The settings records the objects name for their effects: the build dust of each stage's info, the
// bridge's three stage dusts, the statue's sunshine and fire, the tribes' effects, the ships' dusts.
std::vector<EditorsNode> Placements()
{
    std::vector<EditorsNode> out;
    for (const char* info : {"Big bridge info_1", "Big bridge info_2", "Big bridge info_3"})
    {
        out.push_back(At(std::string("Objects\\PartialStructure\\Particles") + info, 0, 20));
        for (int k = 1; k <= 3; ++k)
            out.push_back(At("Objects\\PartialStructure\\Big_Bridge\\Particles" + std::to_string(k) + info, 20 * k, 30));
    }
    for (const char* info : {"Statue_1 info", "iceberg info", "repair_ship_info05"})
        out.push_back(At(std::string("Objects\\PartialStructure\\Particles") + info, 0, 20));
    // A floe is flat: its dust rises from where the floe puts it, low on it.
    for (const char* info : {"ice_floe_info02", "ice_floe_info03"})
        out.push_back(At(std::string("Objects\\PartialStructure\\Particles") + info, 0, 0));
    // The ice ship runs aground with its middle on the repair spot's work point: its dust rises there.
    out.push_back(
        At("Objects\\PartialStructure\\Particles\\activeShip", kRepairSpotX - 30, kRepairSpotY + 20));
    for (const char* record : {"Objects\\AncientStatue\\SunShine", "Objects\\AncientStatue\\fire", "tribes_obstales",
                               "Objects\\Ship\\Build_dust_0", "Objects\\Ship\\Build_dust_1", "Objects\\Ship\\slip_1",
                               "Objects\\Ship\\slip_2"})
        out.push_back(At(record, 0, 20));
    // The tribes' tree sends its sparks up from the middle of its crown and its ripples out from its
    // roots: the game puts the sparks 20 pixels right of and below the tree's spot and the ripples as
    // far left of and above it, each moved by its record's place.
    for (const char* sparks : {"trivbes\\treeOUT", "trivbes\\treeOUT_2"})
        out.push_back(At(sparks, kTribesTreeCrown.x - kTribesTreeSpot.x - 20, kTribesTreeCrown.y - kTribesTreeSpot.y - 20));
    for (const char* ripples : {"trivbes\\treeOUT_2_2_1", "trivbes\\treeOUT_2_2_2"})
        out.push_back(At(ripples, kTribesTreeRoots.x - kTribesTreeSpot.x + 20, kTribesTreeRoots.y - kTribesTreeSpot.y + 20));
    // The lianas' dust takes the spiders' records, described with the snow level's quests.
    out.push_back(At("level_10//masgic_place", kStatueX, kStatueY));
    return out;
}

std::vector<EditorsNode> LevelObjects()
{
    return {
        At("Objects\\MainBuilding", 430, 250),
        // The druid for the statue's last stage, and the fragment it waits for.
        At("Objects\\BuildingPlace", 250, 130).Attr("building", "13", I),
        At("Objects\\QuestItems\\statue\\part_1", 520, 450),
        // The tribes' man, and the house the level asks to be mended.
        At(Names().tribesman, 400, 660),
        At("Objects\\Buildings\\ChineHaus1", 680, 400),
        At("Objects\\Trees\\BlueFir", 110, 210),
        At("Objects\\bush", 720, 250),
        At(Names().tree, kTreeX, kTreeY),
        At(Names().lian, 180, 300),
        At(Names().bridge, kBridgeX, kBridgeY),
        At(Names().statue, kStatueX, kStatueY),
        At(Names().iceberg, 890, 505),
        At(Names().floe, 895, 620),
        At(Names().secondFloe, 900, 680),
        // The ice ship sets off down the bank to each floe in turn and runs aground at the spot.
        At(Names().repairSpot, kRepairSpotX, kRepairSpotY).Attr("tag", "stone"),
        At(Names().iceShip, 760, 40),
        At(Names().pipe, 120, 560).Attr("tag", "trube").Attr("broken", "true", testkit::EditorsAttr::Bool),
        At(Names().field, 220, 590).Attr("tag", "trube"),
        // The tree has no picture of its own: the tribes' decoration is it, drawn under its effects.
        At(kTribesTreeDecoration, kTribesTreeX, kTribesTreeY),
        At(Names().tribesTree, kTribesTreeSpot.x - 10, kTribesTreeSpot.y - 10).Attr("tag", "trube"),
        At(Names().ship, 550, 520).Attr("order", "1", I),
    };
}

// The ship's paths: a short slide off the slipway to where its loading and crew points (fixed by the
// ship, right of and below its picture) lie on open ground left of the river, then away south.
std::string LevelMetadata()
{
    const auto spline = [](const char* name, std::vector<const char*> points) {
        std::string text = std::string("<Field><SimpleField Name=\"Name\" Value=\"") + name +
                           "\"/><SimpleField Name=\"Directed\" Value=\"true\"/><SimpleList Name=\"Points\">";
        for (const char* point : points)
            text += std::string("<SimpleField Value=\"") + point + "\"/>";
        return text + "</SimpleList></Field>";
    };
    return "<Field Name=\"LevelMap\"><List Name=\"Splines\">" +
           spline("ship_path_0_1", {"620;560", "660;580", "700;600"}) +
           spline("ship_path_1_1", {"700;600", "760;680", "800;760", "820;900"}) + "</List></Field>";
}

Canvas Block(int w, int h, Rgba fill, Rgba edge, int shift = 0)
{
    Canvas c(w, h);
    c.Rect(0, 0, w, h, edge);
    c.Rect(2 + shift % 3, 2, w - 4 - shift % 3, h - 4, fill);
    return c;
}

} // namespace

// A floe lies on the river: around and between its ice the river's own water shows, and once it is
// broken up only a few ripples mark where it lay.
Canvas Floe(int stage)
{
    const Rgba ice{220, 235, 250, 235}, rim{150, 185, 225, 235}, ripple{190, 215, 240, 255};
    Canvas c(40, 30);
    if (stage == 0)
    {
        c.Rect(0, 0, 40, 30, rim);
        c.Rect(2, 2, 36, 26, ice);
    }
    // Cracked: the floe in three pieces drifting apart.
    else if (stage == 1)
        for (const auto& [x, y, w, h] :
             {std::array{2, 2, 15, 12}, std::array{20, 3, 17, 11}, std::array{5, 17, 30, 11}})
        {
            c.Rect(x, y, w, h, rim);
            c.Rect(x + 1, y + 1, w - 2, h - 2, ice);
        }
    else
        for (const auto& [x, y, w] : {std::array{6, 9, 12}, std::array{20, 15, 14}, std::array{9, 21, 10}})
            c.Rect(x, y, w, 1, ripple);
    return c;
}

namespace
{
std::vector<Canvas> Frames(int count, int w, int h, Rgba fill, Rgba edge)
{
    std::vector<Canvas> frames;
    for (int f = 0; f < count; ++f)
        frames.push_back(Block(w, h, fill, edge, f));
    return frames;
}

// The big bridge by stage, each plain to tell apart: 1 broken (stumps on the banks, a fallen pier),
// 2 its two piers raised, 3 the deck laid on the left half, 4 whole with its rails.
Canvas BigBridge(int stage, Rgba wood, Rgba dark, Rgba stone)
{
    constexpr int w = 110, h = 60;
    Canvas c(w, h);
    c.Rect(0, 22, 12, 30, dark);
    c.Rect(w - 12, 22, 12, 30, dark);
    if (stage == 1)
    {
        c.Rect(30, 44, 26, 10, Rgba{120, 115, 105, 255});
        return c;
    }
    c.Rect(32, 26, 12, 34, stone);
    c.Rect(66, 26, 12, 34, stone);
    const int deck = stage == 2 ? 0 : stage == 3 ? w / 2 : w;
    c.Rect(0, 18, deck, 10, wood);
    if (stage == 4)
    {
        c.Rect(0, 8, w, 3, dark);
        for (int x = 4; x < w; x += 14)
            c.Rect(x, 8, 3, 10, dark);
    }
    return c;
}

// The tribes' man in a wide hat; his frames breathe.
Canvas Tribesman(int frame)
{
    Canvas c(28, 48);
    c.Ellipse(14, 45, 11, 3, {0, 0, 0, 60});
    c.Rect(8, 18 + frame % 2, 12, 26 - frame % 2, {170, 60, 50, 255});
    c.Ellipse(14, 12, 6, 7, {225, 190, 140, 255});
    c.Rect(2, 4, 24, 4, {200, 170, 80, 255});
    return c;
}

// A tall trunk with a crown: the standing tree across the road.
Canvas Tree()
{
    Canvas c(40, 120);
    c.Rect(16, 40, 8, 80, {110, 75, 40, 255});
    c.Ellipse(20, 28, 19, 27, {60, 120, 50, 255});
    return c;
}

// The iceberg by stage, standing on the bank with its foot at the bottom of the picture, where the
// fire is lit under it: 0 whole and tall, 1 half melted and wet at its foot, 2 melted to a pool
// with a few lumps of ice.
Canvas Iceberg(int stage)
{
    const Rgba ice{225, 240, 252, 245}, shade{170, 200, 230, 245}, water{120, 170, 215, 200};
    Canvas c(70, 100);
    if (stage == 0)
    {
        c.Roof(30, 4, 4, 66, 96, ice);
        c.Roof(46, 30, 34, 66, 96, shade);
        c.Rect(6, 92, 58, 6, shade);
    }
    else if (stage == 1)
    {
        c.Ellipse(35, 90, 34, 9, water);
        c.Roof(32, 44, 8, 60, 92, ice);
        c.Roof(44, 60, 34, 60, 92, shade);
    }
    else
    {
        c.Ellipse(35, 90, 33, 9, water);
        for (const auto& [x, y] : {std::pair{20, 88}, std::pair{44, 91}, std::pair{33, 85}})
            c.Ellipse(x, y, 5, 3, ice);
    }
    return c;
}

// The ship on its slipway by stage, the frame rocking it a pixel: 0 the keel with its first ribs,
// 1 every rib and the lower planks, 2 the hull planked, 3 the hull whole with its mast, then loaded with a stack of wood,
// with a second stack and with the crew aboard, and 8 under sail.
Canvas ShipOnTheSlipway(int stage, int frame, Rgba wood, Rgba dark)
{
    Canvas c(140, 80);
    const int rock = frame % 2;
    c.Rect(10, 66 + rock, 120, 6, dark);
    const int ribs = stage == 0 ? 4 : 9;
    for (int r = 0; r < ribs; ++r)
        c.Rect(18 + r * 13, 40 + rock, 4, 26, dark);
    if (stage == 1)
        c.Rect(12, 54 + rock, 116, 14, wood);
    if (stage >= 2)
        c.Rect(12, 42 + rock, 116, 26, wood);
    if (stage >= 3)
    {
        c.Rect(68, 4 + rock, 4, 40, dark);
        c.Rect(12, 42 + rock, 116, 3, dark);
    }
    const Rgba logs{190, 140, 80, 255}, cloth{240, 235, 220, 255};
    // Stacks tall enough that the second one reads as a change of its own.
    if (stage >= 5)
        c.Rect(16, 22 + rock, 36, 20, logs);
    if (stage >= 6)
        c.Rect(86, 22 + rock, 36, 20, logs);
    if (stage >= 7)
        for (int m = 0; m < 3; ++m)
            c.Ellipse(58 + m * 12, 34 + rock, 4, 6, {200, 60, 50, 255});
    if (stage == 8)
        c.Roof(70, 4 + rock, 40, 100, 34 + rock, cloth);
    return c;
}

// The tribes' tree: a broad crown over a short trunk whose roots spread on the ground.
Canvas TribesTree()
{
    Canvas c(80, 115);
    c.Ellipse(40, 104, 30, 7, {90, 65, 40, 255});
    c.Rect(34, 50, 12, 56, {110, 75, 40, 255});
    c.Ellipse(40, 38, 38, 32, {70, 130, 60, 255});
    c.Ellipse(28, 30, 14, 10, {100, 160, 80, 255});
    return c;
}

Canvas Liana(bool whole)
{
    Canvas c(40, 60);
    for (int strand = 0; strand < 5; ++strand)
        c.Rect(4 + strand * 8, 0, 2, whole ? 58 : 20 + strand * 3, {60, 140, 50, 255});
    return c;
}

bool Put(TreeWriter& tree, const std::string& name, const std::vector<Canvas>& frames, int x = 0, int y = 0)
{
    return PutFramesAnimation(tree, name, frames, x, y);
}

bool WriteLandmarkPictures(TreeWriter& tree)
{
    // A kind the catalogue lacks would put an object on the level that the game cannot make.
    if (!EveryPrototypeFound())
        return false;
    const Rgba wood{150, 110, 70, 255}, dark{90, 60, 35, 255}, stone{170, 170, 160, 255},
        pipe{120, 120, 130, 255}, rust{150, 80, 50, 255};
    if (!Put(tree, Game::TreeObstacle::kImage, {Tree()}))
        return false;
    for (const Game::Lian::Look& look : Game::Lian::kLooks)
        if (!Put(tree, look.torn, {Liana(false)}) || !Put(tree, look.whole, {Liana(true)}))
            return false;
    // The bridge: broken, two half-built stages, whole.
    for (int k = 1; k <= 4; ++k)
        if (!Put(tree, "data\\images\\big_bridge\\bridge_" + std::to_string(k),
                 {BigBridge(k, wood, dark, stone)}))
            return false;
    for (int k = 0; k < 4; ++k)
        if (!Put(tree, "data\\images\\objects\\questitems\\statue\\whole_" + std::to_string(k),
                 {Block(70, 80, Rgba{uint8_t(130 + 15 * k), 130, 120, 255}, dark)}))
            return false;
    if (!Put(tree, "data\\images\\objects\\questitems\\statue\\black", Frames(4, 70, 80, {20, 20, 30, 160}, dark)))
        return false;
    for (int k = 0; k < 3; ++k)
        if (!Put(tree, "data\\images\\levels\\level_36\\iceberg_" + std::to_string(k), {Iceberg(k)}))
            return false;
    const std::string floes = "data\\images\\levels\\level_31\\";
    for (const auto& [name, stage] :
         {std::pair{"ice_floe_1_1", 0}, std::pair{"ice_floe_1_2", 1}, std::pair{"ice_floe_2_1", 0},
          std::pair{"ice_floe_2_2", 1}, std::pair{"ice_floe_empty", 2}})
        if (!Put(tree, floes + name, {Floe(stage)}))
            return false;
    // The pictures by name: the hull whole serves two stages (afloat, and its first load).
    for (size_t k = 0; k < std::size(testkit::kShipAnimations); ++k)
    {
        std::vector<Canvas> frames;
        for (int f = 0; f < 4; ++f)
            frames.push_back(ShipOnTheSlipway(k <= 3 ? int(k) : int(k) + 1, f, wood, dark));
        if (!Put(tree, testkit::kShipAnimations[k], frames))
            return false;
    }
    if (!Put(tree, "data\\images\\ship\\break", Frames(6, 140, 80, rust, dark)))
        return false;
    for (int32_t variant = 1; variant <= 4; ++variant)
        if (const Game::TrubesObstacles::Look* look = Game::TrubesObstacles::LookOf(variant))
            if (!Put(tree, look->whole, {Block(60, 20, pipe, dark)}) || !Put(tree, look->broken, {Block(60, 20, rust, dark)}))
                return false;
    if (!Put(tree, "data\\images\\objects\\Decorations\\morlan2\\kitai_1", {TribesTree()}))
        return false;
    if (!Put(tree, "data\\images\\Tribes\\patches", {Block(90, 50, {110, 90, 60, 255}, dark)}) ||
        !Put(tree, "data\\images\\Tribes\\field", {Block(90, 50, {200, 180, 80, 255}, dark)}))
        return false;
    // The fire places' flames are the troll level's. The tribes' tree, once its pipe runs again,
    // sends up green-gold sparks and pale ripples that spread from its roots; the statue's sunshine
    // rises in motes; the iceberg's fire in tongues; the slipway's dust puffs up and settles.
    const pyrotest::Drift ripples{10.0f, 1.4f, 10.0f, 6.3f, 4.0f, 14.0f},
        life{14.0f, 1.2f, 18.0f, 1.0f, 5.0f, 2.0f}, motes{12.0f, 1.2f, 14.0f, 1.2f, 4.0f, 8.0f},
        flames{30.0f, 0.7f, 28.0f, 0.6f, 6.0f, 2.0f}, dust{};
    for (const auto& [file, rgba, drift] :
         {std::tuple{"wave_23", 0xD8ECF0B0u, ripples}, std::tuple{"wave_23_2", 0xD8ECF0B0u, ripples},
          std::tuple{"tribes_active", 0xC8E878E0u, life}, std::tuple{"tribes_active_2", 0xC8E878E0u, life},
          std::tuple{"sunshine_7lvl", 0xFFE8A0D0u, motes}, std::tuple{"tree_fire", 0xFFA040E0u, flames},
          std::tuple{"slip_1", 0xE8D8B0C0u, dust}, std::tuple{"slip_2", 0xE8D8B0C0u, dust}})
        if (!tree.Put(std::string("data/particles/") + file + ".pyro", pyrotest::Fading(rgba, drift)))
            return false;
    std::vector<Canvas> tribesman;
    for (int f = 0; f < 4; ++f)
        tribesman.push_back(Tribesman(f));
    if (!PutFramesAnimation(tree, "data\\images\\NPCs\\chinese", tribesman, -14, -46))
        return false;
    return WriteLevelByTheRiver(tree, kLandmarkLevel, LevelObjects(), LevelMetadata());
}
} // namespace

SampleLevelGroup LandmarkSamples()
{
    SampleLevelGroup group;
    group.kinds = Kinds();
    group.placements = Placements();
    // wood, stone, food, people costs, level, time, food and wood profit, time_update. The set pieces
    // ask a second of work each: the level has many of them.
    group.balanceRows = {
        {"tree_obstacle", "0", "0", "0", "1", "0", "3", "0", "5", "0"},
        {Game::Lian::kLooks[0].row, "0", "0", "0", "1", "0", "3", "0", "0", "30"},
        {"big_bridge_1", "5", "0", "0", "1", "0", "1", "0", "0", "0"},
        {"big_bridge_2", "5", "5", "0", "1", "0", "1", "0", "0", "0"},
        {"big_bridge_3", "5", "5", "5", "1", "0", "1", "0", "0", "0"},
        {"Statue_1", "0", "5", "0", "1", "0", "1", "0", "0", "0"},
        {"Statue_2", "0", "5", "0", "1", "0", "1", "0", "0", "0"},
        {"Statue_3", "0", "5", "0", "1", "0", "1", "0", "0", "0"},
        {"Statue_4", "0", "5", "0", "1", "0", "1", "0", "0", "0"},
        {"iceberg", "5", "0", "0", "1", "0", "4", "0", "0", "0"},
        {"ice_floe_1", "0", "0", "0", "1", "0", "1", "0", "0", "0"},
        {"ice_floe_2", "0", "0", "0", "1", "0", "1", "0", "0", "0"},
        {"ship_restore", "5", "0", "0", "1", "0", "1", "0", "0", "0"},
        {"part of the trube", "0", "5", "0", "1", "0", "1", "0", "0", "0"},
        {"field", "0", "0", "0", "1", "0", "1", "0", "0", "0"},
        {"ship stage0", "5", "0", "0", "1", "0", "1", "0", "0", "0"},
        {"ship stage1", "5", "0", "0", "1", "0", "1", "0", "0", "0"},
        {"ship stage2", "5", "0", "0", "1", "0", "1", "0", "0", "0"},
        // The launch needs nobody: its time is the slide's speed in pixels a second.
        {"ship stage3", "0", "0", "0", "1", "0", "60", "0", "0", "0"},
        {"ship stage resource 0", "5", "0", "0", "1", "0", "1", "0", "0", "0"},
        {"ship stage resource 1", "5", "0", "0", "1", "0", "1", "0", "0", "0"},
        {"ship stage resource 2", "0", "0", "5", "1", "0", "1", "0", "0", "0"},
        {"ship end", "0", "0", "0", "1", "0", "1", "0", "0", "0"},
    };
    group.sounds = {"plumbing_start", "fire_for_10", "ship_morlans_happy", "ship_descent", "ship_ran_aground",
                    "work_finish"};
    group.strings = {
        {"tree obstacle info", "A fallen tree blocks the road. Chop it.",
         "Ein Baum versperrt den Weg. Faelle ihn."},
        {"liana obstacle info", "Lianas across the path. Tear them.", "Lianen ueber dem Pfad. Reiss sie ab."},
        // Each stage's hint says what its picture shows and what the next job builds on it.
        {"Big bridge info_1", "The big bridge is broken. Workers clear the bank and raise its piers.",
         "Die grosse Bruecke ist kaputt. Arbeiter raeumen das Ufer und errichten ihre Pfeiler."},
        {"Big bridge info_2", "The bridge's piers stand. Workers lay the first half of its deck.",
         "Die Pfeiler der Bruecke stehen. Arbeiter legen die erste Haelfte der Fahrbahn."},
        {"Big bridge info_3", "Half the bridge's deck is laid. Workers finish it.",
         "Die halbe Fahrbahn der Bruecke liegt. Arbeiter vollenden sie."},
        {"Statue_1 info", "An old broken statue.", "Eine alte Statue in Stuecken."},
        {"iceberg info", "An iceberg. Melt it with fire.", "Ein Eisberg. Schmilz ihn."},
        {"ice_floe_info", "Ice floes hold the ice ship. Broken, they let it sail on to be mended.",
         "Eisschollen halten das Eisschiff. Gebrochen lassen sie es weitersegeln, um repariert zu werden."},
        {"repair_ship_info", "Mend the ice ship here.", "Repariere hier das Eisschiff."},
        {"boats_obstacles_info", "A pipe of the tribes.", "Ein Rohr der Staemme."},
        // The field takes no press until the pipe is mended and, watered, it has grown; then again
        // after every harvest until it has grown back.
        {"boats_obstacles_info_destroy",
         "A broken pipe. Mended, it waters the tribes' field, which then grows.",
         "Ein kaputtes Rohr. Repariert waessert es das Feld der Staemme, das dann waechst."},
        {"field info", "The tribes' field. Workers gather its food; it grows back after each harvest.",
         "Das Feld der Staemme. Arbeiter ernten es; nach jeder Ernte waechst es nach."},
        {"ship stage0 info", "Build the ship on its slipway.", "Baue das Schiff auf der Helling."},
        {"ship stage1 info", "Build the ship's hull.", "Baue den Rumpf."},
        {"ship stage2 info", "Build the ship's deck.", "Baue das Deck."},
        {"ship stage0 resource info", "Load the ship with wood.", "Belade das Schiff mit Holz."},
        {"ship stage1 resource info", "Load the ship with more wood.", "Belade das Schiff mit mehr Holz."},
        {"ship stage2 resource info", "Load the ship with food.", "Belade das Schiff mit Essen."},
        {"ship stage end info", "The ship is ready to sail.", "Das Schiff ist bereit."},
        {"Statue_2 info", "The statue's base stands again.", "Der Sockel der Statue steht wieder."},
        {"Statue_3 info", "The statue's body is back.", "Der Koerper der Statue ist zurueck."},
        {"Statue_4 info", "Only the head is missing.", "Nur der Kopf fehlt."},
        // The pipe takes no press until he has talked.
        {"chinese_01_info", "The tribes' man. Talk to him; then workers can mend the tribes' pipe.",
         "Der Mann der Staemme. Sprich mit ihm; dann koennen Arbeiter das Rohr der Staemme reparieren."},
    };
    group.write = WriteLandmarkPictures;
    return group;
}
} // namespace sampledata

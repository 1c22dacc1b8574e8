// Level 3, the road by the river: the village of level 2 cut off by what blocks its roads. Road
// stones, ice, pits, puddles, snow, thorns, webs and fallen wood lie on the paths; broken bridges of
// every family wait for their repair, one of them the only way over the river; fire places wait to
// be lit. Every name comes from the obstacle code's own tables.
#include "game/obstacles/Bridge.h"
#include "game/obstacles/Pontoon.h"
#include "game/obstacles/RoadIce.h"
#include "game/obstacles/RoadPit.h"
#include "game/obstacles/RoadPuddle.h"
#include "game/obstacles/RoadSnow.h"
#include "game/obstacles/RoadStone.h"
#include "game/obstacles/RoadThorns.h"
#include "game/obstacles/RoadWeb.h"
#include "game/obstacles/RoadWoods.h"
#include "game/obstacles/RopeBridge.h"
#include "game/obstacles/StoneFall.h"
#include "game/obstacles/SuperRoadSnow.h"
#include "testkit/ParticleFileWriter.h"
#include "testkit/ParticleSample.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/Figures.h"
#include "tools/sampledata/SampleLevel.h"
#include "tools/sampledata/SampleSkullLevels.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace sampledata
{
namespace
{
using testkit::EditorElement;
using testkit::EditorsNode;

// The road obstacles' pictures: 40 x 30 from the placement point, their footprint the three cells
// under their middle.
constexpr int kRoadWidth = 40, kRoadHeight = 30;
// Where a worker stands beside what is lower than he is, from its left edge: his body clear of its
// middle, which stays in sight and pressable while he works.
constexpr int kBesideX = -14;
// Where he stands below a land bridge, from its left end: under its left half.
constexpr int kLandBridgeWorkX = 40;

EditorsNode Point(const char* element, int x, int y)
{
    return EditorsNode(element).Attr("x", std::to_string(x), I).Attr("y", std::to_string(y), I).Attr("orientation",
                                                                                                     "4", I);
}

EditorsNode Cell(int x, int y, int list)
{
    return EditorsNode("used").Attr("x", std::to_string(x), I).Attr("y", std::to_string(y), I).Attr(
        "index", std::to_string(list), I);
}

// A kind touched on its whole picture, worked from (workX, workY), blocking the cells of its first
// footprint list while it stands.
using Cells = std::vector<std::pair<int, int>>;

EditorsNode ObstacleKind(const std::string& name, int type, int workX, int workY, const std::vector<Cells>& lists)
{
    EditorsNode kind = EditorElement(name, type)
                           .Attr("touchx", "0", F)
                           .Attr("touchy", "0", F)
                           .Attr("touchwidth", "0", F)
                           .Attr("touchheight", "0", F)
                           .Child(Point("workerpoint", workX, workY))
                           .Child(Point("enterpoint", workX, workY));
    for (size_t list = 0; list < lists.size(); ++list)
        for (const auto& [x, y] : lists[list])
            kind.Child(Cell(x, y, int(list)));
    return kind;
}

const std::vector<std::pair<int, int>> kRoadCells = {{10, 20}, {20, 20}, {30, 20}};

// What a road obstacle family brings: its kinds' names and type, its pictures, its balance rows and
// its info keys.
struct RoadFamily
{
    int type;
    std::vector<std::string> prototypes;
    std::vector<std::string> pictures;
    std::vector<std::string> rows;
    std::vector<std::string> infoKeys;
};

void AddLook(RoadFamily& family, const Game::RoadObstacle::Look& look)
{
    family.prototypes.push_back(look.prototype);
    family.pictures.push_back(look.image);
    family.rows.push_back(look.row);
    family.infoKeys.push_back(look.infoKey);
}

std::vector<RoadFamily> RoadFamilies()
{
    std::vector<RoadFamily> families;
    RoadFamily stones{86, {}, {}, {}, {}};
    // The troll's stone wakes the troll and belongs to its level.
    for (int v = 0; v < Game::RoadStone::kVariants; ++v)
        if (v != Game::RoadStone::kTrollVariant)
        {
            const Game::RoadStone::Look& look = Game::RoadStone::kLooks[v];
            stones.prototypes.push_back(look.prototype);
            stones.pictures.push_back(look.image);
            for (const char* extra : {look.snow, look.companion})
                if (extra != nullptr)
                    stones.pictures.push_back(extra);
            stones.rows.push_back(look.row);
            stones.infoKeys.push_back(look.infoKey);
        }
    families.push_back(stones);
    RoadFamily ice{77, {}, {}, {}, {}};
    AddLook(ice, Game::RoadIce::kLook);
    families.push_back(ice);
    RoadFamily pits{20, {}, {}, {}, {}};
    for (const auto& look : Game::RoadPit::kLooks)
        AddLook(pits, look);
    families.push_back(pits);
    RoadFamily puddle{21, {}, {}, {}, {}};
    AddLook(puddle, Game::RoadPuddle::kLook);
    families.push_back(puddle);
    RoadFamily snow{53, {}, {}, {}, {}};
    for (const auto& look : Game::RoadSnow::kLooks)
        AddLook(snow, look);
    families.push_back(snow);
    RoadFamily thorns{30, {}, {}, {}, {}};
    AddLook(thorns, Game::RoadThorns::kLook);
    thorns.pictures.push_back(Game::RoadThorns::kShadowImage);
    families.push_back(thorns);
    // One small web and one big one; every web's pictures are written with the other obstacles'.
    RoadFamily webs{137, {}, {}, {"road web", "big road web"}, {"road web info", "big road web info"}};
    for (int v : {0, Game::RoadWeb::kFirstBig})
        webs.prototypes.push_back(Game::RoadWeb::kLooks[v].prototype);
    families.push_back(webs);
    // Fallen wood and a fallen big tree.
    RoadFamily woods{8, {}, {Game::RoadWoods::kBigShadowImage}, {}, {}};
    for (int v : {0, Game::RoadWoods::kBigTreeVariant})
    {
        const Game::RoadWoods::WoodsLook& look = Game::RoadWoods::LookOf(v);
        woods.prototypes.push_back(look.prototype);
        for (const char* picture : {look.image, look.snow, look.shadow})
            if (picture != nullptr)
                woods.pictures.push_back(picture);
        if (look.row != nullptr)
            woods.rows.push_back(look.row);
        if (look.infoKey != nullptr)
            woods.infoKeys.push_back(look.infoKey);
    }
    families.push_back(woods);
    return families;
}

// The bridge on the river and one bridge of each other family on the land above the village, broken
// but for the stone fence: the game draws a stone fence the same broken or whole, so a broken one
// would look mended while it waits for its workers.
struct BridgeSample
{
    int32_t kind;
    int x, y;
    bool broken = true;
};
constexpr BridgeSample kRiverBridge{1, 850, 590};
// Below the panel's top band.
const std::vector<BridgeSample> kLandBridges = {{11, 40, 45},   {21, 190, 45},         {31, 340, 45},
                                                {100, 490, 45}, {118, 640, 45, false}, {201, 40, 95},
                                                {211, 640, 95}};

// The walk map's cells the river bridge covers: walkable ground under it, closed while it is broken.
std::vector<std::pair<int, int>> RiverBridgeCells()
{
    std::vector<std::pair<int, int>> cells;
    for (int y = 8; y <= 24; y += 8)
        for (int x = 10; x < kBridgeWidth - 5; x += 8)
            cells.push_back({x, y});
    return cells;
}

std::vector<std::pair<int, int>> LandBridgeCells()
{
    return {{30, 15}, {60, 15}, {90, 15}, {120, 15}};
}

const Game::Bridge::Look& BridgeLook(int32_t kind)
{
    return *Game::Bridge::FindLook(kind);
}

// The lantern light of the wooden and long bridges, at both ends of the planks.
const char* const kLantern = "data\\images\\objects\\bridges\\lantern_light";
constexpr int kLanternSize = 48;
constexpr Rgba kLanternColour{255, 214, 120, 255};

// The fire places: unlit, burning and the big one; their one footprint cell is closed while unlit.
struct FireSample
{
    const char* prototype;
    int type;
    int x, y;
};
const std::vector<FireSample> kFires = {{"Objects\\fire", 19, 120, 150},
                                        {"Objects\\fire1", 19, 200, 150},
                                        {"Objects\\fire_big", 19, 280, 140}};
// The big fire place's pictures. The small one's, with its glow, and the fire places' flames, embers
// and after-meteor dust are the troll level's (its fire place stands by the stone), drawn once there.
const std::vector<std::string> kBigFirePictures = {
    "data\\images\\objects\\fire\\empty_big", "data\\images\\objects\\fire\\fire_big",
    "data\\images\\objects\\fire\\snow_big", "data\\images\\objects\\fire\\snow_place_big"};
const std::vector<std::string> kEffects = {"fire_big", "meteo", "fracture_1", "fracture_2"};

// The landmarks: what is built in stages over the river, the pillar, the dam with its river and
// what the river hides, a chest, a broken house, and the stones and drifts the level drops.
struct Piece
{
    std::string prototype;
    int type;
    int x, y;
    int workX, workY;
    std::vector<Cells> lists;
    // The placement's "tag", empty for none.
    std::string tag;
    // Placed on the level; a stage prototype is only a kind.
    bool placed = true;
    // What a chest spills, by the game's treasure codes.
    std::vector<int> treasures = {};
};

struct Picture
{
    std::string name;
    int width, height;
    // A blot's colour; none for the one its name gives.
    Rgba tone = {};
};

// The river crossings built in stages: cells across the water, fewer blocked with each stage.
Cells CrossingCells(int part, int parts)
{
    Cells cells;
    for (int y = 8; y <= 24; y += 8)
        for (int x = 10; x < kBridgeWidth - 5; x += 8)
            if (x * parts / kBridgeWidth >= part)
                cells.push_back({x, y});
    return cells;
}
std::vector<Cells> StagedCrossing()
{
    return {CrossingCells(0, 3), CrossingCells(1, 3), CrossingCells(2, 3), {}};
}

constexpr int kPontoonY = 330, kRopeY = 470, kDamY = 170;
const char* const kDamTag = "dam";

const Game::Pontoon::Look& PontoonLook()
{
    return *Game::Pontoon::FindLook(1);
}
const Game::RopeBridge::Look& RopeLook()
{
    return *Game::RopeBridge::FindLook(0);
}

std::vector<Piece> Pieces()
{
    const Cells one{{20, 20}};
    const Cells wide{{10, 40}, {30, 40}, {50, 40}, {70, 40}};
    std::vector<Piece> pieces;
    // The pontoon and the rope bridge over the river, with the prototypes of their later stages.
    for (const std::string& name : {std::string(PontoonLook().prototype), std::string(PontoonLook().prototype) + "_b",
                                    std::string(PontoonLook().prototype) + "_c"})
        pieces.push_back({name, 88, 850, kPontoonY, 2, 16, StagedCrossing(), "", name == PontoonLook().prototype});
    for (const std::string& name : {std::string(RopeLook().prototype), std::string(RopeLook().prototype) + "_b",
                                    std::string(RopeLook().prototype) + "_c"})
        pieces.push_back({name, 91, 850, kRopeY, 2, 16, StagedCrossing(), "", name == RopeLook().prototype});
    pieces.push_back({"Objects\\StonePillar_0", 95, 800, 110, kBesideX, 56, {{{10, 50}, {30, 50}}}, ""});
    // The dam's halves on the two banks and the river between them; a bridge, a fire place and a
    // chest of the river's tag wait for it to dry. Each half is built from its outer side, clear of
    // its middle.
    pieces.push_back({"Objects\\dam_left_0", 164, 830, kDamY, 10, 50, {{{20, 40}, {40, 40}}}, ""});
    pieces.push_back({"Objects\\dam_right_0", 164, 962, kDamY, 50, 50, {{{10, 40}}}, ""});
    pieces.push_back({"Objects\\patches_05l_04", 165, 870, kDamY, 0, 0, {}, kDamTag});
    pieces.push_back({BridgeLook(5).prototype, 7, 740, 210, kLandBridgeWorkX, 40, {LandBridgeCells()}, kDamTag});
    pieces.push_back({"Objects\\fire", 19, 600, 200, 20, 34, {one}, kDamTag});
    // The chest holds wood and stone for the roads, as its hint promises what falls out.
    pieces.push_back(
        {"Objects\\Chests\\TreasureChestNormal", 41, 660, 200, kBesideX, 28, {one}, kDamTag, true, {1, 2}});
    pieces.push_back({"Objects\\Buildings\\ChineHaus1", 176, 320, 410, kBesideX, 74, {wide}, ""});
    // The burning and the cold decorative fires, worked from their right edge as the fire places.
    pieces.push_back({"Objects\\Decorations\\fire_off", 19, 380, 150, 54, 34, {one}, ""});
    pieces.push_back({"Objects\\Decorations\\fire_on", 19, 440, 150, 54, 34, {one}, ""});
    // A falling stone, waiting till the level drops it; and the two drifts with their stages.
    pieces.push_back({"Objects\\StoneFall_0", 112, 760, 400, kBesideX, kRoadHeight - 4, {one}, ""});
    for (const Game::SuperRoadSnow::Look& look : Game::SuperRoadSnow::kLooks)
    {
        const bool snow = !look.stone;
        pieces.push_back({snow ? "Objects\\dynamic_superRoadSnow" : "Objects\\dynamic_superRoadStone", 53,
                          snow ? 520 : 580, 480, kBesideX, kRoadHeight - 4, {{}, one, one, one}, ""});
        // The snow drift's stages are the road snow heaps, placed with the road obstacles.
        if (look.stone)
            for (const char* stage : look.prototypes)
                pieces.push_back(
                    {stage, 53, 0, 0, kBesideX, kRoadHeight - 4, {{}, kRoadCells, kRoadCells, kRoadCells}, "", false});
    }
    return pieces;
}

std::vector<Picture> PiecePictures()
{
    std::vector<Picture> pictures;
    const std::string pontoon = std::string("data\\images\\objects\\bridges\\pontoon\\") + PontoonLook().folder + "\\";
    for (const char* cell : {"cell", "cell_broken", "cell_reversed"})
        pictures.push_back({pontoon + cell, 46, 36});
    const std::string rope = std::string("data\\images\\objects\\bridges\\ropebridge\\") + RopeLook().folder + "\\";
    for (const char* stage : {"broken", "first", "second"})
        pictures.push_back({rope + stage, kBridgeWidth, kBridgeHeight});
    pictures.push_back({std::string("data\\images\\objects\\bridges\\ropebridge\\") + RopeLook().repairedFolder +
                            "\\repaired",
                        kBridgeWidth, kBridgeHeight});
    // The river between the dam's halves, and its bed once dry: sand.
    pictures.push_back({"data\\images\\levels\\level_05\\patches_05l_04", 100, 60});
    pictures.push_back(
        {"data\\images\\levels\\level_05\\patches_05l_04(tmp)", 100, 60, {205, 180, 125, 255}});
    pictures.push_back({BridgeLook(5).image, kBridgeWidth, kBridgeHeight});
    pictures.push_back({std::string(BridgeLook(5).image) + "_broken", kBridgeWidth, kBridgeHeight});
    pictures.push_back({std::string(BridgeLook(5).image) + "_snow", kBridgeWidth, kBridgeHeight});
    pictures.push_back({"data\\images\\objects\\Chests\\normal_chest", 30, 24});
    for (int v = 0; v < Game::StoneFall::kVariants; ++v)
        for (const char* suffix : {"", "_shadow"})
            pictures.push_back(
                {"data\\images\\objects\\RoadObstacles\\stone\\stone_fall_" + std::to_string(v) + suffix, 40, 30});
    for (const Game::SuperRoadSnow::Look& look : Game::SuperRoadSnow::kLooks)
        for (const char* name : look.images)
            pictures.push_back({name, kRoadWidth, kRoadHeight});
    return pictures;
}

// The particle files the landmarks start their effects with, but the building dust and the
// chest's sparkle, which are the village's and the quest items'.
std::vector<std::string> PieceEffects()
{
    std::vector<std::string> files{"data\\particles\\stone_fall.pyro", "data\\particles\\stone_slap.pyro"};
    for (const Game::SuperRoadSnow::Look& look : Game::SuperRoadSnow::kLooks)
    {
        for (int e = 0; e < look.effectCount; ++e)
            files.push_back(look.effects[e].file);
        files.push_back(look.warning.file);
    }
    return files;
}

std::vector<std::string> PieceSettings()
{
    std::vector<std::string> records{"Objects\\StonePillar\\BuildDustSmall",
                                     "objects\\questitems\\damb\\dam_Particles_left",
                                     "objects\\questitems\\damb\\dam_Particles_right"};
    for (const std::string& prefix : {std::string("Objects\\Pontoon_") + PontoonLook().label,
                                      std::string("Objects\\RopeBridge_") + RopeLook().label})
        for (const char* suffix : {"", "_b", "_c"})
            records.push_back(prefix + "\\BuildDustSmall" + suffix);
    for (const Game::SuperRoadSnow::Look& look : Game::SuperRoadSnow::kLooks)
    {
        for (int e = 0; e < look.effectCount; ++e)
            records.push_back(look.effects[e].settings);
        records.push_back(look.warning.settings);
    }
    return records;
}

// Stones and drifts fall within the first minute: every 20 seconds two of them, for sure.
std::string DropMetadata()
{
    const auto field = [](const char* name, const char* value) {
        return std::string("<SimpleField Name=\"") + name + "\" Value=\"" + value + "\"/>";
    };
    return "<Field Name=\"StoneFallSettings\">" + field("Time", "20") + field("Chance", "100") + field("Value", "2") +
           field("SpawnMode", "All") + "</Field>";
}

std::vector<EditorsNode> LevelObjects()
{
    std::vector<EditorsNode> placed = {
        At("Objects\\MainBuilding", 430, 250),
        At("Objects\\BuildingPlace", 150, 420).Attr("building", "13", I),
        At("Objects\\BuildingPlace", 640, 470).Attr("building", "0", I),
    };
    // Firs west of the village: the wood they give pays every crossing and fire place a player may
    // mend or light before the goals, so no order strands the level.
    for (const auto& [fx, fy] : {std::pair{60, 260}, std::pair{130, 320}, std::pair{230, 330}, std::pair{300, 300},
                                 std::pair{60, 440}})
        placed.push_back(At("Objects\\Trees\\BlueFir", fx, fy));
    // The road obstacles in two rows below the village.
    int x = 60, y = 560;
    for (const RoadFamily& family : RoadFamilies())
        for (const std::string& prototype : family.prototypes)
        {
            placed.push_back(At(prototype, x, y));
            x += 60;
            if (x > 780)
            {
                x = 60;
                y += 70;
            }
        }
    placed.push_back(At(BridgeLook(kRiverBridge.kind).prototype, kRiverBridge.x, kRiverBridge.y).Attr("broken", "1",
                                                                                                         I));
    for (const BridgeSample& bridge : kLandBridges)
        placed.push_back(At(BridgeLook(bridge.kind).prototype, bridge.x, bridge.y)
                             .Attr("broken", bridge.broken ? "1" : "0", I));
    for (const FireSample& fire : kFires)
        placed.push_back(At(fire.prototype, fire.x, fire.y));
    for (const Piece& piece : Pieces())
        if (piece.placed)
        {
            EditorsNode node = At(piece.prototype, piece.x, piece.y);
            if (!piece.tag.empty())
                node.Attr("tag", piece.tag);
            if (piece.type == 7)
                node.Attr("broken", "1", I);
            for (int code : piece.treasures)
                node.Child(EditorsNode("treasurelist").Attr("treasure", std::to_string(code), I));
            placed.push_back(node);
        }
    return placed;
}
} // namespace

Canvas Blot(const std::string& name, int w, int h, Rgba given)
{
    Canvas c(w, h);
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return char(std::tolower(ch)); });
    const auto has = [&](const char* word) { return lower.find(word) != std::string::npos; };
    const Rgba tone = given.a != 0                    ? given
                      : has("shadow")                 ? Rgba{0, 0, 0, 70}
                      : has("snow") || has("ice")     ? Rgba{235, 240, 250, 255}
                      : has("woods") || has("thorns") ? Rgba{120, 80, 45, 255}
                      : has("sand")                   ? Rgba{215, 195, 140, 255}
                      : has("fracture")               ? Rgba{60, 50, 45, 255}
                                                      : Rgba{140, 135, 125, 255};
    c.Ellipse(w / 2, h - 5, w / 2 - 2, 4, {0, 0, 0, 50});
    c.Ellipse(w / 2, h / 2 + 2, w / 2 - 3, h / 2 - 4, tone);
    c.Ellipse(w / 2 - 4, h / 2 - 2, w / 4, h / 5, {255, 255, 255, 50});
    return c;
}

Canvas House(bool mended)
{
    const int w = 80, h = 80;
    const Rgba walls{200, 180, 140, 255}, roof{160, 50, 40, 255}, dark{70, 50, 35, 255};
    Canvas c(w, h);
    c.Ellipse(w / 2, h - 6, w / 2 - 2, 6, {0, 0, 0, 60});
    if (mended)
    {
        c.Rect(10, 34, 60, 40, walls);
        c.Roof(w / 2, 2, 2, w - 3, 36, roof);
        c.Rect(34, 50, 12, 24, dark);
        c.Rect(16, 44, 10, 10, {120, 170, 210, 255});
        c.Rect(54, 44, 10, 10, {120, 170, 210, 255});
        return c;
    }
    // Walls standing to half their height with a gap, the roof's pieces on the ground.
    c.Rect(10, 52, 22, 22, walls);
    c.Rect(46, 46, 24, 28, walls);
    c.Rect(32, 66, 14, 8, {150, 130, 100, 255});
    for (int i = 0; i < 3; ++i)
        c.Rect(6 + i * 24, 70 - i % 2 * 4, 20, 4, roof);
    c.Rect(20, 40, 4, 14, dark);
    return c;
}

namespace
{
// Planks over the water by stage: 0 broken (a dark stub at each bank, the middle gone), 1 and 2
// half and nearly mended (pale new planks from the left), 3 whole with its rails. The name written
// over the middle leaves the gap in sight on both sides.
Canvas StagedPlanks(int stage, int width = kBridgeWidth)
{
    Canvas c(width, kBridgeHeight);
    const Rgba old{105, 72, 40, 255}, fresh{190, 145, 85, 255}, rail{110, 75, 40, 255};
    const int reach = stage == 0 ? width / 5 : stage == 1 ? width / 2 : stage == 2 ? width * 4 / 5 : width;
    for (int x = 0; x < width; x += 10)
    {
        const bool stub = x < width / 5 || x + 10 > width - width / 5;
        if (stage == 0 && stub)
            c.Rect(x, 10 + (x / 10) % 3, 8, 16, old);
        else if (stage > 0 && x < reach)
            c.Rect(x, 8, 8, 20, fresh);
        else if (stage > 0 && stub)
            c.Rect(x, 10, 8, 16, old);
    }
    if (stage == 3)
    {
        c.Rect(0, 4, width, 3, rail);
        c.Rect(0, 29, width, 3, rail);
    }
    return c;
}
} // namespace

// Planks over the water, whole or broken; under snow only the snow shows.
Canvas Planks(bool broken, bool snow, int width)
{
    if (snow)
    {
        Canvas c(width, kBridgeHeight);
        c.Rect(4, 6, width - 8, 6, {240, 245, 250, 220});
        return c;
    }
    return StagedPlanks(broken ? 0 : 3, width);
}

namespace
{
// A dam's half (50 x 50) from its bank: unbuilt, a few stakes and stones at the water's edge;
// built, a wall of logs banked with earth across the river.
Canvas Dam(bool built, bool left)
{
    Canvas c(50, 50);
    const Rgba log{125, 85, 50, 255}, earth{110, 90, 60, 255}, stone{135, 130, 120, 255};
    const int bank = left ? 4 : 34;
    if (!built)
    {
        for (int i = 0; i < 3; ++i)
            c.Rect(bank + i * 4, 18 + i * 6, 3, 14, log);
        c.Ellipse(bank + 6, 44, 6, 4, stone);
        return c;
    }
    c.Rect(2, 22, 46, 20, earth);
    for (int x = 2; x < 48; x += 6)
        c.Rect(x, 14, 5, 22, log);
    c.Rect(0, 20, 50, 3, {90, 60, 35, 255});
    return c;
}

// The big fire place: its ring of stones (white under snow), with logs in it once lit.
Canvas BigFireplace(const std::string& name)
{
    constexpr int w = 60, h = 40;
    Canvas c(w, h);
    const Rgba tone = name.find("snow") != std::string::npos ? Rgba{240, 245, 250, 255} : Rgba{110, 100, 90, 255};
    c.Ellipse(w / 2, h - 8, w / 2 - 2, 6, tone);
    if (name.find("fire_") != std::string::npos)
        for (int i = 0; i < 4; ++i)
            c.Rect(w / 4 + i * w / 8, h / 3, 3, h / 2, {130, 85, 45, 255});
    return c;
}

// Small tongues that rise, fan out a little and shrink as they go.
std::vector<uint8_t> Flames(uint32_t rgba)
{
    return pyrotest::Write({"flames",
                            "flames",
                            "flame",
                            8,
                            rgba,
                            {{0, pyrotest::Flat(30.0f)},
                             {1, pyrotest::Flat(0.7f)},
                             {2, pyrotest::Flat(28.0f)},
                             {3, pyrotest::Line(0, 6, 1, 2)},
                             {11, pyrotest::Flat(0.6f)}}});
}

std::string LevelMetadata()
{
    return DropMetadata();
}

// Every wooden and long bridge angle carries a lantern at each end of its planks, shining into the
// night and storm layers of the levels that have them.
std::string BridgeLights()
{
    const auto simple = [](const char* name, const std::string& value)
    { return std::string("<SimpleField Name=\"") + name + "\" Value=\"" + value + "\"/>"; };
    const std::string colour = simple("R", std::to_string(kLanternColour.r)) +
                               simple("G", std::to_string(kLanternColour.g)) +
                               simple("B", std::to_string(kLanternColour.b));
    const int y = kBridgeHeight / 2 - kLanternSize / 2;
    std::string lights = "<List Name=\"LightSources\">";
    for (int x : {-kLanternSize / 2, kBridgeWidth - kLanternSize / 2})
        lights += "<Field><Field Name=\"Light\">" + simple("Path", kLantern) + simple("Delay", "0") +
                  simple("Offset", std::to_string(x) + "; " + std::to_string(y)) +
                  "</Field><Field Name=\"Color\">" + colour + "</Field></Field>";
    lights += "</List>";
    std::string field = "<Field Name=\"Bridges\">";
    for (const char* family : {"Bridge_", "LongBridge_"})
        for (int angle : {0, 30, 45, 60, 90, 120, 135, 150})
            field += std::string("<Field Name=\"") + family + std::to_string(angle) + "\">" + lights +
                     "</Field>";
    return field + "</Field>";
}

Canvas Lantern()
{
    const int r = kLanternSize / 2;
    Canvas c(kLanternSize, kLanternSize);
    c.Ellipse(r, r, r - 1, r - 1, {255, 255, 255, 110});
    c.Ellipse(r, r, r / 3, r / 3, {255, 255, 255, 230});
    return c;
}

bool WriteObstaclePictures(TreeWriter& tree)
{
    for (const RoadFamily& family : RoadFamilies())
        for (const std::string& name : family.pictures)
            if (!tree.ListsAnimation(name) && !PutFramesAnimation(tree, name, {Blot(name, kRoadWidth, kRoadHeight)}, 0, 0))
                return false;
    std::vector<int32_t> kinds{kRiverBridge.kind};
    for (const BridgeSample& bridge : kLandBridges)
        kinds.push_back(bridge.kind);
    for (int32_t kind : kinds)
    {
        const std::string image = BridgeLook(kind).image;
        if (!PutFramesAnimation(tree, image, {Planks(false, false)}, 0, 0) ||
            !PutFramesAnimation(tree, image + "_broken", {Planks(true, false)}, 0, 0) ||
            !PutFramesAnimation(tree, image + "_snow", {Planks(false, true)}, 0, 0))
            return false;
    }
    for (const std::string& name : kBigFirePictures)
        if (!PutFramesAnimation(tree, name, {BigFireplace(name)}, 0, 0))
            return false;
    if (!PutFramesAnimation(tree, kLantern, {Lantern()}, 0, 0))
        return false;
    for (const Picture& picture : PiecePictures())
    {
        // The crossings' pictures are planks, the others blots.
        const bool planks = picture.name.find("\\bridges\\") != std::string::npos;
        // The rope bridge's stages, broken to repaired, each its own look.
        const bool gap = picture.name.find("broken") != std::string::npos;
        const int stage = gap                                                  ? 0
                          : picture.name.find("\\first") != std::string::npos  ? 1
                          : picture.name.find("\\second") != std::string::npos ? 2
                                                                               : 3;
        const Canvas drawn = !planks ? Blot(picture.name, picture.width, picture.height, picture.tone)
                             : picture.name.find("_snow") != std::string::npos
                                 ? Planks(false, true, picture.width)
                                 : StagedPlanks(stage, picture.width);
        if (!tree.ListsAnimation(picture.name) && !PutFramesAnimation(tree, picture.name, {drawn}, 0, 0))
            return false;
    }
    if (!PutFramesAnimation(tree, "data\\images\\ChineHaus\\building_broken1", {House(false)}, 0, 0) ||
        !PutFramesAnimation(tree, "data\\images\\ChineHaus\\building1", {House(true)}, 0, 0))
        return false;
    for (const bool left : {true, false})
        for (const bool built : {false, true})
            if (!PutFramesAnimation(tree,
                                    std::string("data\\images\\objects\\questitems\\damb\\dam_") +
                                        (left ? "left_" : "right_") + (built ? "1" : "0"),
                                    {Dam(built, left)}, 0, 0))
                return false;
    for (std::string file : PieceEffects())
    {
        std::replace(file.begin(), file.end(), '\\', '/');
        if (!tree.Put(file, Flames(0xD0D0C0C0u)))
            return false;
    }
    for (const std::string& effect : kEffects)
    {
        const std::string file = "data/particles/" + effect + ".pyro";
        if (!tree.Put(file, Flames(effect.find("fire") != std::string::npos ? 0xFFA040E0u : 0xD0D0C0C0u)))
            return false;
    }
    return WriteLevelByTheRiver(tree, kObstacleLevel, LevelObjects(), LevelMetadata(), ObstacleLevelCrossing());
}
} // namespace

std::vector<std::pair<int, int>> ObstacleLevelCrossing()
{
    std::vector<std::pair<int, int>> points;
    for (int y : {kRiverBridge.y, kPontoonY, kRopeY})
        for (const auto& [cx, cy] : RiverBridgeCells())
            points.push_back({kRiverBridge.x + cx, y + cy});
    return points;
}

SampleLevelGroup ObstacleSamples()
{
    SampleLevelGroup group;
    // wood, stone, food, people costs, level, time, food and wood profit, period; then the level's
    // columns: collect time and people, stone profit.
    const auto row = [](const std::string& key, const char* wood, const char* stone, const char* time,
                        const char* stoneProfit) {
        return std::vector<std::string>{key, wood, stone, "0", "1", "0", time, "0", "0", "0", "", "", stoneProfit};
    };
    for (const RoadFamily& family : RoadFamilies())
    {
        for (const std::string& prototype : family.prototypes)
            // Snow heaps are the stages of the drifts too, whose stage s blocks by list s + 1. Lower
            // than a worker, each is cleared from its left, on the line of its foot, where it stays
            // in sight.
            group.kinds.push_back(ObstacleKind(prototype, family.type, kBesideX, kRoadHeight - 4,
                                               family.type == 53 ? std::vector<Cells>(4, kRoadCells)
                                                                 : std::vector<Cells>{kRoadCells}));
        for (const std::string& key : family.rows)
            group.balanceRows.push_back(row(key, "0", "0", "2", family.type == 86 ? "5" : "0"));
        for (const std::string& key : family.infoKeys)
            group.strings.push_back({key, "It blocks the road. A worker clears it.",
                                     "Es versperrt den Weg. Ein Arbeiter raeumt es weg."});
    }
    // The river bridge is worked from the left bank; the others from below their left half, where
    // the worker leaves their middle in sight.
    group.kinds.push_back(ObstacleKind(BridgeLook(kRiverBridge.kind).prototype, 7, 2, 16, {RiverBridgeCells()}));
    for (const BridgeSample& bridge : kLandBridges)
        group.kinds.push_back(
            ObstacleKind(BridgeLook(bridge.kind).prototype, 7, kLandBridgeWorkX, 40, {LandBridgeCells()}));
    for (int32_t kind : std::vector<int32_t>{kRiverBridge.kind, 11, 21, 31, 100, 118, 201, 211})
    {
        const Game::Bridge::Range& range = Game::Bridge::RangeOf(kind);
        const bool seen = std::any_of(group.balanceRows.begin(), group.balanceRows.end(),
                                      [&](const std::vector<std::string>& r) { return r[0] == range.row; });
        if (!seen)
        {
            group.balanceRows.push_back(row(range.row, "5", "0", "3", "0"));
            group.strings.push_back({range.infoKey, "A broken crossing. A worker mends it.",
                                     "Ein kaputter Uebergang. Ein Arbeiter repariert ihn."});
        }
        // Its dust rises at its middle, where the crossing puts it.
        group.placements.push_back(At(std::string("Objects\\BuildDustSmall\\") + BridgeLook(kind).dust, 0, 0));
        if (range.sound != nullptr)
            group.sounds.push_back(range.sound);
    }
    // A kind is written once; the fire by the dam's river is a plain fire place, and the chest's
    // kind and its sparkle's record are the quest items'.
    for (const Piece& piece : Pieces())
        if (piece.prototype != "Objects\\Chests\\TreasureChestNormal" &&
            std::none_of(kFires.begin(), kFires.end(),
                         [&](const FireSample& fire) { return piece.prototype == fire.prototype; }))
            group.kinds.push_back(ObstacleKind(piece.prototype, piece.type, piece.workX, piece.workY, piece.lists));
    // Each piece puts its effects at its middle: their records leave them there, over the piece.
    for (const std::string& record : PieceSettings())
        group.placements.push_back(At(record, 0, 0));
    // The falling stone's trail and the dust of its landing, from its middle where it puts them.
    group.placements.push_back(At("Objects\\StoneFall\\Particles", 0, 0));
    group.placements.push_back(At("Objects\\StoneFall\\SlapParticles", 0, 5));
    // The broken house's dust, put at its right edge by the house, back over its standing wall.
    group.placements.push_back(At("Objects\\PartialStructure\\ParticlesChineHaus1 info", -15, 20));
    for (const char* key : {"pontoon", "rope bridge", "stone pillar", "Damb", "treasure chest normal",
                            "chine_haus_1", "stone fall"})
        group.balanceRows.push_back(row(key, "3", "1", "3", "0"));
    const std::array<const char*, 3> hints[] = {
        {"pontoon info", "A pontoon with floats missing. Workers lay them across the river.",
         "Ein Ponton, dem Schwimmer fehlen. Arbeiter legen sie ueber den Fluss."},
        {"rope bridge info", "A torn rope bridge. Workers tie it across the river again.",
         "Eine gerissene Seilbruecke. Arbeiter spannen sie wieder ueber den Fluss."},
        {"stone pillar info", "A fallen stone pillar. Workers set it up again.",
         "Eine umgestuerzte Steinsaeule. Arbeiter richten sie wieder auf."},
        {"left damb info",
         "The dam's left half. Both halves dry the bed: a bridge, a fire place and a chest come out. "
         "The right half is reached over the pontoon.",
         "Die linke Haelfte des Damms. Beide Haelften legen das Bett trocken: eine Bruecke, eine Feuerstelle "
         "und eine Truhe kommen hervor. Die rechte erreicht man ueber den Ponton."},
        {"right damb info",
         "The dam's right half, reached over the pontoon. Both halves dry the bed: a bridge, a fire "
         "place and a chest come out.",
         "Die rechte Haelfte des Damms, ueber den Ponton erreicht. Beide Haelften legen das Bett trocken: "
         "eine Bruecke, eine Feuerstelle und eine Truhe kommen hervor."},
        {"ChineHaus1 info", "A broken house. Workers mend it.", "Ein kaputtes Haus. Arbeiter reparieren es."},
        {"stone fall info", "A stone fallen from the cliff. Workers roll it off the road.",
         "Ein Stein vom Felsen. Arbeiter rollen ihn vom Weg."}};
    for (const auto& [key, english, german] : hints)
        group.strings.push_back({key, english, german});
    for (const char* sound : {"fire_start", "river_shoaled", "stone_fall", "secret_found", "chest_open"})
        group.sounds.push_back(sound);
    // A lit fire burns for a minute.
    for (const FireSample& fire : kFires)
        // The worker stands at the fire's right edge: the one putting it out is tall and wide, and
        // standing in front he would hide the flames.
        group.kinds.push_back(ObstacleKind(fire.prototype, fire.type, 54, 34, {{{20, 20}}}));
    group.balanceRows.push_back({"fire", "2", "0", "0", "1", "0", "2", "0", "0", "60", "", "", "0"});
    group.balanceRows.push_back({"big fire", "4", "0", "0", "1", "0", "3", "0", "0", "60", "", "", "0"});
    group.strings.push_back({"fire info", "A fire place. A worker lights it with wood.",
                             "Eine Feuerstelle. Ein Arbeiter zuendet sie mit Holz an."});
    group.strings.push_back({"big fire info", "A big fire place.", "Eine grosse Feuerstelle."});
    // The flames and embers rise from the middle of the fire place (the game puts them at its
    // middle, moved by the record's place).
    for (const char* settings : {"Objects\\Fire\\Particles", "Objects\\FireBig\\Particles"})
        group.placements.push_back(At(settings, 0, -2));
    for (const char* settings : {"Objects\\Meteo\\Particles", "Objects\\fracture_1", "Objects\\fracture_2"})
        group.placements.push_back(At(settings, 20, 10));
    // The dust of a road obstacle at work plays at its middle, where the obstacle puts it.
    group.placements.push_back(At("Objects\\BuildDustSmall\\Particles", 0, 0));
    // The smoke after the meteor rises from the middle of the pit it struck.
    group.placements.push_back(At("Objects\\afterMeteo\\Particles", 0, -4));
    for (const auto& [key, english, german] :
         std::vector<std::array<const char*, 3>>{{"repair stair goal", "Stairs", "Treppen"},
                                                 {"repair fences", "Fences", "Zaeune"},
                                                 {"remove web", "Webs", "Netze"},
                                                 {"pontoon goal", "Pontoons", "Pontons"},
                                                 {"repair stone pillar", "Pillars", "Saeulen"},
                                                 {"damb goal", "Dams", "Daemme"}})
        group.strings.push_back({key, english, german});
    // The fire places' snow, the stair's ring and the pontoon's three cells. The game reads one
    // "OtherSettings" field, reset as it starts: another group's settings of that record go in here.
    const auto simple = [](const char* name, const char* value) {
        return std::string("<SimpleField Name=\"") + name + "\" Value=\"" + value + "\"/>";
    };
    group.objectsMetadata =
        "<Field Name=\"OtherSettings\"><Field Name=\"FireSettings\">" + simple("SnowOffset", "0; 6") +
        "</Field><Field Name=\"StairSelectionOffset0\">" + simple("SelectionOffset", "0; -6") +
        "</Field><Field Name=\"PontoonSettings_" + PontoonLook().label + "\">" + simple("FirstOffset", "0; 4") +
        simple("SecondOffset", "46; 4") + simple("ThirdOffset", "92; 4") + "</Field>" + SkullOtherSettings() +
        BuildPlaceOtherSettings() + "</Field>" +
        BridgeLights();
    group.write = WriteObstaclePictures;
    return group;
}
} // namespace sampledata

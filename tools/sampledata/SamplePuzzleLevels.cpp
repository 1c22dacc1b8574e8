// Three small levels, each the village core and one set piece: the freeze altar of level 19, the
// stone gate of level 36 (a snow level, snowing from its first moment like level 32) and the wall of
// sliding stones of level 42. Every kind is a row of the game's own prototype catalogue; the
// pictures, rows, records and sounds are the ones those objects ask for.
#include "tools/sampledata/SamplePuzzleLevels.h"

#include "game/app/PrototypeCatalogue.h"
#include "game/quests/Godsend.h"
#include "game/quests/Treasures.h"
#include "testkit/ParticleFileWriter.h"
#include "testkit/ParticleSample.h"
#include "tools/sampledata/Canvas.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace sampledata
{
namespace
{
using testkit::EditorElement;
using testkit::EditorsNode;

// The catalogue's names of the set pieces.
const char* const kAltarKind = "Objects\\Altar2";
const char* const kGateKind = "Objects\\Gates\\Gate_l_36";
const char* const kMagicStoneKind = "Objects\\Godsend\\Magik_stone";
const char* const kBonusChestKind = "Objects\\Chests\\BonusChest";
const char* const kTreasureKind = "Objects\\Chests\\TreasureChestNormal";
// The wall's five stones, variants 0 to 4 in this order.
const char* const kStoneKinds[] = {"Objects\\SliderRockStone", "Objects\\SliderRockStone0",
                                   "Objects\\SliderRockStone1", "Objects\\SliderRockStone2",
                                   "Objects\\SliderRockStone3"};

constexpr int kAltarType = 160, kGateType = 184, kBonusChestType = 193, kGodsendType = 194, kSliderType = 195;

// The freeze altar sways in two parts: its stone (the base picture) and the ice crystal floating over
// it (the main picture, whose frame is the altar's rectangle). That frame reaches down over the stone
// and is as wide as it, so that the altar is pressed where both are seen. The cast leaves small
// copies of the main picture about the altar, turned over.
constexpr int kAltarStoneWidth = 80, kAltarStoneHeight = 50;
constexpr int kAltarWidth = kAltarStoneWidth, kAltarHeight = 100;
constexpr int kAltarCrystalWidth = 44, kAltarCrystalHeight = 50;
constexpr std::pair<int, int> kIcePieces[] = {{545, 400}, {745, 390}, {650, 455}};
constexpr int kChestWidth = 40, kChestHeight = 32;
constexpr int kMarkSide = 24;
// The gate stone's treasure code, of the game's treasure table.
constexpr int32_t kGateStoneTreasure = 7;

std::string Simple(const std::string& name, const std::string& value)
{
    return "<SimpleField Name=\"" + name + "\" Value=\"" + value + "\"/>";
}

std::string PointText(int x, int y)
{
    return std::to_string(x) + ";" + std::to_string(y);
}

EditorsNode Point(const char* element, int x, int y)
{
    return EditorsNode(element)
        .Attr("x", std::to_string(x), I)
        .Attr("y", std::to_string(y), I)
        .Attr("orientation", "4", I);
}

// A kind touched on its whole picture whose units work at the points (from its picture's top left:
// the first is the door every unit knows, the others the slots a gate's workers run to), with the
// cells its first footprint blocks (every ten pixels over w x h from the picture's top left).
EditorsNode PuzzleKind(const std::string& name, int type, const std::vector<std::pair<int, int>>& points,
                       int w = 0, int h = 0)
{
    EditorsNode kind = EditorElement(name, type)
                           .Attr("touchx", "0", F)
                           .Attr("touchy", "0", F)
                           .Attr("touchwidth", "0", F)
                           .Attr("touchheight", "0", F);
    kind.Child(Point("workerpoint", points.front().first, points.front().second));
    for (const auto& [x, y] : points)
        kind.Child(Point("enterpoint", x, y));
    for (int y = 5; y < h; y += 10)
        for (int x = 5; x < w; x += 10)
            kind.Child(EditorsNode("used")
                           .Attr("x", std::to_string(x), I)
                           .Attr("y", std::to_string(y), I)
                           .Attr("index", "0", I));
    return kind;
}

// The village core every one of these levels starts with: the main building with its worker, the
// druid hut with its druid, firs and bushes.
std::vector<EditorsNode> VillageCore(bool druid)
{
    std::vector<EditorsNode> placed = {At("Objects\\MainBuilding", 430, 250)};
    if (druid)
        placed.push_back(At("Objects\\BuildingPlace", 150, 420).Attr("building", "13", I));
    for (const auto& [x, y] : {std::pair{110, 210}, std::pair{190, 150}, std::pair{300, 120}})
        placed.push_back(At("Objects\\Trees\\BlueFir", x, y));
    for (const auto& [x, y] : {std::pair{720, 250}, std::pair{780, 330}})
        placed.push_back(At("Objects\\bush", x, y));
    return placed;
}

// Level 19: the freeze altar on the open grass east of the hut.
std::vector<EditorsNode> AltarLevelObjects()
{
    std::vector<EditorsNode> placed = VillageCore(true);
    placed.push_back(At(Prototype(kAltarKind), 600, 420));
    return placed;
}

// Level 36: the stone gate on the road south, and the chest that holds its stone.
std::vector<EditorsNode> GateLevelObjects()
{
    std::vector<EditorsNode> placed = VillageCore(true);
    placed.push_back(At(Prototype(kGateKind), kStoneGateX, kStoneGateY));
    placed.push_back(
        At(Prototype(kTreasureKind), 360, 470)
            .Child(EditorsNode("treasurelist").Attr("treasure", std::to_string(kGateStoneTreasure), I)));
    return placed;
}

// Level 42: the wall of five stones, and the magic stone that lets it be pushed.
std::vector<EditorsNode> WallLevelObjects()
{
    std::vector<EditorsNode> placed = VillageCore(false);
    for (int v = 0; v < 5; ++v)
        placed.push_back(At(Prototype(kStoneKinds[v]), kWallX + v * kStoneWidth, kWallY));
    placed.push_back(At(Prototype(kMagicStoneKind), 240, 380));
    return placed;
}

// The ice that grows around the druid: five shards at their angles, one after another, and three
// small pieces about the altar's foot. A piece is the altar's crystal turned over about its point, so
// it shows a little below and left of it.
std::string FreezeRecord()
{
    const int positions[5][2] = {{-40, -30}, {0, -50}, {40, -30}, {-30, 10}, {30, 10}};
    const int angles[5] = {-30, 0, 30, -60, 60};
    std::string record = "<Field Name=\"Freeze\">";
    for (int k = 0; k < 5; ++k)
    {
        const std::string n = std::to_string(k);
        record += Simple("Position_" + n, PointText(positions[k][0], positions[k][1])) +
                  Simple("Angle_" + n, std::to_string(angles[k])) +
                  Simple("Live_" + n, k == 0 ? "2.5" : "0.5") + Simple("Delay_" + n, k == 0 ? "0" : "0.25");
    }
    record += "<List Name=\"dop_list\">";
    for (const auto& [x, y] : kIcePieces)
        record += "<Field>" + Simple("Position", PointText(x, y)) +
                  Simple("Angle_0", std::to_string(x % 40 - 20)) + Simple("Angle_1", "0") +
                  Simple("Live", "2") + "</Field>";
    return record + "</List></Field>";
}

// Level 42's bonus chests: five to ten food tokens from the first, three to six silver from the
// second, wood and stone from the third.
std::string WallLevelMetadata()
{
    const auto range = [](const char* name, int min, int max)
    {
        return "<Field Name=\"" + std::string(name) + "\">" + Simple("Min", std::to_string(min)) +
               Simple("Max", std::to_string(max)) + "</Field>";
    };
    return "<Field Name=\"Level_Bonus_Settings\"><Field Name=\"Level_Bonus_Treasure\">" +
           range("Level_Bonus_Limmit1", 5, 10) + range("Level_Bonus_Limmit2", 3, 6) +
           range("Level_Bonus_Limmit3", 1, 2) + "</Field></Field>";
}

Canvas AltarCrystal()
{
    Canvas c(kAltarWidth, kAltarHeight);
    const int mid = kAltarWidth / 2, waist = kAltarCrystalHeight * 3 / 5;
    const int left = (kAltarWidth - kAltarCrystalWidth) / 2;
    c.Roof(mid, 0, left + 4, left + kAltarCrystalWidth - 5, waist, {150, 200, 245, 235});
    c.Roof(mid, 8, mid - 6, mid + 6, waist, {225, 245, 255, 220});
    // The lower point, upside down: rows from the waist down narrow to the tip.
    for (int y = waist; y < kAltarCrystalHeight; ++y)
    {
        const int half =
            (kAltarCrystalWidth / 2 - 4) * (kAltarCrystalHeight - y) / (kAltarCrystalHeight - waist);
        c.Rect(mid - half, y, 2 * half + 1, 1, {120, 175, 235, 235});
    }
    return c;
}

Canvas AltarStone()
{
    Canvas c(kAltarStoneWidth, kAltarStoneHeight);
    c.Ellipse(40, 44, 38, 6, {0, 0, 0, 60});
    c.Rect(10, 6, 60, 38, {125, 125, 135, 255});
    c.Rect(6, 2, 68, 6, {160, 160, 170, 255});
    c.Rect(6, 38, 68, 6, {105, 105, 115, 255});
    return c;
}

// An ice shard pointing up.
Canvas Shard(int w, int h)
{
    Canvas c(w, h);
    c.Roof(w / 2, 0, 0, w - 1, h - 1, {190, 225, 255, 220});
    c.Roof(w / 2, h / 4, w / 4, w / 2, h - 1, {240, 250, 255, 200});
    return c;
}

// The stone gate: the closed wall, and the opening in frames (stones set in, then the leaves apart).
Canvas GateClosed()
{
    Canvas c(kStoneGateWidth, kStoneGateHeight);
    c.Rect(0, 10, kStoneGateWidth, kStoneGateHeight - 10, {115, 110, 120, 255});
    for (int x = 10; x < kStoneGateWidth; x += 30)
        c.Rect(x, 14, 18, 10, {95, 90, 100, 255});
    c.Rect(kStoneGateWidth / 2 - 3, 10, 6, kStoneGateHeight - 10, {70, 65, 75, 255});
    // Snow on its top.
    c.Rect(0, 6, kStoneGateWidth, 6, {245, 245, 250, 230});
    return c;
}

Canvas GateFrame(int frame, int frames)
{
    Canvas c(kStoneGateWidth, kStoneGateHeight);
    const int gap = frame * (kStoneGateWidth / 2 - 10) / (frames - 1);
    const int leaf = kStoneGateWidth / 2 - gap;
    c.Rect(0, 10, leaf, kStoneGateHeight - 10, {125, 120, 130, 255});
    c.Rect(kStoneGateWidth - leaf, 10, leaf, kStoneGateHeight - 10, {125, 120, 130, 255});
    // The set stones glow on the leaves.
    c.Ellipse(leaf / 2, 40, 8, 8, {120, 200, 120, 255});
    c.Ellipse(kStoneGateWidth - leaf / 2, 40, 8, 8, {170, 120, 170, 255});
    return c;
}

Canvas Rock(int v)
{
    Canvas c(kStoneWidth, kStoneHeight);
    const uint8_t shade = uint8_t(120 + v * 10);
    c.Rect(2, 4, kStoneWidth - 4, kStoneHeight - 6, {shade, uint8_t(shade - 8), uint8_t(shade - 20), 255});
    c.Ellipse(kStoneWidth / 2, 20 + v * 8, 12, 8,
              {uint8_t(shade - 30), uint8_t(shade - 35), uint8_t(shade - 40), 255});
    return c;
}

// A blue stone in a ring: cream as it lies on the grass to be found, the dark socket cut for it once
// it is set into a wall stone.
Canvas Mark(Rgba ring, Rgba colour)
{
    Canvas c(kMarkSide, kMarkSide);
    c.Ellipse(kMarkSide / 2, kMarkSide / 2, kMarkSide / 2 - 1, kMarkSide / 2 - 1, ring);
    c.Ellipse(kMarkSide / 2, kMarkSide / 2, kMarkSide / 2 - 5, kMarkSide / 2 - 5, colour);
    return c;
}

// Flakes of light that rise about the altar, swell and fade.
std::vector<uint8_t> Glow(uint32_t rgba, float rate)
{
    return pyrotest::Fading(rgba, {rate, 0.8f, 12.0f, 2.0f, 6.0f, 14.0f});
}

bool WritePictures(TreeWriter& tree)
{
    const std::string totems = "data\\images\\objects\\totems\\";
    // The altar draws its stone one stone width left of its point and its crystal 15 pixels left and 5
    // down: the stone stands under the crystal's middle, its top where the crystal ends. The crystal
    // stands over the point, its frame centred on it.
    const int crystalX = -(kAltarWidth - kAltarCrystalWidth) / 2;
    const int stoneX = kAltarStoneWidth - 15 + crystalX + kAltarWidth / 2 - kAltarStoneWidth / 2;
    const int stoneY = 5 - kAltarHeight + kAltarCrystalHeight;
    if (!PutFramesAnimation(tree, totems + "altar2", {AltarCrystal()}, crystalX, -kAltarHeight) ||
        !PutFramesAnimation(tree, totems + "altar2_0", {AltarStone()}, stoneX, stoneY))
        return false;
    for (int k = 1; k <= 5; ++k)
        if (!PutFramesAnimation(tree, "data\\images\\levels\\level_19\\freeze_" + std::to_string(k),
                                {Shard(30 + 4 * k, 70 + 6 * k)}, 0, 0))
            return false;
    std::vector<Canvas> opening;
    for (int f = 0; f < 6; ++f)
        opening.push_back(GateFrame(f, 6));
    if (!PutFramesAnimation(tree, "data\\images\\gates_36\\gate_animation", opening, 0, 0) ||
        !PutFramesAnimation(tree, "data\\images\\levels\\level_36\\Gates3_sw_0000", {GateClosed()}, 0, 0))
        return false;
    const std::string wall = "data\\images\\levels\\level_42\\";
    for (int v = 0; v < 5; ++v)
        if (!PutFramesAnimation(tree, wall + "SliderRockStone_" + std::to_string(v), {Rock(v)}, 0, 0))
            return false;
    if (!PutFramesAnimation(tree, wall + "masgic_stone", {Mark({70, 65, 60, 255}, {90, 200, 240, 255})}, 0,
                            0) ||
        !PutFramesAnimation(tree, wall + "masgic_stone2", {Mark({250, 250, 220, 255}, {60, 170, 230, 255})},
                            0, 0))
        return false;
    // The stones taken show the collected gem's burst, written with the gem.
    return tree.Put("data/particles/altar2_activ_start.pyro", Glow(0xC8E8FFE0u, 30.0f)) &&
           tree.Put("data/particles/altar2_activ_End.pyro", Glow(0xF0FAFFC0u, 12.0f));
}

bool WriteLevels(TreeWriter& tree)
{
    return WritePictures(tree) &&
           WriteLevelByTheRiver(tree, kAltarLevel, AltarLevelObjects(), std::string()) &&
           WriteLevelByTheRiver(tree, kStoneGateLevel, GateLevelObjects(), SnowWeather(false)) &&
           WriteLevelByTheRiver(tree, kSlidingStonesLevel, WallLevelObjects(), WallLevelMetadata());
}
} // namespace

SampleLevelGroup PuzzleLevelSamples()
{
    SampleLevelGroup group;
    // The druid casts before the altar; the gate is studied from before its middle and its stones
    // are set from its right; a stone is pushed from below; the magic stone is picked up from its
    // lower left, so the worker does not hide it, a chest from its lower right, so the worker hides
    // neither its lid nor the next chest.
    // The gate and the stones block the cells of their pictures.
    group.kinds = {
        PuzzleKind(Prototype(kAltarKind), kAltarType, {{kAltarWidth / 2, kAltarHeight + 12}}),
        PuzzleKind(Prototype(kGateKind), kGateType,
                   {{kStoneGateWidth / 2, kStoneGateHeight + 12}, {kStoneGateWidth + 12, kStoneGateHeight - 12}},
                   kStoneGateWidth, kStoneGateHeight),
        PuzzleKind(Prototype(kMagicStoneKind), kGodsendType, {{-8, kMarkSide + 2}}),
        PuzzleKind(Prototype(kBonusChestKind), kBonusChestType, {{kChestWidth + 4, kChestHeight + 20}})};
    for (const char* stone : kStoneKinds)
        group.kinds.push_back(PuzzleKind(Prototype(stone), kSliderType,
                                         {{kStoneWidth / 2, kStoneHeight + 10}}, kStoneWidth, kStoneHeight));
    // The altar's effects start at its centre; each stone's bonus chest stands centred on it. The
    // magic stone set into a wall stone stays where it was set while the stone slides a whole height
    // up: it is set one height above the stone's middle, so that the stone ends with the magic stone
    // in its face and the opened spot shows only the chest.
    group.placements = {At("Objects\\altar2_activ_start", 0, 0), At("Objects\\altar2_activ_End", 0, 0)};
    for (int v = 0; v < 5; ++v)
    {
        group.placements.push_back(
            At("level_42//stone0_key" + std::to_string(v), -kMarkSide / 2, -kStoneHeight - kMarkSide / 2));
        group.placements.push_back(
            At("Objects\\Chests\\BonusChest" + std::to_string(v), -kChestWidth / 2, -kChestHeight / 2));
    }
    group.objectsMetadata = FreezeRecord();
    // wood, stone, food, people costs, level, time: one unit for a short while, free.
    for (const char* row :
         {"Altar 2", "stone_gate", "stone_gate_insert_stones", "open_great_wall", "masgic_stone"})
        group.balanceRows.push_back({row, "0", "0", "0", "1", "0", "3", "0", "0", "0"});
    group.sounds = {"waterfall_jaw_closed", "totem_activated", "gate_open_36lvl"};
    // The wall's stones show nothing until the magic stone is home.
    group.strings = {{"masgic_stone",
                      "A magic stone. Brought home, it lets the wall's stones be pushed aside.",
                      "Ein Zauberstein. Heimgebracht laesst er die Steine der Mauer beiseiteschieben."}};
    group.write = WriteLevels;
    return group;
}
} // namespace sampledata

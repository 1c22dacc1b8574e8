// Level 23, the rock over the village: a broken bridge over the river; once a worker has repaired
// it the level shakes, the rock above the village falls down the slope beside the main building,
// and where it lands a heap of stones comes to light for the workers to clear. A second bridge,
// whole, stands further down the river and breaks in the rock's quake. Its kinds, pictures and
// rows are named by the bridge, road woods and rock code's own tables.
#include "game/obstacles/Bridge.h"
#include "game/obstacles/RoadWoods.h"
#include "testkit/LevelFileWriter.h"
#include "testkit/MapFileWriter.h"
#include "testkit/ParticleFileWriter.h"
#include "testkit/ParticleSample.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/SampleLevel.h"
#include "tools/sampledata/SampleLandmarkLevels.h"

#include <cmath>
#include <string>
#include <vector>

namespace sampledata
{
namespace
{
using testkit::EditorElement;
using testkit::EditorsNode;

// The bridge kind of both bridges: angle 30's row of the bridge table.
constexpr int32_t kBridgeKind = 2;
const Game::Bridge::Look& BridgeLook()
{
    return *Game::Bridge::FindLook(kBridgeKind);
}
const Game::RoadWoods::WoodsLook& HeapLook()
{
    for (const Game::RoadWoods::WoodsLook& look : Game::RoadWoods::kLooks)
        if (look.variant == Game::RoadWoods::kQuakeHeapVariant)
            return look;
    return Game::RoadWoods::kLooks[0];
}

constexpr int kBridgeWidth = 150, kBridgeHeight = 40;
constexpr int kRockWidth = 130, kRockHeight = 110;
constexpr int kHeapWidth = 110, kHeapHeight = 60;

// The rock falls from above the screen down the slope east of the main building.
constexpr int kRockX = 610, kRockStartY = -110, kRockEndY = 330;

EditorsNode Placed(const std::string& kind, int x, int y)
{
    return EditorElement(kind, 3).Attr("x", std::to_string(x), I).Attr("y", std::to_string(y), I);
}

EditorsNode Point(const char* element, int x, int y)
{
    return EditorsNode(element)
        .Attr("x", std::to_string(x), I)
        .Attr("y", std::to_string(y), I)
        .Attr("orientation", "4", I);
}

// A kind touched on its whole picture, worked at (workX, workY) from its point, with its footprint
// cells (pixel offsets from its point, every ten pixels over w x h) in the list of the index.
EditorsNode FootprintKind(const std::string& name, int type, int workX, int workY, int index, int w, int h)
{
    EditorsNode kind = EditorElement(name, type)
                           .Attr("touchx", "0", F)
                           .Attr("touchy", "0", F)
                           .Attr("touchwidth", "0", F)
                           .Attr("touchheight", "0", F)
                           .Child(Point("workerpoint", workX, workY))
                           .Child(Point("enterpoint", workX, workY));
    for (int y = 5; y < h; y += 10)
        for (int x = 5; x < w; x += 10)
            kind.Child(EditorsNode("used")
                           .Attr("x", std::to_string(x), I)
                           .Attr("y", std::to_string(y), I)
                           .Attr("index", std::to_string(index), I));
    return kind;
}

std::vector<EditorsNode> Objects()
{
    const std::string bridge = BridgeLook().prototype;
    std::vector<EditorsNode> placed = {
        Placed("Objects\\MainBuilding", 430, 250),
        // The heap first: the rock reveals the level's first road woods.
        Placed(HeapLook().prototype, kRockX, kRockEndY + kRockHeight),
        // The bridge whose repair brings the rock down, and the whole one the quake breaks.
        Placed(bridge, kRiverCrossingX, kUpperCrossingY).Attr("tag", "destroy_all"),
        Placed(bridge, kRiverCrossingX, kLowerCrossingY)
            .Attr("tag", "shake")
            .Attr("broken", "false", testkit::EditorsAttr::Bool),
        Placed("Objects\\BuildingPlace", 250, 470).Attr("building", "0", I),
    };
    for (const auto& [x, y] :
         {std::pair{110, 210}, std::pair{190, 150}, std::pair{80, 330}, std::pair{300, 120}})
        placed.push_back(Placed("Objects\\Trees\\BlueFir", x, y));
    for (const auto& [x, y] : {std::pair{160, 560}, std::pair{380, 600}})
        placed.push_back(Placed("Objects\\bush", x, y));
    return placed;
}

std::string Metadata()
{
    const auto point = [](int x, int y) { return std::to_string(x) + ";" + std::to_string(y); };
    return "<Field Name=\"Skala23Setting\"><SimpleField Name=\"start\" Value=\"" +
           point(kRockX, kRockStartY) + "\"/><SimpleField Name=\"end\" Value=\"" + point(kRockX, kRockEndY) +
           "\"/><SimpleField Name=\"del\" Value=\"4;3\"/><SimpleField Name=\"time\" Value=\"5\"/></Field>";
}

// Planks over the river; broken, a gap in the middle and loose boards.
Canvas Planks(bool broken, bool snow)
{
    Canvas c(kBridgeWidth, kBridgeHeight);
    if (snow)
    {
        c.Rect(4, 6, kBridgeWidth - 8, 6, {245, 245, 250, 220});
        return c;
    }
    const Rgba wood{150, 100, 55, 255}, rail{110, 70, 40, 255};
    for (int x = 4; x < kBridgeWidth - 4; x += 9)
        if (!broken || x < 50 || x > 100)
            c.Rect(x, 10, 7, 24, wood);
    c.Rect(0, 6, kBridgeWidth, 4, rail);
    if (!broken)
        c.Rect(0, 32, kBridgeWidth, 4, rail);
    else
        c.Rect(58, 30, 30, 4, {110, 70, 40, 160});
    return c;
}

Canvas RockPicture()
{
    Canvas c(kRockWidth, kRockHeight);
    c.Ellipse(65, 60, 62, 48, {120, 115, 110, 255});
    c.Ellipse(50, 45, 30, 20, {150, 145, 140, 255});
    c.Ellipse(85, 75, 20, 14, {95, 90, 85, 255});
    return c;
}

Canvas Rubble()
{
    Canvas c(220, 90);
    for (int i = 0; i < 12; ++i)
        c.Ellipse(20 + (i * 37) % 180, 20 + (i * 23) % 60, 10 + i % 4 * 3, 6 + i % 3 * 2,
                  {130, 120, 105, 200});
    return c;
}

Canvas Heap()
{
    Canvas c(kHeapWidth, kHeapHeight);
    c.Ellipse(55, 52, 52, 7, {0, 0, 0, 60});
    for (int i = 0; i < 7; ++i)
        c.Ellipse(18 + i * 12, 38 - (i % 3) * 8, 14, 11, {uint8_t(125 + i * 6), 120, 112, 255});
    return c;
}

bool WritePictures(TreeWriter& tree)
{
    const std::string image = BridgeLook().image;
    const std::string level = "data\\images\\levels\\level_23\\";
    // The rock draws from its point; the rubble from (-170, 0), so its sheet lands where the rock does.
    return PutFramesAnimation(tree, image, {Planks(false, false)}, 0, 0) &&
           PutFramesAnimation(tree, image + "_broken", {Planks(true, false)}, 0, 0) &&
           PutFramesAnimation(tree, image + "_snow", {Planks(false, true)}, 0, 0) &&
           PutFramesAnimation(tree, level + "scala", {RockPicture()}, 0, 0) &&
           PutFramesAnimation(tree, level + "patches", {Rubble()}, kRockX + 170 - 45, kRockEndY + 60) &&
           PutFramesAnimation(tree, HeapLook().image, {Heap()}, 0, 0);
}

// Grey dust trailing the rock, and dust from the mended planks.
bool WriteEffects(TreeWriter& tree)
{
    for (const char* name : {"rock_1", "rock_2", "rock_3"})
        if (!tree.Put(std::string("data/particles/") + name + ".pyro",
                      pyrotest::Fading(0xA09890D0u, {40.0f, 1.0f, 14.0f, 6.3f, 6.0f, 18.0f}, 10)))
            return false;
    return true;
}

bool WriteLevel(TreeWriter& tree)
{
    return WriteLevelWithWalkMap(tree, kRockLevel, Objects(), Metadata(), RiverMapWithCrossings()) &&
           WritePictures(tree) && WriteEffects(tree);
}
} // namespace

SampleLevelGroup RockLevelSamples()
{
    SampleLevelGroup group;
    // The bridge is worked from the west bank; broken it blocks its crossing. The heap blocks its
    // ground once it has come to light (its second footprint); lower than a worker, it is cleared
    // from its left, on the line of its foot, where it stays in sight.
    group.kinds = {
        FootprintKind(BridgeLook().prototype, 7, -6, kBridgeHeight / 2, 0, kBridgeWidth, kBridgeHeight),
        FootprintKind(HeapLook().prototype, 8, -14, kHeapHeight - 4, 1, kHeapWidth, kHeapHeight)};
    group.placements = {Placed(std::string("Objects\\BuildDustSmall\\") + BridgeLook().dust, 0, 0),
                        Placed("Objects\\rock_1", 40, 20), Placed("Objects\\rock_2", 90, 60),
                        Placed("Objects\\rock_3", 60, 100)};
    // wood, stone, food, people costs, level, time, food and wood profit, period; collect time and
    // people, stone profit.
    const Game::Bridge::Range& range = Game::Bridge::RangeOf(kBridgeKind);
    group.balanceRows = {{range.row, "10", "0", "0", "1", "0", "4", "0", "0", "0"},
                         {HeapLook().row, "0", "0", "0", "1", "0", "4", "0", "0", "0", "", "", "5"}};
    group.sounds = {range.sound};
    // The bridge's hint is the road level's, whose bridges share its key.
    group.strings = {{HeapLook().infoKey, "Stones the fallen rock left on the way. Workers clear them.",
                      "Steine, die der gefallene Fels auf dem Weg liess. Arbeiter raeumen sie weg."},
                     {"briefing level 23", "Mend the bridge, but beware the rock above the village.",
                      "Repariere die Bruecke, doch huete dich vor dem Fels ueber dem Dorf."}};
    group.write = WriteLevel;
    return group;
}

std::string RiverMapWithCrossings()
{
    // The sample's river (as its ground shows it) blocks, but where the two bridges cross it.
    constexpr int kColumns = 102, kRows = 76;
    std::vector<uint8_t> cells(size_t(kColumns) * kRows, 1);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
        {
            const int x = column * 1024 / kColumns, y = row * 768 / kRows;
            const int left = 880 + int(18.0 * std::sin(y / 90.0)),
                      right = 960 + int(14.0 * std::sin(y / 70.0 + 1.0));
            const bool crossing = (y >= kUpperCrossingY && y < kUpperCrossingY + 40) ||
                                  (y >= kLowerCrossingY && y < kLowerCrossingY + 40);
            if (x >= left && x <= right && !crossing)
                cells[size_t(row) * kColumns + size_t(column)] = 0;
        }
    return maptest::MakeMapFile(2, kColumns, kRows, cells);
}
} // namespace sampledata

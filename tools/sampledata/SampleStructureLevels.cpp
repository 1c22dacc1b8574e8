// Level 22, the village under the slope: in the level's earthquake an avalanche slides onto the road
// south of the village and workers dig it away in three jobs, each paying wood. Level 34, the old
// mine: an ore deposit dug out in five jobs, the elder's hut and the trader's wagon that wait for a
// talk, a wrecked ship taken apart and a broken house mended. Their names are the ones the
// structures' code loads.
#include "tools/sampledata/SampleStructureLevels.h"

#include "game/obstacles/Mine.h"
#include "game/obstacles/ParsingShips.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/Figures.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace sampledata
{
namespace
{
using testkit::EditorsNode;

using Cells = std::vector<std::pair<int, int>>;

// A kind worked from (workX, workY) that blocks, by footprint list, the cells of each list.
EditorsNode StructureKind(const std::string& name, int type, int workX, int workY,
                          const std::vector<Cells>& lists)
{
    EditorsNode kind = WorkedKind(name, type, workX, workY);
    for (size_t list = 0; list < lists.size(); ++list)
        for (const auto& [x, y] : lists[list])
            kind.Child(EditorsNode("used")
                           .Attr("x", std::to_string(x), I)
                           .Attr("y", std::to_string(y), I)
                           .Attr("index", std::to_string(list), I));
    return kind;
}

// The cells of a box (level pixels from the placement point), one every ten pixels.
Cells Box(int left, int top, int right, int bottom)
{
    Cells cells;
    for (int y = top; y <= bottom; y += 10)
        for (int x = left; x <= right; x += 10)
            cells.push_back({x, y});
    return cells;
}

// wood, stone, food, people costs, level, time, food and wood profit, period; then the level's
// columns: collect time and people, stone profit.
std::vector<std::string> Row(const std::string& key, const char* wood, const char* stone, const char* people,
                             const char* time, int woodProfit, int stoneProfit)
{
    return {key,
            wood,
            stone,
            "0",
            people,
            "0",
            time,
            "0",
            std::to_string(woodProfit),
            "0",
            "",
            "",
            std::to_string(stoneProfit)};
}

std::vector<EditorsNode> Village()
{
    std::vector<EditorsNode> placed = {At("Objects\\MainBuilding", 430, 250),
                                       At("Objects\\BuildingPlace", 640, 470).Attr("building", "0", I)};
    for (const auto& [x, y] : {std::pair{110, 210}, std::pair{190, 150}, std::pair{300, 120}})
        placed.push_back(At("Objects\\Trees\\BlueFir", x, y));
    for (const auto& [x, y] : {std::pair{720, 250}, std::pair{780, 330}})
        placed.push_back(At("Objects\\bush", x, y));
    return placed;
}

// A heap of snow that shrinks with the stage; the cleared road keeps only a few lumps at its sides.
Canvas SnowHeap(int stage)
{
    Canvas c(kAvalancheWidth, kAvalancheHeight);
    if (stage >= 3)
    {
        for (const int x : {14, 30, kAvalancheWidth - 32, kAvalancheWidth - 16})
            c.Ellipse(x, kAvalancheHeight - 12 + x % 3, 9, 5, {245, 248, 255, 255});
        return c;
    }
    const int shrink = stage * 18;
    c.Ellipse(kAvalancheWidth / 2, kAvalancheHeight - 8, kAvalancheWidth / 2 - 2 - shrink / 2, 7,
              {0, 0, 0, 50});
    c.Ellipse(kAvalancheWidth / 2, kAvalancheHeight / 2 + shrink / 3, kAvalancheWidth / 2 - 4 - shrink,
              kAvalancheHeight / 2 - 4 - shrink / 3, {235, 240, 250, 255});
    c.Ellipse(kAvalancheWidth / 3, kAvalancheHeight / 3 + shrink / 3, kAvalancheWidth / 6,
              kAvalancheHeight / 6, {255, 255, 255, 200});
    return c;
}

// Snow thrown beside the road by the slide: white lumps, no haze over the grass.
Canvas Patch()
{
    Canvas c(90, 30);
    for (const auto& [x, y, r] : {std::array{20, 17, 14}, std::array{45, 14, 17}, std::array{70, 17, 13}})
        c.Ellipse(x, y, r, r * 2 / 3, {245, 248, 255, 255});
    c.Ellipse(40, 11, 8, 4, {255, 255, 255, 255});
    return c;
}

const std::string kAvalancheFolder = "data\\images\\objects\\RoadObstacles\\lvl_22\\";
const std::string kLevel22Folder = "data\\images\\levels\\level_22\\";

bool WriteAvalancheLevel(TreeWriter& tree)
{
    for (int stage = 0; stage < 4; ++stage)
        if (!PutFramesAnimation(tree, kAvalancheFolder + "ob1_" + std::to_string(stage + 1),
                                {SnowHeap(stage)}, 0, 0))
            return false;
    // The patches are drawn 170 pixels left of their own offsets: beside the avalanche's foot.
    if (!PutFramesAnimation(tree, kLevel22Folder + "patches_22l_03", {Patch()}, 170 + kAvalancheX - 60,
                            kAvalancheY + 60) ||
        !PutFramesAnimation(tree, kLevel22Folder + "patches_22l_04", {Patch()}, 170 + kAvalancheX + 130,
                            kAvalancheY + 50))
        return false;
    std::vector<EditorsNode> objects = Village();
    objects.push_back(At("Objects\\ob_1", kAvalancheX, kAvalancheY));
    const std::string quake = "<Field Name=\"Earthquake\"><SimpleField Name=\"time\" Value=\"" +
                              std::to_string(kAvalancheQuakeTime) +
                              "\"/><SimpleField Name=\"d_time\" Value=\"2\"/></Field>";
    return WriteLevelByTheRiver(tree, kAvalancheLevel, objects, quake);
}

// Level 34's structures: where they stand and how big their pictures are.
constexpr int kMineX = 150, kMineY = 500;
// The ore heap stands on the stone picture that gives the mine its rectangle, a little over it.
constexpr int kOreWidth = 48, kOreHeight = 36, kMineStoneWidth = 40, kMineStoneHeight = 30;
constexpr int kHutX = 250, kHutY = 290, kHutWidth = 100, kHutHeight = 90;
constexpr int kWagonX = 660, kWagonY = 110, kWagonWidth = 90, kWagonHeight = 60;
constexpr int kShipX = 640, kShipY = 600, kShipWidth = 110, kShipHeight = 60;
constexpr int kHouseX = 330, kHouseY = 510, kHouseWidth = 80, kHouseHeight = 80;
constexpr int kShipVariant = 1;
// How far left of a structure's middle its worker stands, so that his body leaves the middle in sight.
constexpr int kBesideMiddle = 35;
const char* const kMineStone = "data\\images\\objects\\RoadObstacles\\Stone\\stone_2";

std::string ShipKey(int stage)
{
    return std::to_string(kShipVariant) + "_" + std::to_string(stage);
}

// A heap of ore: dark rock with glints, smaller with each stage dug; the last is the empty pit.
Canvas Ore(int stage)
{
    Canvas c(kOreWidth, kOreHeight);
    c.Ellipse(kOreWidth / 2, kOreHeight - 7, kOreWidth / 2 - 2, 6, {70, 55, 40, 255});
    if (stage >= 5)
        return c;
    const int shrink = stage * 3;
    c.Ellipse(kOreWidth / 2, kOreHeight / 2 + shrink / 2, kOreWidth / 2 - 3 - shrink,
              kOreHeight / 2 - 5 - shrink / 2, {95, 90, 100, 255});
    for (int i = 0; i < 5 - stage; ++i)
        c.Rect(9 + i * 7, 11 + (i % 2) * 6 + shrink / 2, 4, 3, {230, 190, 80, 255});
    return c;
}

// A building of the stage: a heap of boards first, walls, then the roof.
Canvas Building(int w, int h, int stage, int stages, Rgba walls, Rgba roof)
{
    Canvas c(w, h);
    c.Ellipse(w / 2, h - 6, w / 2 - 2, 6, {0, 0, 0, 60});
    const int wallTop = h * 2 / 5;
    const int wallHeight = (h - wallTop - 6) * (stage + 1) / stages;
    c.Rect(w / 8, h - 6 - wallHeight, w * 3 / 4, wallHeight, walls);
    if (stage + 1 >= stages)
        c.Roof(w / 2, 2, 2, w - 3, wallTop + 4, roof);
    else
        for (int i = 0; i < 3; ++i)
            c.Rect(w / 6 + i * 8, h - 14 - i * 4, w / 2, 3, {140, 100, 60, 255});
    return c;
}

Canvas WagonPicture(int stage)
{
    Canvas c(kWagonWidth, kWagonHeight);
    c.Ellipse(kWagonWidth / 2, kWagonHeight - 5, kWagonWidth / 2 - 2, 5, {0, 0, 0, 60});
    c.Rect(10, 20, kWagonWidth - 20, 22, {150, 100, 55, 255});
    for (int wheel = 0; wheel <= stage && wheel < 3; ++wheel)
        c.Ellipse(18 + wheel * 27, 46, 9, 9, {90, 60, 35, 255});
    if (stage >= 3)
        c.Roof(kWagonWidth / 2, 2, 10, kWagonWidth - 10, 20, {220, 210, 180, 255});
    return c;
}

// A wreck on the shore, fewer planks with each stage.
Canvas Wreck(int stage)
{
    Canvas c(kShipWidth, kShipHeight);
    c.Ellipse(kShipWidth / 2, kShipHeight - 6, kShipWidth / 2 - 2, 6, {0, 0, 0, 60});
    for (int x = 6 + stage * 18; x < kShipWidth - 6 - stage * 10; x += 9)
        c.Rect(x, 18, 7, 34, {120, 85, 50, 255});
    if (stage == 0)
        c.Rect(kShipWidth / 2 - 2, 0, 4, 20, {100, 70, 40, 255});
    return c;
}

bool WriteMineLevel(TreeWriter& tree)
{
    const std::string ore = "data\\images\\levels\\level_34\\ore1";
    for (int stage = 0; stage < 6; ++stage)
        if (!PutFramesAnimation(tree, ore + (stage < 5 ? "_" + std::to_string(stage + 1) : "_empty"),
                                {Ore(stage)}, -(kOreWidth - kMineStoneWidth) / 2,
                                -(kOreHeight - kMineStoneHeight)))
            return false;
    if (!tree.ListsAnimation(kMineStone))
    {
        Canvas stone(kMineStoneWidth, kMineStoneHeight);
        stone.Ellipse(kMineStoneWidth / 2, kMineStoneHeight / 2, kMineStoneWidth / 2 - 2,
                      kMineStoneHeight / 2 - 3, {120, 115, 110, 255});
        if (!PutFramesAnimation(tree, kMineStone, {stone}, 0, 0))
            return false;
    }
    for (int stage = 0; stage < 3; ++stage)
        if (!PutFramesAnimation(
                tree, "data\\images\\BuildingDruid\\building_" + std::to_string(stage + 1),
                {Building(kHutWidth, kHutHeight, stage, 3, {150, 170, 120, 255}, {90, 110, 60, 255})}, 0,
                0) ||
            !PutFramesAnimation(tree,
                                "data\\images\\ParsingShip\\stage_" + std::to_string(kShipVariant) +
                                    std::to_string(stage + 1),
                                {Wreck(stage)}, 0, 0))
            return false;
    for (int stage = 0; stage < 4; ++stage)
        if (!PutFramesAnimation(tree, "data\\images\\Wagon\\stage_" + std::to_string(stage + 1),
                                {WagonPicture(stage)}, 0, 0))
            return false;
    if (!PutFramesAnimation(tree, "data\\images\\ChineHaus\\building_broken2", {House(false)}, 0, 0) ||
        !PutFramesAnimation(tree, "data\\images\\ChineHaus\\building2", {House(true)}, 0, 0))
        return false;
    const std::vector<EditorsNode> objects = []
    {
        std::vector<EditorsNode> placed = Village();
        placed.push_back(At("Objects\\Mine", kMineX, kMineY));
        placed.push_back(At("Objects\\BuildingDruid", kHutX, kHutY));
        placed.push_back(At("Objects\\Wagon", kWagonX, kWagonY));
        placed.push_back(At("Objects\\ParsingShip_" + std::to_string(kShipVariant), kShipX, kShipY));
        placed.push_back(At("Objects\\Buildings\\ChineHaus2", kHouseX, kHouseY));
        return placed;
    }();
    return WriteLevelByTheRiver(tree, kMineLevel, objects, "");
}
} // namespace

SampleLevelGroup AvalancheLevelSamples()
{
    SampleLevelGroup group;
    // Before it comes and once it is cleared the avalanche blocks nothing (list 0); while it lies
    // there it buries the road under its picture (list 1). It is dug from its south side.
    group.kinds = {StructureKind("Objects\\ob_1", 8, kAvalancheWidth / 2, kAvalancheHeight + 14,
                                 {{}, Box(10, 30, kAvalancheWidth - 10, kAvalancheHeight - 10)})};
    // Both slides' snow clouds; its dust takes the nameless build dust record of level 18's statues.
    group.placements = {At("Objects\\Avalanche_0", 0, 0), At("Objects\\Avalanche_1", 0, 0)};
    for (int stage = 1; stage <= 3; ++stage)
    {
        group.balanceRows.push_back(
            Row("obstacle_" + std::to_string(stage), "0", "0", "1", "3", kAvalancheWoodProfit, 0));
        group.strings.push_back({"obstacle " + std::to_string(stage) + " info",
                                 "Snow from the slope buries the road. Workers dig it away.",
                                 "Schnee vom Hang verschuettet den Weg. Arbeiter graben ihn frei."});
    }
    group.write = WriteAvalancheLevel;
    return group;
}

SampleLevelGroup MineLevelSamples()
{
    SampleLevelGroup group;
    // The mine blocks the ground under its ore; the hut, the wagon and the house their fronts; the
    // wreck its hull until it is taken apart (list 1 is the cleared shore).
    group.kinds = {
        // The ore is lower than a worker: he digs it from its left, where it stays in sight.
        StructureKind("Objects\\Mine", 181, -18, 28, {Box(5, 10, 35, 20)}),
        StructureKind("Objects\\BuildingDruid", 170, kHutWidth / 2, kHutHeight + 12,
                      {Box(15, kHutHeight - 30, kHutWidth - 15, kHutHeight - 10)}),
        StructureKind("Objects\\Wagon", 169, kWagonWidth / 2 - kBesideMiddle, kWagonHeight + 12,
                      {Box(15, kWagonHeight - 20, kWagonWidth - 15, kWagonHeight - 10)}),
        StructureKind("Objects\\ParsingShip_" + std::to_string(kShipVariant), 172, kShipWidth / 2 - kBesideMiddle, kShipHeight + 12,
                      {Box(10, 20, kShipWidth - 10, kShipHeight - 10), {}}),
        StructureKind("Objects\\Buildings\\ChineHaus2", 176, kHouseWidth / 2, kHouseHeight + 12,
                      {Box(15, kHouseHeight - 20, kHouseWidth - 15, kHouseHeight - 10)}),
    };
    // The stage dust of each structure but the mine, named by its first stage's info key: where the
    // structure puts it, low on its picture.
    for (const char* info : {"Building Elder_1 info", "Wagon_1 info", "ChineHaus2 info"})
        group.placements.push_back(At(std::string("Objects\\PartialStructure\\Particles") + info, 0, 0));
    // The wreck's, put over its stern by the wreck, back over the planks its last stages keep.
    group.placements.push_back(
        At("Objects\\PartialStructure\\ParticlesParsingShip_" + ShipKey(1) + " info", -30, -10));
    // Each stage of the mine pays stone.
    group.balanceRows = {Row("mine", "0", "0", "1", "3", 0, 4),
                         Row("building elder 1", "10", "0", "1", "3", 0, 0),
                         Row("building elder 2", "10", "5", "1", "3", 0, 0),
                         Row("wagon 1", "5", "0", "1", "3", 0, 0),
                         Row("wagon 2", "5", "0", "1", "3", 0, 0),
                         Row("wagon 3", "5", "0", "1", "3", 0, 0),
                         Row("wagon 4", "0", "0", "1", "3", 0, 0),
                         Row("chine_haus_2", "10", "5", "1", "3", 0, 0)};
    for (int stage = 1; stage <= 3; ++stage)
        group.balanceRows.push_back(Row("parsing ship_" + ShipKey(stage), "0", "0", "1", "3", 5, 0));
    group.strings = {
        {"mine info", "An old mine. Workers dig out its ore.",
         "Eine alte Mine. Arbeiter graben ihr Erz aus."},
        {"Building Elder_1 info", "The elder's hut, fallen in. Workers mend it once the elder has talked to you.",
         "Die Huette des Aeltesten, eingestuerzt. Arbeiter reparieren sie, sobald der Aelteste mit dir sprach."},
        {"Building Elder_2 info", "The elder's hut needs its roof.",
         "Die Huette des Aeltesten braucht ihr Dach."},
        {"ChineHaus2 info", "A broken house. Workers mend it.", "Ein kaputtes Haus. Arbeiter reparieren es."},
        // One hint a stage of the wagon: broken until the trader's talk lets workers at it, then
        // mended a stage at a time; the last is the whole wagon.
        {"Wagon_1 info", "The trader's broken wagon. Workers mend it once the trader has talked to you.",
         "Der kaputte Wagen des Haendlers. Arbeiter reparieren ihn, sobald der Haendler mit dir sprach."},
        {"Wagon_2 info", "The trader's wagon, half mended. Workers go on with it.",
         "Der Wagen des Haendlers, halb repariert. Arbeiter machen weiter."},
        {"Wagon_3 info", "The trader's wagon, nearly mended. One more job for the workers.",
         "Der Wagen des Haendlers, fast repariert. Noch eine Arbeit fuer die Arbeiter."},
        {"Wagon_4 info", "The trader's wagon, mended.", "Der Wagen des Haendlers, repariert."},
    };
    for (int stage = 1; stage <= 3; ++stage)
        group.strings.push_back({"ParsingShip_" + ShipKey(stage) + " info",
                                 "A wreck. Workers take it apart for wood.",
                                 "Ein Wrack. Arbeiter zerlegen es zu Holz."});
    group.write = WriteMineLevel;
    return group;
}
} // namespace sampledata

// Level 29, the canyon: the village of the river's bank, its road east cut by the burning gate.
// The gate's four corner blocks rise out of cracks in the ground as the level starts, stand in
// flames, and are cleared by workers: water on the fire first, then two jobs of taking them down,
// each paying stone. Geysers steam beside the road; a broken house waits for its repair. The
// gate's names come from the gate code's own tables, the geysers' from the geyser's.
#include "tools/sampledata/SampleCanyonLevel.h"
#include "game/obstacles/Canine.h"
#include "game/quests/Geyser.h"
#include "tools/sampledata/Canvas.h"

#include <string>
#include <vector>

namespace sampledata
{
namespace
{
using Game::Canine;
using testkit::EditorElement;
using testkit::EditorsNode;

// The gate's prototypes by variant, as the catalogue names them.
constexpr const char* kGateKinds[4] = {"Objects\\Canine1", "Objects\\Canine2", "Objects\\Canine3",
                                       "Objects\\Canine_4"};
constexpr int kGateKindType = 177;
// The geysers beside the road: two with shadows (one sharing the other's), one without.
constexpr int kGeyserVariants[] = {0, 5, 21};
constexpr int kGeyserWidth = 40, kGeyserHeight = 70;
// The flames' places on a block, from its centre: the last three (the last two on the top-right
// block) go out with the fire job.
constexpr int kFlameOffsets[Canine::kFlames][2] = {{-18, 6},  {-6, -8}, {8, -12}, {18, 4},
                                                   {-12, 16}, {4, 12},  {14, 18}};

const std::string kBoard = "Objects\\PartialStructure\\Particles";

// Where block v stands: top-left, top-right, bottom-left, bottom-right.
int GateX(int variant)
{
    return kCanyonGateX + (variant % 2) * kGateBlock;
}
int GateY(int variant)
{
    return kCanyonGateY + (variant / 2) * kGateBlock;
}

bool TopRow(int variant)
{
    return variant <= 1;
}

// The settings record of flame k (1 to 7) of variant v, or of its dust for 0: the board's name,
// the flame's number, "_" for the dust, the variant and the info key, as the gate asks for it.
std::string SettingsRecord(int flame, int variant)
{
    return kBoard + (flame == 0 ? std::string("_") : std::to_string(flame)) + std::to_string(variant) +
           Canine::kInfoKey;
}

EditorsNode Point(const char* element, int x, int y)
{
    return EditorsNode(element)
        .Attr("x", std::to_string(x), I)
        .Attr("y", std::to_string(y), I)
        .Attr("orientation", "4", I);
}

// A block is worked from outside the gate, where its worker leaves its middle in sight: the top
// ones from beside the gate, on the line of their foot (the left one from its left, the right one
// from its right), the bottom ones from far enough below that the worker's head stays under the
// block's middle.
// While it stands it blocks the cells under its middle; cleared, it blocks nothing.
EditorsNode GateKind(int variant)
{
    const bool left = variant % 2 == 0;
    const int workX = !TopRow(variant) ? kGateBlock / 2 : left ? -20 : kGateBlock + 20;
    const int workY = TopRow(variant) ? kGateBlock - 10 : kGateBlock + 30;
    EditorsNode kind = EditorElement(kGateKinds[variant], kGateKindType)
                           .Attr("touchx", "0", F)
                           .Attr("touchy", "0", F)
                           .Attr("touchwidth", "0", F)
                           .Attr("touchheight", "0", F)
                           .Child(Point("workerpoint", workX, workY))
                           .Child(Point("enterpoint", workX, workY));
    for (int y = 15; y < kGateBlock - 5; y += 10)
        for (int x = 5; x < kGateBlock; x += 10)
            kind.Child(EditorsNode("used")
                           .Attr("x", std::to_string(x), I)
                           .Attr("y", std::to_string(y), I)
                           .Attr("index", "0", I));
    return kind;
}

std::vector<EditorsNode> Objects()
{
    std::vector<EditorsNode> placed = {
        At("Objects\\MainBuilding", 430, 250),
        At("Objects\\BuildingPlace", 150, 420).Attr("building", "0", I),
        // The broken house down the road behind the gate: the repair of the gate's goal type.
        At("Objects\\Buildings\\ChineHaus1", 760, 600),
    };
    for (int v = 0; v < 4; ++v)
        placed.push_back(At(kGateKinds[v], GateX(v), GateY(v)));
    const int geyserPlaces[][2] = {{790, 380}, {560, 640}, {400, 620}};
    for (size_t g = 0; g < std::size(kGeyserVariants); ++g)
        placed.push_back(At("Obejcts\\Geyser_" + std::to_string(kGeyserVariants[g]), geyserPlaces[g][0],
                            geyserPlaces[g][1]));
    for (const auto& [x, y] :
         {std::pair{110, 210}, std::pair{190, 150}, std::pair{80, 330}, std::pair{300, 120}})
        placed.push_back(At("Objects\\Trees\\BlueFir", x, y));
    for (const auto& [x, y] : {std::pair{720, 250}, std::pair{650, 170}})
        placed.push_back(At("Objects\\bush", x, y));
    return placed;
}

// The block's rock, the timber of its gate at each stage, its ground and the crack it rises from.
Canvas Rock()
{
    Canvas c(kGateBlock, kGateBlock);
    c.Ellipse(30, 54, 28, 5, {0, 0, 0, 60});
    c.Ellipse(30, 34, 26, 22, {150, 95, 70, 255});
    c.Ellipse(22, 26, 10, 8, {185, 125, 95, 255});
    return c;
}

Canvas Timber(int stage)
{
    Canvas c(kGateBlock, kGateBlock);
    // Whole and charred, then half taken down, then a heap of rubble.
    const int beams = stage == 0 ? 4 : stage == 1 ? 2 : 0;
    for (int b = 0; b < beams; ++b)
        c.Rect(10 + b * 11, 10, 7, 38, {uint8_t(90 - b * 10), 60, 40, 255});
    if (stage == 0)
        c.Rect(6, 18, 48, 5, {70, 45, 30, 255});
    if (stage == 2)
        c.Ellipse(30, 46, 20, 7, {120, 100, 85, 255});
    return c;
}

Canvas Ground()
{
    Canvas c(kGateBlock, kGateBlock);
    c.Rect(0, 44, kGateBlock, 16, {165, 120, 80, 255});
    c.Ellipse(30, 44, 30, 4, {140, 100, 65, 255});
    return c;
}

Canvas Fissure()
{
    Canvas c(kGateBlock, kGateBlock);
    c.Ellipse(30, 44, 26, 9, {50, 30, 25, 220});
    c.Ellipse(30, 44, 16, 4, {255, 120, 40, 160});
    return c;
}

// A geyser: a pool in a ring of stone, and its jet of water under a cloud of steam, higher on each
// frame and falling back.
Canvas Geyser(int frame, int variant)
{
    Canvas c(kGeyserWidth, kGeyserHeight);
    const int height = 28 + (frame < 4 ? frame : 7 - frame) * 9, top = kGeyserHeight - 8 - height;
    c.Ellipse(20, kGeyserHeight - 6, 18, 6, {95, 85, 75, 255});
    c.Ellipse(20, kGeyserHeight - 7, 11, 3, {80, 150, 195, 255});
    c.Ellipse(20, top + height / 2, 4 + variant % 3, height / 2, {150, 205, 235, 235});
    c.Ellipse(20, top + 4, 10 + variant % 3, 8, {248, 250, 255, 230});
    return c;
}

Canvas Shadow()
{
    Canvas c(kGeyserWidth + 20, 20);
    c.Ellipse(30, 10, 28, 8, {0, 0, 0, 70});
    return c;
}

bool WritePictures(TreeWriter& tree)
{
    for (int v = 0; v < 4; ++v)
    {
        const std::string base = std::string(Canine::kPictureFolder) + Canine::kCorners[v];
        if (!PutFramesAnimation(tree, base, {Rock()}, 0, 0) ||
            !PutFramesAnimation(tree, base + Canine::kGround, {Ground()}, 0, 0) ||
            !PutFramesAnimation(tree, base + Canine::kFissure, {Fissure()}, 0, 0))
            return false;
        for (int s = 0; s < 3; ++s)
            if (!PutFramesAnimation(tree, base + Canine::kStages[s], {Timber(s)}, 0, 0))
                return false;
    }
    for (int variant : kGeyserVariants)
    {
        std::vector<Canvas> frames;
        for (int f = 0; f < 8; ++f)
            frames.push_back(Geyser(f, variant));
        if (!PutFramesAnimation(tree, Game::Geyser::ImageName(variant), frames, 0, 0))
            return false;
        const std::string shadow = Game::Geyser::ShadowName(variant);
        if (!shadow.empty() && !tree.ListsAnimation(shadow) &&
            !PutFramesAnimation(tree, shadow, {Shadow()}, -10, kGeyserHeight - 14))
            return false;
    }
    return true;
}

bool WriteLevel(TreeWriter& tree)
{
    // The gate's dust and flames are the village's building dust and the fire gate's effect, written
    // with those.
    return WriteLevelByTheRiver(tree, kCanyonLevel, Objects(), std::string()) && WritePictures(tree);
}
} // namespace

SampleLevelGroup CanyonLevelSamples()
{
    SampleLevelGroup group;
    for (int v = 0; v < 4; ++v)
    {
        group.kinds.push_back(GateKind(v));
        // The dust sits low on the block; the flames spread over it.
        group.placements.push_back(At(SettingsRecord(0, v), 0, 18));
        // The flames the fire job puts out burn tall; the ones it leaves glow low, as embers.
        for (int k = 1; k <= Canine::kFlames; ++k)
            group.placements.push_back(
                At(SettingsRecord(k, v), kFlameOffsets[k - 1][0], kFlameOffsets[k - 1][1])
                    .Attr("size", k >= (v == 1 ? 6 : 5) ? "1.4" : "0.45", F));
    }
    // wood, stone, food, people costs, level, time, food and wood profit, period; collect time and
    // people, stone profit. Water on the fire costs food; taking a block down costs wood and pays
    // stone, more for the last stage.
    for (int row = 0; row < 2; ++row)
    {
        group.balanceRows.push_back(
            {Canine::kFireRows[row], "0", "0", "5", "1", "0", "3", "0", "0", "0", "", "", "0"});
        group.balanceRows.push_back(
            {Canine::kFirstRows[row], "5", "0", "0", "1", "0", "3", "0", "0", "0", "", "", "5"});
        group.balanceRows.push_back(
            {Canine::kSecondRows[row], "5", "0", "0", "1", "0", "3", "0", "0", "0", "", "", "10"});
    }
    // One hint for every stage: the block burns on, low, until it is down.
    group.strings = {
        {Canine::kInfoKey, "A burning block of the canyon gate. Workers take it down in three jobs.",
         "Ein brennender Block des Tors der Schlucht. Arbeiter reissen ihn in drei Schritten ab."}};
    group.write = WriteLevel;
    return group;
}
} // namespace sampledata

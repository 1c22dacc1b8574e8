// Levels 6 and 18, each the village core with its skull. On level 6 a rock skull stands in the
// north-east with its waterfalls and streams; the druid's cast at the altar south of the village
// stops them, shakes the jaw down and wets the ground below. On level 18 a sand skull spans the
// north-east: the cast makes its jaws slide, its sand pour and three heaps fill the gap west of the
// gate, which then lets the workers open it; four compass statues stand around the village, the
// west and south ones broken until their fragments are found. Kinds come from the game's own
// prototype catalogue.
#include "tools/sampledata/SampleSkullLevels.h"

#include "game/app/PrototypeCatalogue.h"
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

const char* const kAltar = "Objects\\Altar";
const char* const kSkull = "Objects\\HeadFalls";
const char* const kSandSkull = "Objects\\HeadFalls_2";
const char* const kGate = "Objects\\Gates\\TutorialEndGate";
const char* const kStatues[] = {"Objects\\Statue_lvl18_1", "Objects\\Statue_lvl18_2",
                                "Objects\\Statue_lvl18_3", "Objects\\Statue_lvl18_4"};
const char* const kFragments[] = {"Objects\\QuestItems\\statue\\part_11",
                                  "Objects\\QuestItems\\statue\\part_12",
                                  "Objects\\QuestItems\\statue\\part_13"};

bool EveryPrototypeFound()
{
    std::vector<const char*> names = {kAltar, kSkull, kSandSkull, kGate};
    names.insert(names.end(), std::begin(kStatues), std::end(kStatues));
    names.insert(names.end(), std::begin(kFragments), std::end(kFragments));
    for (const char* name : names)
        if (Prototype(name).empty())
            return false;
    return true;
}

const std::string kLevel6 = "data\\images\\levels\\level_06\\";
const std::string kLevel18 = "data\\images\\levels\\level_18\\";
const std::string kGateFolder = "data\\images\\gates\\TutorialEndGate\\";

// Level 6's skull: its point, its picture's size, where its jaw ends.
constexpr int kSkullX = 640, kSkullY = 60, kSkullWidth = 160, kSkullHeight = 120;
constexpr int kJawDrop = 26;
// Level 18: the sand heaps' point and the jaws' rest and end points.
constexpr int kSandsX = kSandBandX - 5, kSandsY = kSandBandY - 20;
constexpr int kJawStart[3][2] = {{640, 118}, {700, 124}, {760, 118}};
constexpr int kJawEnd[3][2] = {{640, 140}, {700, 150}, {760, 140}};
constexpr int kStreamCentre = 500;

struct Cell
{
    int x, y;
};

// A kind worked from (workX, workY) with the cells it blocks at each footprint stage (list index =
// the stage); the touch box is the whole picture.
EditorsNode Kind(const std::string& name, int type, int workX, int workY,
                 const std::vector<std::vector<Cell>>& stages)
{
    EditorsNode kind = WorkedKind(name, type, workX, workY);
    for (size_t stage = 0; stage < stages.size(); ++stage)
        for (const Cell& cell : stages[stage])
            kind.Child(EditorsNode("used")
                           .Attr("x", std::to_string(cell.x), I)
                           .Attr("y", std::to_string(cell.y), I)
                           .Attr("index", std::to_string(stage), I));
    return kind;
}

std::vector<Cell> Row(int x0, int x1, int y)
{
    std::vector<Cell> cells;
    for (int x = x0; x <= x1; x += 10)
        cells.push_back({x, y});
    return cells;
}

std::vector<EditorsNode> Kinds()
{
    // The sand skull stands at the level's origin: its cells are level points. Its heaps fill the
    // band, which then is open ground.
    std::vector<Cell> band;
    for (int y = kSandBandY; y < kSandBandY + kSandBandHeight; y += 10)
        for (const Cell& cell : Row(kSandBandX, kSandBandX + kSandBandWidth - 10, y))
            band.push_back(cell);
    std::vector<EditorsNode> kinds = {
        Kind(Prototype(kAltar), 160, 25, 84, {{{20, 60}, {30, 60}}}),
        // The skull's rock: the walkers go round it.
        Kind(Prototype(kSkull), 157, 80, 140, {Row(20, kSkullWidth - 20, 90)}),
        Kind(Prototype(kSandSkull), 157, 0, 0, {band, {}}),
        // Closed, the gate's bar blocks the road; open, nothing.
        Kind(Prototype(kGate), 40, 45, 95, {Row(10, 80, 60), {}}),
    };
    for (const char* statue : kStatues)
        kinds.push_back(Kind(Prototype(statue), 159, 25, 96, {{{20, 70}, {30, 70}}}));
    for (const char* fragment : kFragments)
        kinds.push_back(WorkedKind(Prototype(fragment), 158, -14, 16));
    return kinds;
}

// The effects' settings records: each effect is drawn at its record's point from its owner's
// emitter point (level 6: the skull's centre; level 18: the point 500, 500).
std::vector<EditorsNode> Placements()
{
    std::vector<EditorsNode> out;
    for (int i = 0; i < 3; ++i)
    {
        out.push_back(At("Objects\\water_6_7_lvl_only" + std::to_string(i), -40 + 40 * i, 30));
        out.push_back(At("Objects\\Paticles_Head_Fall" + std::to_string(i), -50 + 50 * i, 60));
    }
    // Each pour's two streams run from one spot of its jaw at rest, a few pixels over the jaw's
    // lower edge, so the sand rising from it stays on the jaw: the first three in the middle of the
    // jaws, the fourth at the middle jaw's left.
    for (int i = 0; i < 4; ++i)
    {
        const int jaw = i == 3 ? 1 : i;
        const int x = kJawEnd[jaw][0] + (i == 3 ? 14 : 30) - kStreamCentre;
        const int y = kJawEnd[jaw][1] + 21 - kStreamCentre;
        out.push_back(At("Objects\\sand_1_18_lvl_only_" + std::to_string(i), x, y));
        out.push_back(At("Objects\\sand_2_18_lvl_only_" + std::to_string(i), x, y));
    }
    out.push_back(At("Objects\\altar_activ_7lvl_Deadwave", 0, 0));
    out.push_back(At("Objects\\altar_activ_7lvl", 0, -20));
    // The statues' build dust: the west and south ones by their first stage, the whole ones by no name.
    // A statue puts its dust at three quarters of its width and height, on its plinth's right; from
    // there it is moved to the stump's foot, so it rises over the stone being mended.
    for (const char* info : {"Statue_18lvl_1_1 info", "Statue_18lvl_2_1 info", ""})
        out.push_back(At(std::string("Objects\\PartialStructure\\Particles") + info, -12, 0));
    return out;
}

// The village core: the main building, the druid hut on its place, firs and berry bushes.
std::vector<EditorsNode> Village()
{
    std::vector<EditorsNode> placed = {
        At("Objects\\MainBuilding", 430, 250),
        At("Objects\\BuildingPlace", 150, 420).Attr("building", "13", I),
    };
    for (const auto& [x, y] : {std::pair{110, 210}, std::pair{190, 150}})
        placed.push_back(At("Objects\\Trees\\BlueFir", x, y));
    for (const auto& [x, y] : {std::pair{80, 330}, std::pair{380, 640}})
        placed.push_back(At("Objects\\bush", x, y));
    return placed;
}

std::vector<EditorsNode> WaterfallLevelObjects()
{
    std::vector<EditorsNode> placed = Village();
    placed.push_back(At(Prototype(kSkull), kSkullX, kSkullY));
    placed.push_back(At(Prototype(kAltar), 300, 600));
    return placed;
}

std::vector<EditorsNode> SandSkullLevelObjects()
{
    std::vector<EditorsNode> placed = Village();
    placed.push_back(At(Prototype(kSandSkull), 0, 0));
    placed.push_back(At(Prototype(kAltar), 520, 600));
    // Its key is not asked for: the gate opens to work once the sand skull lets it.
    placed.push_back(At(Prototype(kGate), kGateX, kGateY).Attr("order", "100", I));
    // West, south, north, east of the village.
    const int statues[4][2] = {{30, 440}, {300, 570}, {300, 20}, {640, 250}};
    for (int i = 0; i < 4; ++i)
        placed.push_back(At(Prototype(kStatues[i]), statues[i][0], statues[i][1]));
    const int fragments[3][2] = {{250, 330}, {360, 440}, {620, 420}};
    for (int i = 0; i < 3; ++i)
        placed.push_back(At(Prototype(kFragments[i]), fragments[i][0], fragments[i][1]));
    return placed;
}

std::string Simple(const std::string& name, const std::string& value)
{
    return "<SimpleField Name=\"" + name + "\" Value=\"" + value + "\"/>";
}

std::string PointValue(int x, int y)
{
    return std::to_string(x) + "; " + std::to_string(y);
}

Canvas Skull(int w, int h, Rgba bone, int shade)
{
    Canvas c(w, h);
    c.Ellipse(w / 2, h / 2, w / 2 - 2, h / 2 - 2, bone);
    const Rgba hollow{uint8_t(40 + shade), 35, 30, 255};
    c.Ellipse(w / 3, h * 2 / 5, w / 9, h / 7, hollow);
    c.Ellipse(w * 2 / 3, h * 2 / 5, w / 9, h / 7, hollow);
    c.Rect(w / 2 - 4, h * 3 / 5, 8, h / 8, hollow);
    return c;
}

Canvas Jaw(int w, int h, Rgba bone)
{
    Canvas c(w, h);
    c.Rect(2, 0, w - 4, h - 6, bone);
    for (int x = 6; x < w - 6; x += 10)
        c.Rect(x, 0, 5, 7, {240, 235, 220, 255});
    return c;
}

Canvas Blot(int w, int h, Rgba colour)
{
    Canvas c(w, h);
    c.Ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, colour);
    return c;
}

// A compass statue by how much of it stands: 0 the plinth and a stump, 1 the body up to the
// shoulders, 2 whole with its head.
Canvas Statue(Rgba stone, int stage)
{
    Canvas c(50, 80);
    c.Ellipse(25, 76, 22, 4, {0, 0, 0, 60});
    c.Rect(8, 60, 34, 16, stone);
    const int top = stage == 0 ? 40 : stage == 1 ? 28 : 18;
    c.Rect(15, top, 20, 60 - top, stone);
    if (stage >= 2)
        c.Ellipse(25, 12, 10, 10, stone);
    return c;
}

Canvas AltarPicture()
{
    Canvas c(50, 70);
    c.Ellipse(25, 66, 23, 4, {0, 0, 0, 60});
    c.Rect(6, 30, 38, 36, {140, 135, 125, 255});
    c.Rect(2, 24, 46, 8, {170, 165, 150, 255});
    c.Ellipse(25, 16, 8, 10, {120, 190, 230, 220});
    return c;
}

Canvas GateFrame(int frame)
{
    Canvas c(90, 70);
    c.Rect(0, 0, 10, 70, {110, 80, 50, 255});
    c.Rect(80, 0, 10, 70, {110, 80, 50, 255});
    c.Rect(0, 0, 90, 8, {130, 95, 60, 255});
    // The bar across the road rises as the gate opens.
    const int bar = 50 - frame * 15;
    if (bar > 8)
        c.Rect(10, bar, 70, 8, {150, 110, 70, 255});
    return c;
}

bool Put(TreeWriter& tree, const std::string& name, const std::vector<Canvas>& frames, int x = 0, int y = 0)
{
    return PutFramesAnimation(tree, name, frames, x, y);
}

// Level 6's skull: the skull, its jaw under the mouth, its shadow and the wet ground its water
// leaves (both drawn from the level's point -170, 0).
bool WriteWaterfallPictures(TreeWriter& tree)
{
    const Rgba bone{205, 200, 185, 255};
    return Put(tree, kLevel6 + "cranium_1", {Skull(kSkullWidth, kSkullHeight, bone, 0)}) &&
           Put(tree, kLevel6 + "cranium_2", {Jaw(110, 36, {190, 185, 170, 255})}, 25, 92) &&
           Put(tree, kLevel6 + "shadow_cranium", {Blot(180, 40, {0, 0, 0, 80})}, 170 + kSkullX - 10,
               kSkullY + kSkullHeight - 15) &&
           Put(tree, kLevel6 + "patches_07l_01", {Blot(220, 70, {60, 80, 70, 170})}, 171 + kSkullX - 40,
               kSkullY + kSkullHeight + 20);
}

// Level 18's sand skull: its heads over the north-east, three jaws, three heaps and the paths the
// heaps make (heads and paths drawn from the level's point -170, 0).
bool WriteSandSkullPictures(TreeWriter& tree)
{
    const Rgba sand{215, 190, 130, 255};
    for (int k = 0; k < 4; ++k)
        if (!Put(tree, kLevel18 + "_head_" + std::to_string(k),
                 {Skull(240, 110, {uint8_t(200 - 10 * k), uint8_t(180 - 10 * k), 130, 255}, 10 * k)},
                 170 + 600, 10))
            return false;
    for (int k = 0; k < 3; ++k)
        if (!Put(tree, kLevel18 + "_jaw_" + std::to_string(k), {Jaw(60, 30, {190, 170, 120, 255})}))
            return false;
    // Each heap a little wider than the one before, the last covering the gap.
    for (int k = 0; k < 3; ++k)
    {
        Canvas heap(100, 50);
        heap.Ellipse(50, 36, 16 + 16 * k, 6 + 5 * k, sand);
        if (!Put(tree, kLevel18 + "_sands_" + std::to_string(k), {heap}))
            return false;
    }
    for (int k = 1; k <= 3; ++k)
        if (!Put(tree, kLevel18 + "pathes_" + std::to_string(k), {Blot(30, 12, {180, 160, 110, 200})},
                 170 + kSandBandX + 30 * (k - 1), kSandBandY + kSandBandHeight + 8))
            return false;
    const Rgba stone{165, 160, 150, 255};
    // The south statue's second stage stands half mended.
    for (const auto& [stage, look] : {std::pair{"w_1", 0}, std::pair{"s_1", 0}, std::pair{"s_2", 1}})
        if (!Put(tree, kLevel18 + stage, {Statue(stone, look)}))
            return false;
    for (const char* whole : {"W", "S", "N", "E"})
        if (!Put(tree, kLevel18 + whole, {Statue(stone, 2)}))
            return false;
    // The west statue's fragment and the south one's two.
    for (const char* fragment : {"_w_1", "_s_1", "_s_2"})
        if (!Put(tree, kLevel18 + fragment, {Blot(24, 20, stone)}))
            return false;
    std::vector<Canvas> opening;
    for (int f = 0; f < 4; ++f)
        opening.push_back(GateFrame(f));
    Canvas leaf(24, 70);
    leaf.Rect(2, 10, 20, 58, {130, 95, 60, 255});
    return Put(tree, kGateFolder + "gate_animation", opening) &&
           Put(tree, kGateFolder + "gate_left", {leaf}, -24, 0) &&
           Put(tree, kGateFolder + "gate_right", {leaf}, 90, 0);
}

std::vector<uint8_t> Effect(uint32_t rgba, float rate)
{
    return pyrotest::Fading(rgba, {rate, 0.9f, 12.0f, 1.6f, 4.0f, 12.0f});
}

bool WriteEffects(TreeWriter& tree)
{
    std::vector<std::pair<std::string, uint32_t>> files = {{"waterfall_6_7lvlonly", 0x90C8F0D0u},
                                                           {"waterfall_6_7lvlonly_end", 0xB0D8F0A0u},
                                                           {"altar_activ_7lvl_Deadwave", 0xA0F0E0D0u},
                                                           {"altar_activ_7lvl", 0xC0F0FFB0u}};
    for (int i = 0; i < 3; ++i)
        files.push_back({"water_6_7_lvl_only" + std::to_string(i), 0x80B8F0C0u});
    for (int i = 0; i < 4; ++i)
    {
        files.push_back({"sand_1_18_lvl_only_" + std::to_string(i), 0xE0C890D0u});
        files.push_back({"sand_2_18_lvl_only_" + std::to_string(i), 0xD0B070D0u});
    }
    for (const auto& [file, rgba] : files)
        if (!tree.Put("data/particles/" + file + ".pyro", Effect(rgba, 30.0f)))
            return false;
    return true;
}

bool WriteLevels(TreeWriter& tree)
{
    if (!EveryPrototypeFound())
        return false;
    return Put(tree, "data\\images\\objects\\totems\\altar", {AltarPicture()}) &&
           WriteWaterfallPictures(tree) && WriteSandSkullPictures(tree) && WriteEffects(tree) &&
           WriteLevelByTheRiver(tree, kWaterfallLevel, WaterfallLevelObjects(), std::string()) &&
           WriteLevelByTheRiver(tree, kSandSkullLevel, SandSkullLevelObjects(), std::string());
}
} // namespace

std::string SkullOtherSettings()
{
    // Level 6: the waterfalls turn a second after the cast, the jaw shakes half a second and slides
    // for two, the wet ground fades in over two.
    std::string text = "<Field Name=\"CraniumSettings\">" + Simple("dealy_change_type_waterfall", "1") +
                       Simple("delay_visible_patches", "1.5") + Simple("time_visible_patches", "2") +
                       Simple("delay_moovive_jaw", "0.5") + Simple("time_moovie_jaw", "2") +
                       Simple("Shake", PointValue(2, 1)) + Simple("PositionOffset", PointValue(0, kJawDrop)) +
                       "</Field>";
    // Level 18: the jaws one after another, each pour's two streams once its jaw rests, then the
    // heaps.
    text += "<Field Name=\"CraniumSandSettings\">";
    const char* const pourDelays[3] = {"1.2", "1.4", "1.6"};
    const char* const jawDelays[3] = {"0.1", "0.2", "0.3"};
    for (int j = 1; j <= 3; ++j)
    {
        const std::string n = std::to_string(j);
        text += Simple("dealy_change_type_waterfall_" + n, pourDelays[j - 1]) +
                Simple("live_change_type_waterfall1_" + n, "1.5") +
                Simple("live_change_type_waterfall2_" + n, "1.5") +
                Simple("delay_moovive_jaw_" + n, jawDelays[j - 1]) + Simple("time_moovie_jaw_" + n, "1") +
                Simple("Shake_" + n, PointValue(2, 1)) +
                Simple("Position_Start_Offset_" + n, PointValue(kJawStart[j - 1][0], kJawStart[j - 1][1])) +
                Simple("Position_End_Offset_" + n, PointValue(kJawEnd[j - 1][0], kJawEnd[j - 1][1]));
    }
    text += Simple("dealy_change_type_waterfall_4", "1.8") + Simple("live_change_type_waterfall1_4", "1") +
            Simple("live_change_type_waterfall2_4", "1") + Simple("del_sands", "2") +
            Simple("live_sands", "1.5") + Simple("pos_sands", PointValue(kSandsX, kSandsY)) + "</Field>";
    return text;
}

SampleLevelGroup SkullLevelSamples()
{
    SampleLevelGroup group;
    group.kinds = Kinds();
    group.placements = Placements();
    // wood, stone, food, people costs, level, time, food and wood profit, time_update. The altar
    // takes one druid, the gate one worker, each statue stage five stone.
    group.balanceRows = {
        {"head falls", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
        {"Altar", "0", "0", "0", "1", "0", "3", "0", "0", "0"},
        {"tutorial end gate", "0", "0", "0", "1", "0", "3", "0", "0", "0"},
        {"Statue_18lvl_1_1", "0", "5", "0", "1", "0", "3", "0", "0", "0"},
        {"Statue_18lvl_1_2", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
        {"Statue_18lvl_2_1", "0", "5", "0", "1", "0", "3", "0", "0", "0"},
        {"Statue_18lvl_2_2", "0", "5", "0", "1", "0", "3", "0", "0", "0"},
        {"Statue_18lvl_2_3", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
    };
    group.sounds = {"up_skill",        "waterfall_jaw_closed", "totem_activated",
                    "pour_sand_cycle", "pour_sand_begin",      "big_gate_open"};
    group.strings = {
        // A broken statue shows nothing until the fragments are found, so its hint is read after.
        {"Statue_18lvl_1_1 info", "The west statue lies broken. With its fragment found, workers mend it.",
         "Die Weststatue liegt in Stuecken. Ihr Teil ist gefunden, Arbeiter reparieren sie."},
        {"Statue_18lvl_1_2 info", "The west statue stands again.", "Die Weststatue steht wieder."},
        {"Statue_18lvl_2_1 info", "The south statue lies broken. With its fragments found, workers mend it.",
         "Die Suedstatue liegt in Stuecken. Ihre Teile sind gefunden, Arbeiter reparieren sie."},
        {"Statue_18lvl_2_2 info", "Half the south statue is back.", "Die halbe Suedstatue ist zurueck."},
        {"Statue_18lvl_2_3 info", "The south statue stands again.", "Die Suedstatue steht wieder."},
    };
    group.write = WriteLevels;
    return group;
}
} // namespace sampledata

#include "tools/sampledata/SampleLevel.h"

#include "game/app/PrototypeCatalogue.h"
#include "testkit/LevelFileWriter.h"
#include "testkit/LevelFixture.h"
#include "testkit/MapFileWriter.h"
#include "testkit/ParticleFileWriter.h"
#include "testkit/ParticleSample.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/HudPictures.h"
#include "tools/sampledata/LevelObjects.h"
#include "tools/sampledata/SampleCanyonLevel.h"
#include "tools/sampledata/SampleLandmarkLevels.h"
#include "tools/sampledata/SampleSkullLevels.h"
#include "tools/sampledata/SampleStructureLevels.h"
#include "tools/sampledata/SamplePuzzleLevels.h"
#include "tools/sampledata/Villagers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sampledata
{
namespace
{
using testkit::EditorElement;
using testkit::EditorsNode;

// The walk map: 102 x 76 cells over 1024 x 768 pixels; the river runs down the right side.
constexpr int kColumns = 102;
constexpr int kRows = 76;
constexpr int kRiverLeft = 880;
constexpr int kRiverRight = 960;

// Where the river's banks stand at a height: a gentle wave.
int RiverLeftAt(int y)
{
    return kRiverLeft + int(18.0 * std::sin(y / 90.0));
}
int RiverRightAt(int y)
{
    return kRiverRight + int(14.0 * std::sin(y / 70.0 + 1.0));
}

const std::string kBuildings = "data\\images\\objects\\buildings\\";
const std::string kMainLook = kBuildings + "mainbuilding\\base";
const std::string kHutLook = kBuildings + "druidhut\\hut";
const std::string kFarmLook = kBuildings + "foodfactory1\\farm";

EditorsNode WorkPoint(const char* element, int x, int y, int orientation)
{
    return EditorsNode(element).Attr("x", std::to_string(x), I).Attr("y", std::to_string(y), I).Attr(
        "orientation", std::to_string(orientation), I);
}

// A kind with its door (worker and enter point) and its touch box.
EditorsNode Kind(const std::string& name, int type, int doorX, int doorY, int touchW, int touchH, int touchX = 0,
                 int touchY = 0)
{
    return EditorElement(name, type)
        .Attr("touchx", std::to_string(touchX), F)
        .Attr("touchy", std::to_string(touchY), F)
        .Attr("touchwidth", std::to_string(touchW), F)
        .Attr("touchheight", std::to_string(touchH), F)
        .Child(WorkPoint("workerpoint", doorX, doorY, 4))
        .Child(WorkPoint("enterpoint", doorX, doorY, 4));
}

EditorsNode Placed(const std::string& kind, int x, int y)
{
    return EditorElement(kind, 3).Attr("x", std::to_string(x), I).Attr("y", std::to_string(y), I);
}

std::vector<EditorsNode> LevelObjects()
{
    std::vector<EditorsNode> placed = {
        Placed("Objects\\MainBuilding", 430, 250),
        // The druid hut and the farm stand on their places; one place is free to build on.
        Placed("Objects\\BuildingPlace", 150, 420).Attr("building", "13", I),
        Placed("Objects\\BuildingPlace", 640, 470).Attr("building", "7", I),
        Placed("Objects\\BuildingPlace", 340, 460).Attr("building", "0", I),
    };
    for (const auto& [x, y] : {std::pair{110, 210}, std::pair{190, 150}, std::pair{80, 330}, std::pair{300, 120}})
        placed.push_back(Placed("Objects\\Trees\\BlueFir", x, y));
    for (const auto& [x, y] : {std::pair{720, 250}, std::pair{780, 330}, std::pair{650, 170}})
        placed.push_back(Placed("Objects\\bush", x, y));
    return placed;
}

std::string MapFile(const std::vector<std::pair<int, int>>& crossing)
{
    std::vector<uint8_t> cells(size_t(kColumns) * kRows, 1);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
        {
            const int x = column * 1024 / kColumns, y = row * 768 / kRows;
            if (x >= RiverLeftAt(y) && x <= RiverRightAt(y))
                cells[size_t(row) * kColumns + size_t(column)] = 0;
        }
    for (const auto& [x, y] : crossing)
        if (x >= 0 && x < 1024 && y >= 0 && y < 768)
            cells[size_t(y * kRows / 768) * kColumns + size_t(x * kColumns / 1024)] = 1;
    return maptest::MakeMapFile(2, kColumns, kRows, cells);
}

// The ground: grass with lighter and darker patches and a path, cut away where the river runs.
Canvas Ground()
{
    Canvas c(1024, 768);
    c.Rect(0, 0, 1024, 768, {96, 150, 70, 255});
    for (int i = 0; i < 40; ++i)
    {
        const int x = (i * 173) % 1024, y = (i * 97) % 768;
        c.Ellipse(x, y, 40 + (i * 13) % 50, 20 + (i * 7) % 30,
                  i % 2 == 0 ? Rgba{120, 170, 80, 90} : Rgba{70, 120, 55, 90});
    }
    // The path from the main building to the places.
    for (int t = 0; t <= 100; ++t)
    {
        c.Ellipse(505 - t * 3, 390 + t, 18, 10, {170, 140, 95, 200});
        c.Ellipse(505 + t * 2, 390 + t, 18, 10, {170, 140, 95, 200});
    }
    for (int y = 0; y < 768; ++y)
    {
        const int left = RiverLeftAt(y), right = RiverRightAt(y);
        for (int x = std::max(0, left - 6); x <= std::min(1023, right + 6); ++x)
        {
            uint8_t* p = &c.pixels[(size_t(y) * 1024 + size_t(x)) * 4];
            if (x >= left && x <= right)
                p[3] = 0;
            else
            {
                // Sandy banks.
                p[0] = 190;
                p[1] = 170;
                p[2] = 120;
            }
        }
    }
    return c;
}

// The side tiles that fill the bands beside the playfield on a screen wider than it: the ground's
// grass and patches, tile j of 20 (odd ones left of the playfield, even ones right, top to bottom).
Canvas SideTile(int j)
{
    Canvas c(143, 77);
    c.Rect(0, 0, 143, 77, {96, 150, 70, 255});
    for (int i = 0; i < 3; ++i)
    {
        const int k = j * 3 + i;
        c.Ellipse((k * 61) % 143, (k * 37) % 77, 30 + (k * 13) % 30, 14 + (k * 7) % 16,
                  k % 2 == 0 ? Rgba{120, 170, 80, 90} : Rgba{70, 120, 55, 90});
    }
    return c;
}

Canvas Water()
{
    Canvas c(1024, 768);
    c.Rect(0, 0, 1024, 768, {50, 110, 170, 255});
    for (int i = 0; i < 30; ++i)
        c.Ellipse(870 + (i * 37) % 110, (i * 61) % 768, 20, 4, {120, 170, 220, 120});
    return c;
}

// The caustics atlas: 4 x 4 frames of soft light rings, each a little further on.
Canvas Caustics()
{
    Canvas c(512, 512);
    for (int frame = 0; frame < 16; ++frame)
    {
        const int left = frame % 4 * 128, top = frame / 4 * 128;
        for (int i = 0; i < 6; ++i)
        {
            const int x = left + 10 + (i * 41 + frame * 7) % 108, y = top + 10 + (i * 29 + frame * 5) % 108;
            c.Ellipse(x, y, 10, 6, {255, 255, 255, 90});
        }
    }
    return c;
}

// A building: walls, a roof and a door at the bottom middle.
Canvas House(int w, int h, Rgba walls, Rgba roof)
{
    Canvas c(w, h);
    const int wallTop = h * 2 / 5;
    c.Ellipse(w / 2, h - 6, w / 2 - 2, 6, {0, 0, 0, 60});
    c.Rect(w / 8, wallTop, w * 3 / 4, h - wallTop - 6, walls);
    c.Roof(w / 2, 2, 2, w - 3, wallTop + 4, roof);
    c.Rect(w / 2 - 8, h - 30, 16, 24, {80, 50, 30, 255});
    c.Rect(w / 8 + 8, wallTop + 14, 12, 10, {240, 220, 140, 255});
    c.Rect(w * 7 / 8 - 20, wallTop + 14, 12, 10, {240, 220, 140, 255});
    return c;
}

Canvas Farm(int frame)
{
    Canvas c = House(120, 100, {200, 170, 110, 255}, {170, 60, 40, 255});
    // The field in front, its rows swaying a little.
    for (int row = 0; row < 4; ++row)
        c.Rect(6 + (row + frame) % 2, 62 + row * 8, 30, 4, {220, 190, 60, 255});
    return c;
}

// The free place's ring, its top 12 px into the picture.
constexpr int kPlaceWidth = 110;

Canvas Place()
{
    Canvas c(kPlaceWidth, 70);
    c.Ellipse(kPlaceWidth / 2, 40, 54, 28, {150, 120, 80, 230});
    c.Ellipse(kPlaceWidth / 2, 40, 44, 20, {175, 145, 100, 230});
    return c;
}

// A plain shape for the small pictures the objects load beside their looks: icons, marks, bars.
Canvas Small(int w, int h, Rgba colour)
{
    Canvas c(w, h);
    c.Ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, colour);
    return c;
}

// A selection ring: a band of the colour round an open middle, so that what it lies over, or is
// drawn over, still shows through it.
Canvas Ring(int w, int h, Rgba colour)
{
    Canvas c(w, h);
    const double rx = w / 2.0, ry = h / 2.0, band = 4.0;
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
        {
            const double dx = (px + 0.5 - rx) / rx, dy = (py + 0.5 - ry) / ry;
            const double ix = (px + 0.5 - rx) / (rx - band), iy = (py + 0.5 - ry) / (ry - band);
            if (dx * dx + dy * dy <= 1.0 && ix * ix + iy * iy > 1.0)
            {
                uint8_t* p = &c.pixels[(size_t(py) * size_t(w) + size_t(px)) * 4];
                p[0] = colour.r;
                p[1] = colour.g;
                p[2] = colour.b;
                p[3] = colour.a;
            }
        }
    return c;
}

bool PutCanvas(TreeWriter& tree, const std::string& name, const Canvas& picture, int x = 0, int y = 0)
{
    return PutFramesAnimation(tree, name, {picture}, x, y);
}

bool WriteGround(TreeWriter& tree, int n, const GroundMarks& marks)
{
    const std::string levels = std::string("data\\images\\levels\\level_") + (n < 10 ? "0" : "") + std::to_string(n) + "\\";
    Canvas ground = Ground();
    if (marks)
        marks(ground);
    if (!PutCanvas(tree, levels + "ground", ground) || !PutCanvas(tree, levels + "water", Water()))
        return false;
    for (int j = 1; j <= 20; ++j)
        if (!PutCanvas(tree, levels + "ground_" + (j < 10 ? "0" : "") + std::to_string(j), SideTile(j)))
            return false;
    return true;
}

bool WriteVillagePictures(TreeWriter& tree)
{
    if (!PutCanvas(tree, kMainLook, House(150, 130, {210, 190, 150, 255}, {120, 70, 40, 255})) ||
        !PutCanvas(tree, kHutLook, House(100, 90, {150, 170, 120, 255}, {90, 110, 60, 255})))
        return false;
    std::vector<Canvas> farm;
    for (int f = 0; f < 8; ++f)
        farm.push_back(Farm(f));
    if (!PutCanvas(tree, kFarmLook, farm[0]))
        return false;
    for (const char* clip : {"farm_idle", "farm_work", "farm_work_pause"})
        if (!PutFramesAnimation(tree, kBuildings + "foodfactory1\\" + clip, farm, 0, 0))
            return false;
    if (!PutCanvas(tree, kBuildings + "buildingplace\\ground", Place()))
        return false;
    return true;
}

// Every other picture a level, its map objects and its buildings load, unless a group wrote it.
bool WriteRemainingPictures(TreeWriter& tree)
{
    std::vector<std::string> others(std::begin(testkit::kLevelAnimations), std::end(testkit::kLevelAnimations));
    others.insert(others.end(), std::begin(testkit::kMapObjectAnimations), std::end(testkit::kMapObjectAnimations));
    others.insert(others.end(), std::begin(testkit::kBuildingAnimations), std::end(testkit::kBuildingAnimations));
    for (const char* snow : {"snow", "snow_broken", "farm_fire"})
        others.push_back(kBuildings + "foodfactory1\\" + snow);
    for (const std::string& name : others)
    {
        if (tree.ListsAnimation(name))
            continue;
        const bool snow = name.find("snow") != std::string::npos;
        const bool bar = name.find("progress_bar") != std::string::npos;
        const bool ring = name.find("\\select\\") != std::string::npos;
        // A ring's picture has its top left at its point, as the tip's light over its object
        // expects: the light is placed by the ring picture's offset.
        const Canvas picture = bar    ? Small(8, 8, {120, 200, 90, 255})
                               : ring ? Ring(name.find("big_") != std::string::npos ? kBigRingWidth : kRingWidth,
                                             kRingHeight, {255, 255, 255, 200})
                               : snow ? Small(60, 20, {245, 245, 250, 230})
                                      : Small(24, 24, {230, 210, 140, 255});
        if (!PutCanvas(tree, name, picture))
            return false;
    }
    return true;
}

// One emitter of small puffs of the colour that drift up, swell and fade.
std::vector<uint8_t> Puffs(uint32_t rgba)
{
    return pyrotest::Fading(rgba, {});
}

bool WriteEffects(TreeWriter& tree)
{
    for (const char* name : {"bonus_work_buildings", "upgrade_completed", "river_1", "build_dust_small", "waterspring"})
        if (!tree.Put(std::string("data/particles/") + name + ".pyro", Puffs(0xE0E0D0C0u)))
            return false;
    return true;
}
} // namespace

SampleLevelGroup VillageSamples()
{
    SampleLevelGroup group;
    group.kinds = {Kind("Objects\\MainBuilding", 11, 75, 135, 150, 130),
                   Kind("Objects\\BuildingPlace", 14, 55, 70, 110, 70),
                   Kind("Objects\\Buildings\\DruidHut", 38, 50, 95, 100, 90),
                   Kind("Objects\\Buildings\\FoodFactory1", 15, 60, 105, 120, 100),
                   // Trees and bushes are touched on their whole picture; the worker works beside them.
                   Kind("Objects\\Trees\\BlueFir", 9, kTreeWorkX, kTreeWorkY, 0, 0),
                   // A bush's ring, and so the tip's light over it, is wider and taller than the
                   // bush, so that the soft rim of the light stays off its leaves.
                   Kind("Objects\\bush", 10, kBushWorkX, kBushWorkY, 0, 0).Attr("selectionsize", "1.5", F)};
    group.placements = {Placed("Objects\\Building\\DruidHut", 5, -40),
                        Placed("Objects\\Building\\FoodFactory1_", -5, -50)};
    group.levelObjects = LevelObjects();
    // The looks of these buildings go with the other buildings' in the metadata's one "Buildings" field.
    // wood, stone, food, people costs, level, time, food and wood profit, period; collect time and people.
    group.balanceRows = {{"main building", "0", "0", "0", "1", "1", "0", "5", "0", "20", "", ""},
                         {"foodfactory1", "20", "5", "0", "1", "1", "8", "10", "0", "0", "6", "1"}};
    group.sounds = {"building_ppl_out", "building_ppl_in", "people_run", "people_run_snow", "house_finish",
                    "worker_no_path", "wrongclick", "waypoint_click", "building_upgrade_completed", "work_finish",
                    "worker_demolition_finish", "worker_build", "worker_chop", "worker_grab", "worker_grab_berry",
                    "worker_demolish", "worker_mine", "worker_onmyway", "worker_will_build", "worker_will_fix",
                    "druid_onmyway", "druid_first_cast", "druid_cast", "tree_fall", "tree_grow", "game_start",
                    "building_resource_generation_completed"};
    group.write = [](TreeWriter& tree) { return WriteVillagePictures(tree) && WriteEffects(tree) && WriteVillagers(tree); };
    return group;
}

std::vector<SampleLevelGroup> SampleLevelGroups()
{
    return {VillageSamples(),   BuildingSamples(), NatureSamples(),    QuestSamples(),     CreatureSamples(),
            QuestItemSamples(), AmbienceSamples(), PlaySamples(),      SnowLevelSamples(), LandmarkSamples(),
            ObstacleSamples(),  RockLevelSamples(), TrollLevelSamples(), SiegeLevelSamples(), ElderAndTraderSamples(),
            SkullLevelSamples(), QuestObjectSamples(), CanyonLevelSamples(), AvalancheLevelSamples(),
            MineLevelSamples(), PuzzleLevelSamples()};
}

bool WriteSampleLevel(TreeWriter& tree)
{
    const int n = kSampleLevel;
    std::vector<EditorsNode> objects;
    std::string metadata;
    for (SampleLevelGroup& group : SampleLevelGroups())
    {
        objects.insert(objects.end(), group.levelObjects.begin(), group.levelObjects.end());
        metadata += group.levelMetadata;
        if (group.write && !group.write(tree))
            return false;
    }
    return WriteLevelByTheRiver(tree, n, objects, metadata) && tree.Put("data/images/caustics.png", Caustics().Png()) &&
           WriteRemainingPictures(tree);
}

bool WriteLevelByTheRiver(TreeWriter& tree, int n, const std::vector<EditorsNode>& objects, const std::string& metadata,
                          const std::vector<std::pair<int, int>>& crossing, const GroundMarks& marks)
{
    return WriteLevelWithWalkMap(tree, n, objects, metadata, MapFile(crossing), marks);
}

bool WriteLevelWithWalkMap(TreeWriter& tree, int n, const std::vector<EditorsNode>& objects,
                           const std::string& metadata, const std::string& map, const GroundMarks& marks)
{
    return tree.Put(testkit::LevelEditorsPath(n), testkit::LevelEditorsFile(n, {}, objects)) &&
           tree.Put(testkit::LevelMetadataPath(n), testkit::LevelMetadataFile(metadata)) &&
           tree.Put(testkit::LevelMapPath(n), map) && WriteGround(tree, n, marks);
}

namespace
{
std::string NameOf(const EditorsNode& node)
{
    for (const testkit::EditorsAttr& attr : node.attrs)
        if (attr.name == "name")
            return attr.value;
    return std::string();
}

// Each name once: the registry refuses a second record of a name, and several levels' groups
// share kinds (the fire place, the bridges) and effect settings. A name described again with other
// values is refused: only the first would reach the game, the other's level unseen.
bool AddOnce(EditorsNode& parent, const EditorsNode& node, std::map<std::string, std::string>& seen,
             std::string& error)
{
    const std::string name = NameOf(node);
    if (name.empty())
    {
        parent.Child(node);
        return true;
    }
    const std::string text = testkit::EditorsText(node);
    const auto [first, added] = seen.emplace(name, text);
    if (added)
        parent.Child(node);
    else if (first->second != text)
    {
        error += (error.empty() ? "" : "; ") + std::string("the record \"") + name +
                 "\" is described twice with other values";
        return false;
    }
    return true;
}
} // namespace

std::string Prototype(const char* name)
{
    for (int32_t i = 0; i < Game::kPrototypeRowCount; ++i)
        if (std::strcmp(Game::kPrototypeRows[i].name, name) == 0)
            return name;
    return {};
}

EditorsNode At(const std::string& kind, int x, int y)
{
    return EditorElement(kind, 3)
        .Attr("x", std::to_string(x), testkit::EditorsAttr::Int)
        .Attr("y", std::to_string(y), testkit::EditorsAttr::Int);
}

EditorsNode WorkedKind(const std::string& name, int type, int workX, int workY)
{
    const auto point = [&](const char* element)
    {
        return EditorsNode(element)
            .Attr("x", std::to_string(workX), I)
            .Attr("y", std::to_string(workY), I)
            .Attr("orientation", "4", I);
    };
    return EditorElement(name, type)
        .Attr("touchx", "0", F)
        .Attr("touchy", "0", F)
        .Attr("touchwidth", "0", F)
        .Attr("touchheight", "0", F)
        .Child(point("workerpoint"))
        .Child(point("enterpoint"));
}

bool AddSampleLevelKinds(EditorsNode& editors, std::string& error, const std::vector<SampleLevelGroup>& groups)
{
    std::map<std::string, std::string> seen;
    bool one = true;
    for (const SampleLevelGroup& group : groups)
        for (const EditorsNode& kind : group.kinds)
            one = AddOnce(editors, kind, seen, error) && one;
    return one;
}

bool AddSampleLevelPlacements(EditorsNode& objects, std::string& error, const std::vector<SampleLevelGroup>& groups)
{
    std::map<std::string, std::string> seen;
    bool one = true;
    for (const SampleLevelGroup& group : groups)
        for (const EditorsNode& placement : group.placements)
            one = AddOnce(objects, placement, seen, error) && one;
    return one;
}

std::string SampleLevelObjectsMetadata()
{
    std::string fields;
    for (const SampleLevelGroup& group : SampleLevelGroups())
        fields += group.objectsMetadata;
    return fields;
}

std::string BuildPlaceOtherSettings()
{
    // The arrow's frame goes where the place adds this to its point: over the ring's middle, its
    // tip 2 px above the picture, which its bob of 10 px brings down short of the ring's top.
    const int x = kPlaceWidth / 2 - kHintArrowWidth / 2, y = -2 - kHintArrowHeight;
    return "<Field Name=\"BuildPlace\"><SimpleField Name=\"ArrowOffset\" Value=\"" + std::to_string(x) + "; " +
           std::to_string(y) + "\"/></Field>";
}

std::vector<std::string> SampleLevelBalanceColumns()
{
    return {"time collect cost", "peoples collect cost", "stone_profit",        "silver_profit",
            "water_profit",      "slots_number",         "demolition_time_cost", "demolition_wood_profit",
            "demolition_stone_profit", "water_cost"};
}

std::vector<std::vector<std::string>> SampleLevelBalanceRows()
{
    // One row a key: groups of several levels share rows (the bridge's, the fire's), and the
    // first group's row is the one its level's costs were chosen for.
    std::vector<std::vector<std::string>> rows;
    std::set<std::string> seen;
    for (const SampleLevelGroup& group : SampleLevelGroups())
        for (const std::vector<std::string>& row : group.balanceRows)
            if (row.empty() || seen.insert(row.front()).second)
                rows.push_back(row);
    return rows;
}

std::vector<std::string> SampleLevelSounds()
{
    std::vector<std::string> sounds;
    for (const SampleLevelGroup& group : SampleLevelGroups())
        for (const std::string& sound : group.sounds)
            if (std::find(sounds.begin(), sounds.end(), sound) == sounds.end())
                sounds.push_back(sound);
    return sounds;
}

std::vector<std::vector<std::string>> SampleLevelStrings()
{
    std::vector<std::vector<std::string>> rows;
    for (const SampleLevelGroup& group : SampleLevelGroups())
        rows.insert(rows.end(), group.strings.begin(), group.strings.end());
    return rows;
}
} // namespace sampledata

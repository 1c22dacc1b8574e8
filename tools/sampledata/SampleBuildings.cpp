// The level's buildings beyond the village it starts with: houses of several kinds, the factories
// and wells in the lower band of the level, the six house kinds' records, and what every building
// shares (its ice, snow, build dust, fire and melt-water effects, the job sounds). The "Buildings"
// metadata field is written here whole, the village's main building, farm and hut among it: a
// second field of that name would start the record over.
#include "tools/sampledata/SampleLevel.h"

#include "testkit/ParticleFileWriter.h"
#include "testkit/ParticleSample.h"
#include "tools/sampledata/Canvas.h"

#include <string>
#include <vector>

namespace sampledata
{
namespace
{
using testkit::EditorElement;
using testkit::EditorsNode;

const std::string kBuildings = "data\\images\\objects\\buildings\\";

// Every building here is 100 pixels wide and stands on its place 4 pixels in, its foot 60 pixels
// below the place's top; its door is just below its foot, left of its middle, so that a worker at
// it leaves the middle of the building in sight.
constexpr int kWidth = 100;
constexpr int kFoot = 60;

// A kind of building: its prototype and type, the record of its offset on a place, the "building"
// value of the place that holds it, its picture's height and colours, and the folder of its look.
struct Kind
{
    const char* prototype;
    int type;
    const char* placement;
    int height;
    Rgba walls;
    Rgba roof;
    std::string look; // the look's pictures: look + "" (built), "_broken", "_site"
};

// The placement record names of the houses hold the byte 0xB8 inside "Objects", as stored files do.
// The objects file is written in its UTF-8 text form, so the byte goes as U+00B8, which the reader
// narrows back to 0xB8 (a bare 0xB8 would end the file's reading there).
std::string HousePlacement(int n)
{
    return std::string("Objec\xC2\xB8ts\\Building\\House") + std::to_string(n) + "_";
}

std::string HouseLook(int n)
{
    return kBuildings + "house" + std::to_string(n) + "\\house";
}

std::vector<Kind> FactoryKinds()
{
    return {
        {"Objects\\Buildings\\FoodFactory2", 15, "Objects\\Building\\FoodFactory2_", 90, {215, 200, 160, 255},
         {110, 80, 50, 255}, kBuildings + "foodfactory2\\mill"},
        {"Objects\\Buildings\\FoodFactory3", 15, "Objects\\Buildings\\FoodFactory3_", 60, {150, 110, 70, 255},
         {120, 150, 70, 255}, "data\\images\\garden\\garden"},
        {"Objects\\Buildings\\WoodFactory1", 15, "Objects\\Building\\WoodFactory1_", 85, {160, 120, 80, 255},
         {100, 70, 40, 255}, kBuildings + "woodfactory1\\sawmill"},
        {"Objects\\Buildings\\WoodFactory2", 15, "Objects\\Building\\WoodFactory_2", 85, {140, 100, 60, 255},
         {90, 60, 35, 255}, kBuildings + "woodfactory2\\sawmill"},
        // The crossed records of the stone pits: the pit takes the second kind, the improved pit the first.
        {"Objects\\Buildings\\StoneFactory2", 15, "Objects\\Building\\StoneFactory2_", 70, {150, 150, 150, 255},
         {110, 110, 115, 255}, kBuildings + "stonefactory1\\pit"},
        {"Objects\\Buildings\\StoneFactory1", 15, "Objects\\Building\\StoneFactory1_", 85, {135, 135, 140, 255},
         {95, 95, 100, 255}, kBuildings + "stonefactory2\\pit"},
        {"Objects\\Buildings\\WaterFactory", 145, "Objects\\Building\\WaterFactory", 60, {140, 140, 150, 255},
         {90, 80, 70, 255}, "data\\images\\waterfactory\\well"},
        {"Objects\\Buildings\\WaterFactory2", 146, "Objects\\Building\\WaterFactory2", 80, {130, 130, 145, 255},
         {80, 70, 60, 255}, "data\\images\\waterfactory\\well2"},
    };
}

const Rgba kHouseWalls[6] = {{200, 170, 120, 255}, {210, 180, 130, 255}, {190, 160, 150, 255},
                             {180, 150, 110, 255}, {170, 170, 170, 255}, {200, 190, 170, 255}};
const Rgba kHouseRoofs[6] = {{160, 90, 50, 255}, {140, 70, 40, 255}, {120, 60, 60, 255},
                             {100, 80, 50, 255}, {90, 90, 110, 255},  {130, 50, 40, 255}};

std::vector<Kind> AllKinds()
{
    std::vector<Kind> kinds;
    for (int n = 1; n <= 6; ++n)
        kinds.push_back({nullptr, 13, nullptr, 70 + 5 * n, kHouseWalls[n - 1], kHouseRoofs[n - 1], HouseLook(n)});
    for (const Kind& kind : FactoryKinds())
        kinds.push_back(kind);
    return kinds;
}

EditorsNode Placed(const std::string& kind, int x, int y)
{
    return EditorElement(kind, 3).Attr("x", std::to_string(x), I).Attr("y", std::to_string(y), I);
}

// The prototype with its door below the left part of its foot and its touch box over its picture.
EditorsNode Prototype(const std::string& name, int type, int height)
{
    EditorsNode node = EditorElement(name, type)
                           .Attr("touchx", "0", F)
                           .Attr("touchy", "0", F)
                           .Attr("touchwidth", std::to_string(kWidth), F)
                           .Attr("touchheight", std::to_string(height), F);
    for (const char* point : {"workerpoint", "enterpoint"})
    {
        EditorsNode door(point);
        door.Attr("x", std::to_string(kWidth / 5), I).Attr("y", std::to_string(height + 4), I).Attr("orientation", "4", I);
        node.Child(door);
    }
    return node;
}

// The places of the lower band and what stands on them: three houses, the sawmills, pits and wells
// on the left; the improved farm and the garden on the right. Every door stands above the bottom
// panel (its top at y 728), so that each building shows whole and takes presses.
std::vector<EditorsNode> LevelObjects()
{
    const struct
    {
        int x, y, building;
    } places[] = {
        {0, 520, 1},     {108, 520, 2},    {216, 520, 4},                     // houses
        {0, 615, 8},     {108, 615, 11},   {216, 615, 9},  {324, 615, 12},    // sawmills and pits
        {432, 615, 1000}, {540, 615, 1002},                                   // wells
        {650, 600, 10},  {765, 600, 1001},                                    // farm, garden
    };
    std::vector<EditorsNode> placed;
    for (const auto& p : places)
        placed.push_back(Placed("Objects\\BuildingPlace", p.x, p.y).Attr("building", std::to_string(p.building), I));
    return placed;
}

std::vector<EditorsNode> Placements()
{
    std::vector<EditorsNode> records;
    for (int n = 1; n <= 6; ++n)
        records.push_back(Placed(HousePlacement(n), 4, kFoot - (70 + 5 * n)));
    for (const Kind& kind : FactoryKinds())
        records.push_back(Placed(kind.placement, 4, kFoot - kind.height));
    // Where the buildings' effects stand, off the middle the building puts them at: its own, its
    // place's, or (the upgrade burst) its anchor above its top. The melt water is put nowhere by the
    // building, so its records stand where they are.
    const struct
    {
        std::string name;
        int x, y;
    } effects[] = {
        {"Objects\\BuildDust\\Particles", 0, 0},      {"Objects\\BuildDust\\Particles0", -25, 0},
        {"Objects\\BuildDust\\Particles1", 0, 5},     {"Objects\\BuildDust\\Particles2", 25, 0},
        {"Objects\\BuildDust\\SmallDust", 0, 10},     {"Objects\\Building\\BoostParticles", 0, -10},
        {"Objects\\UpgradeCompleted\\Particles", 0, 40}, {"Objects\\BuildDust\\IceWater1", 20, 60},
        {"Objects\\BuildDust\\IceWater2", 50, 64},    {"Objects\\BuildDust\\IceWater3", 80, 60},
        {"Objects\\WoodFactorySmoke\\Particles", 10, -5}, {"Objects\\WaterFActory\\waterspring", 0, -5},
        {"Objects\\icicle\\Particles", 0, -5},        {"Objects\\_stone_dust\\Particles", 0, 5},
    };
    for (const auto& e : effects)
        records.push_back(Placed(e.name, e.x, e.y));
    // Just off the house's middle, under the roof where it rises: the smoke goes up through the
    // roof, not from the sky beside it (the sawmill's smoke above stands the same).
    for (int n = 1; n <= 6; ++n)
        records.push_back(Placed("Objects\\HouseSmoke\\Particles\\House" + std::to_string(n), 10, -5));
    // The burnable buildings' flames and smoke, named by their info keys.
    for (const char* key : {"house1_info", "house2_info", "foodfactory1_info", "woodfactory1_info"})
    {
        records.push_back(Placed(std::string("Objects\\") + key + "\\burn", 0, -10));
        records.push_back(Placed(std::string("Objects\\") + key + "\\smoke", 0, -30));
    }
    return records;
}

std::string Simple(const std::string& name, const std::string& value)
{
    return "<SimpleField Name=\"" + name + "\" Value=\"" + value + "\"/>";
}

std::string Field(const std::string& name, const std::string& inner)
{
    return "<Field Name=\"" + name + "\">" + inner + "</Field>";
}

std::string Picture(const std::string& field, const std::string& path)
{
    return Field(field, Simple("Path", path));
}

// A look: built, broken and under construction.
std::string Look(const std::string& look)
{
    return Field("FactoriesField", Field("BuildingFields", Picture("Image", look) + Picture("Broken", look + "_broken") +
                                                               Picture("NullPhase", look + "_site")));
}

// A clip record: where the clip stands on its building.
std::string ClipAt(const std::string& name, int x, int y)
{
    return Field(name, Field("Animation", Simple("Offset", std::to_string(x) + ";" + std::to_string(y))));
}

std::string Clips(int x, int y)
{
    return ClipAt("WorkClip", x, y) + ClipAt("WorkPauseClip", x, y) + ClipAt("IdleClip", x, y);
}

// The garden's stalks: two rows along the shed's foot, every other one cut. They stand inside the
// shed's picture, which the ring under the garden is laid by.
std::string GardenList()
{
    std::string items;
    for (int i = 0; i < 8; ++i)
        items += "<Field>" + Simple("Position", std::to_string(10 + (i % 4) * 24) + ";" + std::to_string(12 + (i / 4) * 12)) +
                 Simple("Cut", i % 2 == 0 ? "1" : "0") + "</Field>";
    return "<List Name=\"Garden\">" + items + "</List>";
}

std::string BuildingsMetadata()
{
    const std::vector<Kind> factories = FactoryKinds();
    std::string houses;
    for (int n = 1; n <= 6; ++n)
        houses += Field("House" + std::to_string(n),
                        Simple("StarOffset", "30;-10") + Simple("UpOffset", "80;0") + Look(HouseLook(n)));
    const std::string villageLook = Field(
        "FactoriesField",
        Field("BuildingFields", Picture("Image", kBuildings + "foodfactory1\\farm")));
    const std::string factoriesField =
        Field("Farm", villageLook + Clips(0, 0)) +
        // The sails seen from 400 pixels away: turned a little, they keep about their size. They turn
        // on the mill's upper wall, inside its picture, so that the ring under the mill lies under all
        // of it.
        Field("ImprovedFarm", Look(factories[0].look) +
                                  Field("Cross", Simple("Position", "30;10") + Simple("Rotation", "20;-10") +
                                                     Simple("Perspective", "400"))) +
        Field("GardenFarm", Look(factories[1].look) + Clips(0, 0) + GardenList() + Simple("Offset", "0;0")) +
        Field("Sawmill", Look(factories[2].look) + ClipAt("WorkClip", 0, 0) + ClipAt("IdleClip", 0, 0)) +
        Field("ImprovedSawmill", Look(factories[3].look) + ClipAt("WorkClip", 0, 0) + ClipAt("IdleClip", 0, 0)) +
        Field("ImprovedStoneFactory", Look(factories[4].look) + Simple("StoneOffset", "60;40")) +
        // The elevator runs down the pit's right wall, inside its picture.
        Field("StoneFactory", Look(factories[5].look) + Simple("WorkOffset", "20;20")) +
        // The well's clip is the worker's own picture, which stands him at the middle of his square:
        // moved back by that, he draws water at (36, -16) from the well's corner.
        Field("WaterFactory", Look(factories[6].look) + Clips(-14, -34)) +
        Field("WaterFactory_skin", Look(factories[6].look) + Clips(-14, -34)) +
        Field("WaterFactory2", Look(factories[7].look) + Clips(0, 0) + Simple("Offset", "0;50"));
    return Field("Buildings",
                 Field("Base", Simple("UpOffset", "120;0") +
                                   Field("FactoriesField", Field("BuildingFields",
                                                                 Picture("Image", kBuildings + "mainbuilding\\base")))) +
                     Field("Houses", houses) + Field("Factories", factoriesField) +
                     Field("DruidHut", Field("BuildingFields", Picture("Image", kBuildings + "druidhut\\hut"))));
}

// Rows: key; wood, stone, food, people costs, level, time, food and wood profit, period; collect
// time and people; stone, silver and water profit, slots; demolition time, wood and stone profit.
std::vector<std::vector<std::string>> BalanceRows()
{
    std::vector<std::vector<std::string>> rows;
    for (int n = 1; n <= 6; ++n)
    {
        const std::string house = "house" + std::to_string(n);
        const std::string wood = std::to_string(10 + 10 * n), stone = std::to_string(5 * (n - 1));
        const std::string silver = std::to_string(2 + n), period = std::to_string(16 + 2 * n);
        // Torn down in 4 s, a house gives back half its wood and its stone.
        rows.push_back({house, wood, stone, "0", "1", "1", std::to_string(4 + n), "0", "0", period, "2", "1", "0",
                        silver, "0", "2", "4", std::to_string(5 + 5 * n), std::to_string(5 * (n - 1) / 2)});
        for (int up = 2; up <= 3; ++up)
            rows.push_back({house + "up" + std::to_string(up), std::to_string(10 * up + 5 * n), stone, "0", "1", "1",
                            std::to_string(3 + up), "0", "0", period, "2", "1", "0",
                            std::to_string((2 + n) * up), "0", std::to_string(up + 1)});
    }
    for (const char* fire : {"house1_fire", "house2_fire", "woodfactory1_fire", "foodfactory1_fire"})
        rows.push_back({fire, "0", "0", "0", "1", "1", "4", "0", "0", "0", "", "", "", "", "", ""});
    for (int up = 2; up <= 6; ++up)
        rows.push_back({"main building up" + std::to_string(up), std::to_string(20 * up), std::to_string(10 * up), "0",
                        "1", "1", std::to_string(4 + up)});
    const std::vector<std::vector<std::string>> factories = {
        {"foodfactory2", "30", "10", "0", "1", "2", "8", "15", "0", "0", "5", "1", "0", "0", "0"},
        {"foodfactory3", "25", "10", "0", "1", "4", "8", "8", "0", "0", "4", "1", "0", "0", "0"},
        {"woodfactory1", "10", "5", "0", "1", "1", "6", "0", "6", "0", "5", "1", "0", "0", "0"},
        {"woodfactory2", "30", "15", "0", "2", "6", "8", "0", "10", "0", "5", "1", "0", "0", "0"},
        {"stonefactory1", "20", "0", "5", "1", "2", "6", "0", "0", "0", "6", "1", "5", "0", "0"},
        {"stonefactory2", "35", "10", "10", "2", "8", "8", "0", "0", "0", "6", "1", "8", "0", "0"},
        {"water factory", "15", "5", "0", "1", "1", "6", "0", "0", "0", "6", "1", "0", "0", "5"},
    };
    rows.insert(rows.end(), factories.begin(), factories.end());
    return rows;
}

// A building picture: walls, a roof, a door and two windows; broken, a dark gap in the roof and a
// leaning wall; a site, the walls' frame on a heap of boards.
enum class State
{
    Built,
    Broken,
    Site,
    Burnt
};

Canvas BuildingPicture(int height, Rgba walls, Rgba roof, State state)
{
    Canvas c(kWidth, height);
    const int wallTop = height * 2 / 5;
    c.Ellipse(kWidth / 2, height - 5, kWidth / 2 - 2, 5, {0, 0, 0, 60});
    if (state == State::Site)
    {
        for (int post = 0; post < 4; ++post)
            c.Rect(12 + post * 24, wallTop, 5, height - wallTop - 6, {160, 120, 70, 255});
        c.Rect(10, wallTop, 80, 5, {160, 120, 70, 255});
        c.Rect(20, height - 16, 60, 10, {180, 140, 90, 255});
        return c;
    }
    const Rgba charred{60, 50, 45, 255};
    c.Rect(kWidth / 8, wallTop, kWidth * 3 / 4, height - wallTop - 6, state == State::Burnt ? charred : walls);
    c.Roof(kWidth / 2, 2, 2, kWidth - 3, wallTop + 4, state == State::Burnt ? Rgba{40, 35, 30, 255} : roof);
    c.Rect(kWidth / 2 - 7, height - 28, 14, 22, {80, 50, 30, 255});
    if (state == State::Broken)
    {
        c.Ellipse(kWidth / 3, wallTop - 6, 12, 8, {30, 25, 20, 255});
        c.Rect(kWidth * 5 / 8, wallTop + 4, 6, height - wallTop - 12, {70, 60, 50, 255});
        return c;
    }
    const Rgba window = state == State::Burnt ? Rgba{20, 20, 20, 255} : Rgba{240, 220, 140, 255};
    c.Rect(kWidth / 8 + 6, wallTop + 10, 10, 9, window);
    c.Rect(kWidth * 7 / 8 - 16, wallTop + 10, 10, 9, window);
    return c;
}

Canvas Blob(int w, int h, Rgba colour)
{
    Canvas c(w, h);
    c.Ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, colour);
    return c;
}

// A clip of frames in which a shape moves across or turns: each frame shifts the shape a little.
std::vector<Canvas> Frames(int count, int w, int h, Rgba colour, int stepX, int stepY)
{
    std::vector<Canvas> frames;
    for (int f = 0; f < count; ++f)
    {
        Canvas c(w, h);
        const int bw = w / 3, bh = h / 3;
        const int x = (w - bw) / 2 + ((f * stepX) % (w - bw) - (w - bw) / 2) / 2;
        const int y = (h - bh) / 2 + ((f * stepY) % (h - bh) - (h - bh) / 2) / 2;
        c.Rect(x, y, bw, bh, colour);
        frames.push_back(c);
    }
    return frames;
}

bool Put(TreeWriter& tree, const std::string& name, const Canvas& picture, int x = 0, int y = 0)
{
    return PutFramesAnimation(tree, name, {picture}, x, y);
}

bool WriteLooks(TreeWriter& tree)
{
    for (const Kind& kind : AllKinds())
    {
        if (!Put(tree, kind.look, BuildingPicture(kind.height, kind.walls, kind.roof, State::Built)) ||
            !Put(tree, kind.look + "_broken", BuildingPicture(kind.height, kind.walls, kind.roof, State::Broken)) ||
            !Put(tree, kind.look + "_site", BuildingPicture(kind.height, kind.walls, kind.roof, State::Site)))
            return false;
    }
    // The burnt looks of the buildings that burn: houses 1 and 2, the farm and the sawmill.
    const std::vector<Kind> all = AllKinds();
    for (const Kind* kind : {&all[0], &all[1], &all[8]})
        if (!Put(tree, kind->look + "_fire", BuildingPicture(kind->height, kind->walls, kind->roof, State::Burnt)))
            return false;
    return Put(tree, kBuildings + "foodfactory1\\farm_fire",
               BuildingPicture(100, {200, 170, 110, 255}, {170, 60, 40, 255}, State::Burnt));
}

// The snow on each building's roof, broken or whole, the ice over a frozen one and the moss on the hut.
bool WriteWeather(TreeWriter& tree)
{
    const Rgba snow{245, 245, 250, 235};
    std::vector<std::string> folders = {"house1", "house2", "house3", "house4", "house5", "house6", "foodfactory1",
                                        "foodfactory2", "woodfactory1", "woodfactory2", "stonefactory1",
                                        "stonefactory2"};
    for (const std::string& folder : folders)
    {
        Canvas whole(kWidth, 24), broken(kWidth, 24);
        whole.Roof(kWidth / 2, 2, 6, kWidth - 7, 22, snow);
        broken.Roof(kWidth / 2, 2, 6, kWidth - 7, 22, snow);
        broken.Ellipse(kWidth / 3, 16, 12, 8, {0, 0, 0, 0});
        broken.Rect(kWidth / 3 - 10, 10, 20, 12, {90, 80, 70, 255});
        if (!Put(tree, kBuildings + folder + "\\snow", whole) || !Put(tree, kBuildings + folder + "\\snow_broken", broken))
            return false;
    }
    Canvas ice(kWidth + 10, 100);
    ice.Rect(0, 20, kWidth + 10, 80, {180, 220, 255, 140});
    ice.Roof((kWidth + 10) / 2, 0, 0, kWidth + 9, 24, {200, 235, 255, 160});
    Canvas moss(70, 20);
    moss.Ellipse(20, 10, 18, 8, {70, 110, 50, 220});
    moss.Ellipse(48, 12, 20, 7, {60, 100, 45, 220});
    Canvas gardenSnow(kWidth, 60);
    gardenSnow.Ellipse(kWidth / 2, 40, kWidth / 2 - 4, 16, snow);
    return Put(tree, kBuildings + "woodfactory1\\ice", ice, -5, -20) &&
           Put(tree, kBuildings + "druidhut\\moss", moss, 15, 5) && Put(tree, "data\\images\\garden\\snow_0", gardenSnow);
}

// The factories' moving parts.
bool WriteFactoryClips(TreeWriter& tree)
{
    const Rgba wood{170, 120, 70, 255};
    const Rgba stone{120, 120, 125, 255};
    const Rgba blade{200, 200, 210, 255};
    const Rgba figure{200, 150, 110, 255};
    const Rgba water{70, 130, 210, 220};
    const std::string sawmill = kBuildings + "woodfactory1\\";
    const std::string improved = kBuildings + "woodfactory2\\";
    const std::string pit = kBuildings + "stonefactory1\\";
    const std::string mine = kBuildings + "stonefactory2\\";
    const std::string garden = "data\\images\\garden\\";
    const std::string well = "data\\images\\waterfactory\\";
    // Sails: a cross of four arms.
    Canvas sails(60, 60);
    sails.Rect(27, 0, 6, 60, {240, 235, 220, 255});
    sails.Rect(0, 27, 60, 6, {240, 235, 220, 255});
    const struct
    {
        std::string name;
        std::vector<Canvas> frames;
        int x, y;
        bool mirrorsInPlace = false;
    } clips[] = {
        // Right of the door, below the window: the building's label stays clear.
        {sawmill + "sawmill_idle", Frames(4, 40, 30, wood, 3, 0), 62, 72},
        {sawmill + "sawmill_work", Frames(8, 40, 30, blade, 5, 2), 62, 72},
        {improved + "worker", Frames(8, 24, 40, figure, 2, 3), 60, 40},
        {improved + "saw", Frames(8, 30, 30, blade, 4, 4), 10, 45},
        {improved + "wood", Frames(8, 40, 16, wood, 6, 0), 8, 62},
        {improved + "saw_static", {Blob(30, 30, blade)}, 10, 45},
        {improved + "roll_static", {Blob(40, 16, wood)}, 8, 62},
        {improved + "fence", {Blob(kWidth, 14, {120, 90, 60, 255})}, 0, 72},
        {pit + "rock", {Blob(40, 30, stone)}, 0, 0},
        {pit + "fence", {Blob(kWidth, 12, {120, 90, 60, 255})}, 0, 60},
        {mine + "up", Frames(8, 30, 40, stone, 0, 5), 35, 20},
        {mine + "down", Frames(8, 30, 40, stone, 0, 3), 35, 20},
        {mine + "elevator", Frames(8, 20, 50, wood, 0, 6), 40, 15},
        {kBuildings + "foodfactory2\\cross", {sails}, 0, 0},
        {garden + "patch_1", {Blob(kWidth, 30, {110, 80, 50, 255})}, 0, 30},
        {garden + "patch_2", {Blob(kWidth - 20, 20, {90, 130, 60, 160})}, 10, 35},
        {garden + "farm_idle", Frames(4, 24, 36, figure, 1, 0), 70, 20},
        {garden + "farm_work", Frames(8, 24, 36, figure, 4, 2), 70, 20},
        {garden + "farm_work_pause", Frames(4, 24, 36, figure, 0, 1), 70, 20},
        {garden + "farm_work_2", Frames(8, 24, 36, figure, 3, 3), 70, 20},
        {"data\\images\\grass\\stem", {Blob(6, 24, {90, 160, 60, 255})}, -3, -24},
        {"data\\images\\grass\\stemcut", {Blob(6, 10, {150, 170, 80, 255})}, -3, -10},
        {"data\\images\\grass\\shadow_stem", {Blob(6, 24, {0, 0, 0, 70})}, -3, -24},
        {"data\\images\\grass\\shadow_stemcut", {Blob(6, 10, {0, 0, 0, 70})}, -3, -10},
        {well + "patch", {Blob(kWidth, 24, water)}, 0, 0},
        // The improved well draws these mirrored, the roller's pause picture also unmirrored: they
        // mirror in place, on the well.
        {well + "morlan", Frames(12, 24, 40, figure, 2, 3), 20, 20, true},
        {well + "roller", Frames(12, 30, 30, wood, 4, 4), 55, 20, true},
        {well + "roller_stop", Frames(4, 30, 30, wood, 0, 0), 55, 20, true},
    };
    for (const auto& clip : clips)
        if (!PutFramesAnimation(tree, clip.name, clip.frames, clip.x, clip.y, clip.mirrorsInPlace))
            return false;
    return true;
}

bool WriteEffects(TreeWriter& tree)
{
    // The ice bolt's shards, which fly apart and melt away, and the dust of the stone it breaks, which
    // spreads and settles.
    return tree.Put("data/particles/icebolt.pyro",
                    pyrotest::Fading(0xC0E8FFE0u, {60.0f, 0.6f, 24.0f, 6.3f, 5.0f, 2.0f})) &&
           tree.Put("data/particles/destroy1.pyro",
                    pyrotest::Fading(0x908070C0u, {40.0f, 1.0f, 14.0f, 6.3f, 7.0f, 14.0f}));
}
} // namespace

SampleLevelGroup BuildingSamples()
{
    SampleLevelGroup group;
    for (int n = 1; n <= 6; ++n)
        group.kinds.push_back(Prototype("Objects\\Buildings\\House" + std::to_string(n), 13, 70 + 5 * n));
    for (const Kind& kind : FactoryKinds())
        group.kinds.push_back(Prototype(kind.prototype, kind.type, kind.height));
    group.placements = Placements();
    group.levelObjects = LevelObjects();
    group.objectsMetadata = BuildingsMetadata();
    group.balanceRows = BalanceRows();
    group.sounds = {"windmill_start_work", "windmill_start_work_short", "garden_work", "farm_finish",
                    "woodfactory_finish", "saw", "saw_circular", "mine_work", "mine_work_short", "mine_finish", "well",
                    "house_upgrade_finish", "base_upgrade_finish", "watering_tree"};
    group.write = [](TreeWriter& tree) {
        return WriteLooks(tree) && WriteWeather(tree) && WriteFactoryClips(tree) && WriteEffects(tree);
    };
    return group;
}
} // namespace sampledata

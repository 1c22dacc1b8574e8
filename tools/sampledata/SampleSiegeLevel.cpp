// Level 40, the troll's siege: a village by the river with its main building and worker, a druid
// hut with its druid and a camp fire. The troll stands at its first stop beside its rune fire
// ("trol0"), two troll druids by its side; its last stop lies up by its cave, whose mouth rubble
// blocks. A worker lays the fire's rune and a druid's cast brings a meteor down on it: the troll,
// frightened, breathes and moves on to its last stop, where a druid's cast turns it to stone and
// shows the crystal it kept hidden. The crystal, worked, flies up; the rubble, cleared, lets the
// troll into its cave. The troll's own looks, effects and settings are level 39's, shared through
// the builder's one record a name; the crystal's pictures and effects are the mushroom glade's.
// Two whole bridges over the river carry the "drop" tag: the troll's attack breaks them, and a
// worker may mend them with wood.
#include "game/obstacles/Bridge.h"
#include "game/obstacles/YetiCaveObstacle.h"
#include "game/units/Yeti.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/SampleLandmarkLevels.h"
#include "tools/sampledata/SampleLevel.h"

#include <string>
#include <tuple>
#include <vector>

namespace sampledata
{
namespace
{
using testkit::EditorElement;
using testkit::EditorsNode;

constexpr const char* kStop = "Objects\\YetiWaypoint";
constexpr const char* kCave = "Objects\\YetiCave";
constexpr const char* kCrystal = "Objects\\Almaz";
constexpr const char* kTrollDruid = "Objects\\TrolDruid";
// The big fire place's kind: on this level it is the troll's rune fire.
constexpr const char* kRuneFire = "Objects\\fire_big";
constexpr const char* kCampFire = "Objects\\fire";
// The bridge kind level 23 builds, pictures and row included.
constexpr int32_t kDropBridgeKind = 2;
const Game::RoadObstacle::Look& RubbleLook()
{
    return Game::YetiCaveObstacle::kLook;
}

const std::string kFireFolder = "data\\images\\objects\\fire\\";
const std::string kDruidFolder = "Data\\Images\\druid\\stand2\\";

constexpr int kRuneWidth = 60, kRuneHeight = 40;
constexpr int kRubbleWidth = 80, kRubbleHeight = 50;
constexpr int kCrystalWidth = 24, kCrystalHeight = 30;
constexpr int kDruidWidth = 40, kDruidHeight = 50;
// A troll druid is drawn 35 pixels left of and 50 above its place: its frames stand that far in,
// so that the figure covers the rectangle a press finds it by.
constexpr int kDruidDrawnLeft = 35, kDruidDrawnAbove = 50;

// The first stop and its rune fire south of the village's east side; the last stop up by the cave,
// whose mouth the rubble closes at the top right, short of the river.
constexpr int kFirstStopX = 620, kFirstStopY = 400;
// Where on a stop the troll's anchor (the middle of its rectangle) stands.
constexpr int kAnchorX = 10, kAnchorY = 20;
constexpr int kLastStopX = 690, kLastStopY = 200;
constexpr int kRuneX = 470, kRuneY = 520;
constexpr int kRubbleX = 730, kRubbleY = 80;
constexpr int kCrystalX = 250, kCrystalY = 610;
// The cave keeps no place of its own (it stands at the level's origin): its door is where the
// troll walks, behind the rubble.
constexpr int kCaveDoorX = kRubbleX + kRubbleWidth / 2, kCaveDoorY = kRubbleY + kRubbleHeight / 2;
// The cave itself is a picture of the level's own folder laid on the ground under the objects: a rock
// face whose dark mouth opens round the door, behind the rubble.
constexpr const char* kLevelLayer = "Objects\\morlan2\\patches\\tmp";
constexpr const char* kCavePicture = "troll_cave";
constexpr int kCaveWidth = 130, kCaveHeight = 76;
constexpr int kCaveX = kCaveDoorX - kCaveWidth / 2, kCaveY = kCaveDoorY - 56;

EditorsNode Point(const char* element, int x, int y, int orientation)
{
    return EditorsNode(element)
        .Attr("x", std::to_string(x), I)
        .Attr("y", std::to_string(y), I)
        .Attr("orientation", std::to_string(orientation), I);
}

EditorsNode Cell(int x, int y)
{
    return EditorsNode("used")
        .Attr("x", std::to_string(x), I)
        .Attr("y", std::to_string(y), I)
        .Attr("index", "0", I);
}

// A stop: point 0 is where the troll's anchor stands; 1 to 3 the troll druids' places beside a
// troll facing north or south-east, 4 to 6 beside one facing south-west or west, each with the
// direction the druid looks.
EditorsNode StopKind()
{
    EditorsNode stop = EditorElement(kStop, 186);
    const struct
    {
        int x, y, facing;
    } points[] = {{kAnchorX, kAnchorY, 0},  {80, 10, 6},  {80, 50, 6}, {80, 90, 5},
                  {-60, 10, 2}, {-60, 50, 2}, {-60, 90, 3}};
    for (const auto& p : points)
        stop.Child(Point("workerpoint", p.x, p.y, p.facing));
    return stop;
}

std::vector<EditorsNode> Kinds()
{
    // The rubble closes the cave's mouth until it is cleared; workers pick it from its left, on the
    // line of its foot. The crystal and the troll druids are worked from their left too: each stays
    // in sight.
    EditorsNode rubble = WorkedKind(RubbleLook().prototype, 187, -14, kRubbleHeight - 4);
    for (int y = 10; y < kRubbleHeight - 5; y += 10)
        for (int x = 5; x < kRubbleWidth; x += 10)
            rubble.Child(Cell(x, y));
    EditorsNode cave = EditorElement(kCave, 188).Child(Point("enterpoint", kCaveDoorX, kCaveDoorY, 0));
    return {StopKind(), rubble, cave, WorkedKind(kCrystal, 189, -14, 16),
            WorkedKind(kTrollDruid, 190, -14, kDruidHeight - 4)};
}

std::vector<EditorsNode> Objects()
{
    std::vector<EditorsNode> placed = {
        At("Objects\\MainBuilding", 430, 250),
        At("Objects\\BuildingPlace", 150, 420).Attr("building", "13", I),
        // The troll stands on its first stop's anchor (point 0): its rectangle's corner is its place
        // plus its pictures' offset.
        At("Objects\\Yeti", kFirstStopX + kAnchorX - kTrollWidth / 2 - kTrollDrawnLeft,
           kFirstStopY + kAnchorY - kTrollHeight / 2 - kTrollDrawnAbove),
        At(kStop, kFirstStopX, kFirstStopY).Attr("order", "0", I).Attr("tag", "3"),
        At(kStop, kLastStopX, kLastStopY).Attr("order", "100", I).Attr("tag", "3"),
        At(kRuneFire, kRuneX, kRuneY).Attr("tag", "trol0"),
        At(kCampFire, 300, 470),
        // Two troll druids: the troll's breath freezes one of them, never the last one free.
        At(kTrollDruid, 0, 0),
        At(kTrollDruid, 0, 0),
        At(kCrystal, kCrystalX, kCrystalY),
        At(RubbleLook().prototype, kRubbleX, kRubbleY),
        At(kCave, 0, 0),
        At(Prototype(kLevelLayer), kCaveX, kCaveY).Attr("srcpath", kCavePicture).Attr("layer", "-1", I),
    };
    // Nothing of the siege lies across the river: the broken bridges close no one's way.
    for (const int y : {kUpperCrossingY, kLowerCrossingY})
        placed.push_back(At(Game::Bridge::FindLook(kDropBridgeKind)->prototype, kRiverCrossingX, y)
                             .Attr("tag", "drop")
                             .Attr("broken", "false", testkit::EditorsAttr::Bool));
    for (const auto& [x, y] : {std::pair{110, 210}, std::pair{190, 150}, std::pair{80, 330}})
        placed.push_back(At("Objects\\Trees\\BlueFir", x, y));
    for (const EditorsNode& node : ElderAndTraderObjects())
        placed.push_back(node);
    return placed;
}

Rgba Lighter(Rgba c, int by)
{
    const auto up = [by](uint8_t v) { return uint8_t(v + by > 255 ? 255 : v + by); };
    return {up(c.r), up(c.g), up(c.b), c.a};
}

// The rune fire's ring of stones, with the rune laid in it and, lit, its logs.
Canvas RunePlace(bool logs)
{
    Canvas c(kRuneWidth, kRuneHeight);
    c.Ellipse(30, 30, 28, 9, {95, 95, 110, 255});
    c.Ellipse(30, 30, 20, 6, {50, 45, 60, 255});
    c.Rect(24, 27, 12, 2, {120, 200, 255, 255});
    c.Rect(29, 24, 2, 9, {120, 200, 255, 255});
    if (logs)
    {
        c.Rect(14, 20, 32, 5, {130, 85, 45, 255});
        c.Rect(20, 14, 20, 5, {150, 95, 50, 255});
    }
    return c;
}

// A heap of grey stones.
Canvas Rubble()
{
    Canvas c(kRubbleWidth, kRubbleHeight);
    c.Ellipse(40, 44, 38, 5, {0, 0, 0, 60});
    const Rgba stone{115, 110, 105, 255};
    for (const auto& [x, y, r] : {std::tuple{18, 32, 14}, std::tuple{42, 30, 18}, std::tuple{64, 34, 13},
                                  std::tuple{30, 16, 11}, std::tuple{52, 14, 10}})
    {
        c.Ellipse(x, y, r, r * 3 / 4, stone);
        c.Ellipse(x - r / 3, y - r / 3, r / 3, r / 4, Lighter(stone, 35));
    }
    return c;
}

// The rock face over the cave and its dark mouth, the door at the mouth's middle.
Canvas TrollCave()
{
    Canvas c(kCaveWidth, kCaveHeight);
    const int doorX = kCaveDoorX - kCaveX, doorY = kCaveDoorY - kCaveY;
    c.Ellipse(kCaveWidth / 2, kCaveHeight / 2 + 6, kCaveWidth / 2 - 1, kCaveHeight / 2 - 7,
              {110, 100, 90, 255});
    c.Ellipse(kCaveWidth / 2 - 20, 22, 26, 14, {135, 125, 112, 255});
    c.Ellipse(doorX, doorY, 32, 20, {25, 20, 20, 255});
    c.Rect(doorX - 32, doorY, 64, kCaveHeight - doorY, {25, 20, 20, 255});
    return c;
}

// The troll druid in its grey robe; frozen, a pale blue ice over it.
Canvas TrollDruid(bool frozen)
{
    Canvas c(kDruidWidth, kDruidHeight);
    c.Ellipse(20, 47, 14, 3, {0, 0, 0, 60});
    c.Roof(20, 12, 6, 34, 47, {110, 105, 120, 255});
    c.Ellipse(20, 10, 7, 7, {230, 200, 170, 255});
    c.Rect(12, 20, 2, 26, {120, 85, 50, 255});
    if (frozen)
        c.Ellipse(20, 26, 19, 24, {190, 230, 255, 170});
    return c;
}

bool WritePictures(TreeWriter& tree)
{
    for (const char* direction : {"n", "nw", "w", "sw", "s"})
        if (!PutFramesAnimation(tree, kDruidFolder + direction, {TrollDruid(false)}, kDruidDrawnLeft,
                                kDruidDrawnAbove))
            return false;
    for (const char* direction : {"w_f", "nw_f"})
        if (!PutFramesAnimation(tree, kDruidFolder + direction, {TrollDruid(true)}, kDruidDrawnLeft,
                                kDruidDrawnAbove))
            return false;
    return PutFramesAnimation(tree, kFireFolder + "empty_fire_trol", {RunePlace(false)}, 0, 0) &&
           PutFramesAnimation(tree, kFireFolder + "fire_trol", {RunePlace(true)}, 0, 0) &&
           PutFramesAnimation(tree, RubbleLook().image, {Rubble()}, 0, 0) &&
           PutFramesAnimation(
               tree, "data\\images\\levels\\level_" + std::to_string(kSiegeLevel) + "\\" + kCavePicture,
               {TrollCave()}, 0, 0);
}

bool WriteLevel(TreeWriter& tree)
{
    // The fires keep burning once lit: only the troll's breath puts them out.
    return WriteLevelByTheRiver(tree, kSiegeLevel, Objects(),
                                "<SimpleField Name=\"FireTimingDisabled\" Value=\"true\"/>") &&
           WritePictures(tree);
}
} // namespace

SampleLevelGroup SiegeLevelSamples()
{
    SampleLevelGroup group;
    group.kinds = Kinds();
    // The rune fire's flames and embers (from the fire place's middle), the crystal's sparkle and dust.
    group.placements = {At("Objects\\FireTrol\\Particles", 0, -2), At("Objects\\Trol\\almazDust", 0, 0),
                        At("Objects\\Trol\\almazDustForward", 0, 0)};
    // wood, stone, food, people costs, level, time, food and wood profit, time_update; collect time
    // and people, stone profit. The rune is a worker's, the meteor's call a druid's.
    group.balanceRows = {{"trol_fire_simbol", "5", "0", "0", "1", "0", "3", "0", "0", "0"},
                         {"trol_fire", "0", "0", "0", "1", "0", "3", "0", "0", "0"},
                         {"almaz", "0", "0", "0", "1", "0", "3", "0", "0", "0"},
                         {RubbleLook().row, "0", "0", "0", "1", "0", "4", "0", "0", "0", "", "", "10"}};
    group.sounds = {"troll_rune_meteorit", "Ice_Break"};
    group.strings = {
        // The troll takes no press until this fire has driven it up to its cave.
        {"trol fire simbol info",
         "The troll's fire place. A worker lays the rune in it; lit, it drives the troll to its cave.",
         "Die Feuerstelle des Trolls. Ein Arbeiter legt die Rune hinein; brennt sie, flieht der Troll zu "
         "seiner Hoehle."},
        {"trol fire info",
         "The rune is laid. A druid calls the fire down on it, and the troll flees to its cave.",
         "Die Rune liegt. Ein Druide ruft das Feuer herab, und der Troll flieht zu seiner Hoehle."},
        {"cant use defreez druid", "First free the frozen druid.", "Befreie zuerst den gefrorenen Druiden."},
        {"trol druid info", "A druid who stands against the troll. Frozen, a druid's cast frees it.",
         "Ein Druide gegen den Troll. Gefroren befreit ihn ein Druidenzauber."},
        {RubbleLook().infoKey,
         "Rubble before the troll's cave. Workers clear it: it counts with the bridges.",
         "Geroell vor der Hoehle des Trolls. Arbeiter raeumen es: es zaehlt mit den Bruecken."}};
    group.write = WriteLevel;
    return group;
}
} // namespace sampledata

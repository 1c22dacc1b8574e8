// Level 39, the troll's stone: a village by the river with a big stone tagged "trol" on the road
// east of the main building, a fire place beside it and the troll asleep in its cave nearby. Once a
// worker's work on the stone is well on, dust rises from the cave's mouth, the troll shows there,
// breathes ice over the fires, and hides in it again. Its looks, effects, rows and texts go under
// the names the troll and road stone code give.
#include "game/obstacles/RoadStone.h"
#include "game/units/Yeti.h"
#include "testkit/ParticleFileWriter.h"
#include "testkit/ParticleSample.h"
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

const Game::RoadStone::Look& StoneLook()
{
    return Game::RoadStone::kLooks[Game::RoadStone::kTrollVariant];
}
constexpr const char* kTroll = "Objects\\Yeti";
// A fire place beside the stone: lit by a worker it burns on (the level's fires keep no time)
// until the troll's breath puts it out.
constexpr const char* kFire = "Objects\\fire";
const std::string kFireFolder = "data\\images\\objects\\fire\\";
constexpr int kFireWidth = 50, kFireHeight = 36;
constexpr int kFireX = 560, kFireY = 400;
const std::string kTrollFolder = Game::Yeti::kLookFolder;

constexpr int kStoneWidth = 70, kStoneHeight = 46;
// The stone on the road east of the main building; the troll sleeps north-east of it.
constexpr int kStoneX = 640, kStoneY = 420;
constexpr int kTrollX = 720, kTrollY = 300;
// The troll's cave, a rock face standing behind its place: the troll shows in the dark mouth, and
// the dust of its waking rises there. A standing picture of the level's own folder; its foot lies
// a little above the troll's, so the troll is drawn over it.
constexpr const char* kLevelLayer = "Objects\\morlan2\\patches\\tmp";
constexpr const char* kCavePicture = "troll_cave";
constexpr int kCaveWidth = 140, kCaveHeight = 120;
constexpr int kCaveX = kTrollX + kTrollDrawnLeft + kTrollWidth / 2 - kCaveWidth / 2,
              kCaveY = kTrollY + kTrollDrawnAbove + kTrollHeight - 10 - kCaveHeight;

// The walk is drawn from the troll's place itself, and its pictures stand there; the others stand
// as far in as the troll is drawn from it. The rings (one for each free troll druid, each drawn
// 20 pixels below the one before) circle the troll's body, from its chest down to its knees: their
// back halves behind it, their front halves before it.
constexpr int kDrawnLeft = kTrollDrawnLeft, kDrawnAbove = kTrollDrawnAbove;
constexpr int kRingWidth = 64, kRingHeight = 16;
constexpr int kRingLeft = 40 + kTrollWidth / 2 - kRingWidth / 2, kRingAbove = 45 + 42 - kRingHeight / 2;

// Frames of each of the troll's looks, in its order: the breath runs long enough for its wind
// (frames 12 to 25), the attack strikes at frame 20.
constexpr int kLookFrames[6] = {2, 4, 30, 24, 5, 5};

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

std::vector<EditorsNode> Objects()
{
    std::vector<EditorsNode> placed = {
        Placed("Objects\\MainBuilding", 430, 250),
        Placed(StoneLook().prototype, kStoneX, kStoneY).Attr("tag", "trol"),
        Placed(Prototype(kLevelLayer), kCaveX, kCaveY).Attr("srcpath", kCavePicture).Attr("layer", "0", I),
        Placed(kTroll, kTrollX, kTrollY),
        Placed(kFire, kFireX, kFireY),
        Placed("Objects\\BuildingPlace", 250, 470).Attr("building", "0", I),
    };
    for (const auto& [x, y] :
         {std::pair{110, 210}, std::pair{190, 150}, std::pair{80, 330}, std::pair{300, 120}})
        placed.push_back(Placed("Objects\\Trees\\BlueFir", x, y));
    for (const auto& [x, y] : {std::pair{160, 560}, std::pair{380, 600}})
        placed.push_back(Placed("Objects\\bush", x, y));
    return placed;
}

// A grey-blue troll, leaning with the frame: its arms rise as the frame goes on.
Canvas Troll(int frame, int frames, bool mirrored)
{
    Canvas c(kTrollWidth, kTrollHeight);
    const Rgba fur{150, 170, 190, 255}, skin{110, 130, 150, 255};
    const int lift = frames > 1 ? frame * 20 / (frames - 1) : 0;
    c.Ellipse(40, 96, 30, 4, {0, 0, 0, 60});
    c.Ellipse(40, 60, 24, 32, fur);
    c.Ellipse(mirrored ? 48 : 32, 26, 14, 13, fur);
    c.Rect(mirrored ? 50 : 26, 22, 3, 3, {20, 30, 50, 255});
    c.Rect(10, 50 - lift, 8, 26, skin);
    c.Rect(62, 50 - lift, 8, 26, skin);
    c.Rect(26, 86, 10, 10, skin);
    c.Rect(44, 86, 10, 10, skin);
    return c;
}

Canvas Rock(int w, int h, Rgba colour)
{
    Canvas c(w, h);
    c.Ellipse(w / 2, h - 5, w / 2 - 2, 5, {0, 0, 0, 60});
    c.Ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 4, colour);
    c.Ellipse(w / 3, h / 3, w / 6, h / 6,
              {uint8_t(colour.r + 30), uint8_t(colour.g + 30), uint8_t(colour.b + 30), 255});
    return c;
}

// The rock face and its dark mouth, as wide and high as the troll's figure standing in it.
Canvas Cave()
{
    Canvas c(kCaveWidth, kCaveHeight);
    const int doorX = kCaveWidth / 2, doorY = kTrollY + kTrollDrawnAbove + kTrollHeight / 2 - kCaveY;
    c.Ellipse(kCaveWidth / 2, kCaveHeight / 2 + 4, kCaveWidth / 2 - 1, kCaveHeight / 2 - 5,
              {110, 100, 90, 255});
    c.Ellipse(kCaveWidth / 2 - 24, 20, 30, 15, {135, 125, 112, 255});
    c.Ellipse(doorX, doorY, kTrollWidth / 2 + 2, kTrollHeight / 2 - 6, {25, 20, 20, 255});
    c.Rect(doorX - kTrollWidth / 2 - 2, doorY, kTrollWidth + 4, kCaveHeight - 2 - doorY, {25, 20, 20, 255});
    return c;
}

// One half of a glowing ring, the back (upper) half or the front (lower) one, a little narrower
// with each frame: the rings pulse as they play to and fro.
Canvas Ring(int frame, bool front)
{
    Canvas c(kRingWidth, kRingHeight);
    const double rx = kRingWidth / 2 - 1 - frame, ry = kRingHeight / 2 - 1, middle = kRingHeight / 2.0;
    for (int py = 0; py < c.height; ++py)
        for (int px = 0; px < c.width; ++px)
        {
            const double dx = (px + 0.5 - kRingWidth / 2.0) / rx, dy = (py + 0.5 - middle) / ry;
            const double d = dx * dx + dy * dy;
            if (d > 1.0 || d < 0.55 || (py + 0.5 >= middle) != front)
                continue;
            uint8_t* p = &c.pixels[(size_t(py) * size_t(c.width) + size_t(px)) * 4];
            p[0] = 170;
            p[1] = 220;
            p[2] = 255;
            p[3] = front ? 210 : 140;
        }
    return c;
}

bool WritePictures(TreeWriter& tree)
{
    for (int look = 0; look < 6; ++look)
        for (const char* direction : {"w", "sw"})
        {
            std::vector<Canvas> frames;
            for (int f = 0; f < kLookFrames[look]; ++f)
                frames.push_back(Troll(f, kLookFrames[look], direction[0] == 's'));
            const bool walk = std::string(Game::Yeti::kLookNames[look]) == "move";
            // The game mirrors these for the other directions: mirrored, they stand where they do plain.
            if (!PutFramesAnimation(tree, kTrollFolder + Game::Yeti::kLookNames[look] + "\\" + direction,
                                    frames, walk ? 0 : kDrawnLeft, walk ? 0 : kDrawnAbove, true))
                return false;
        }
    std::vector<Canvas> back, front;
    for (int f = 0; f < 3; ++f)
    {
        back.push_back(Ring(f, false));
        front.push_back(Ring(f, true));
    }
    // The troll turned to stone, drawn over its figure; the stone on the road.
    return PutFramesAnimation(tree, Game::Yeti::kStoneImage,
                              {Rock(kTrollWidth, kTrollHeight, {120, 120, 125, 255})}, kDrawnLeft,
                              kDrawnAbove) &&
           PutFramesAnimation(tree, Game::Yeti::kRingBackImage, back, kRingLeft, kRingAbove) &&
           PutFramesAnimation(tree, Game::Yeti::kRingFrontImage, front, kRingLeft, kRingAbove) &&
           PutFramesAnimation(tree, StoneLook().image,
                              {Rock(kStoneWidth, kStoneHeight, {105, 110, 120, 255})}, 0, 0) &&
           PutFramesAnimation(
               tree, "data\\images\\levels\\level_" + std::to_string(kTrollLevel) + "\\" + kCavePicture,
               {Cave()}, 0, 0);
}

// The fire's bare place of stones, its logs, its snow and its glow.
Canvas FirePlace(bool logs, bool snow)
{
    Canvas c(kFireWidth, kFireHeight);
    if (snow)
    {
        c.Ellipse(25, 24, 22, 9, {245, 245, 250, 230});
        return c;
    }
    c.Ellipse(25, 26, 23, 9, {110, 105, 100, 255});
    c.Ellipse(25, 26, 16, 6, {60, 50, 45, 255});
    if (logs)
    {
        c.Rect(12, 18, 26, 5, {130, 85, 45, 255});
        c.Rect(16, 13, 18, 5, {150, 95, 50, 255});
    }
    return c;
}

bool WriteFirePictures(TreeWriter& tree)
{
    Canvas light(120, 120);
    light.Ellipse(60, 60, 58, 58, {255, 200, 120, 90});
    return PutFramesAnimation(tree, kFireFolder + "empty", {FirePlace(false, false)}, 0, 0) &&
           PutFramesAnimation(tree, kFireFolder + "fire", {FirePlace(true, false)}, 0, 0) &&
           PutFramesAnimation(tree, kFireFolder + "snow", {FirePlace(false, true)}, 0, 0) &&
           PutFramesAnimation(tree, kFireFolder + "snow_place", {FirePlace(false, true)}, 0, 0) &&
           PutFramesAnimation(tree, kFireFolder + "light", {light}, -60 + kFireWidth / 2,
                              -60 + kFireHeight / 2);
}

// A file of the game's particle path ("data\\particles\\x.pyro") in the tree.
std::string TreePath(const char* file)
{
    std::string path = file;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// Every effect the troll names (the dust of its waking and of its end, its icy breath and cast),
// and the fire's flames and embers and what its meteor would bring.
bool WriteEffects(TreeWriter& tree)
{
    using Game::Yeti;
    const struct
    {
        std::string file;
        uint32_t rgba;
    } effects[] = {{TreePath(Yeti::kShowDust.file), 0xB0A898D0u},
                   {TreePath(Yeti::kKillDust.file), 0x908880D0u},
                   {TreePath(Yeti::kWind.file), 0xD0F0FFC0u},
                   {TreePath(Yeti::kCast.file), 0xA0D8FFE0u},
                   {"data/particles/meteo2.pyro", 0xFF8030E0u}};
    for (const auto& effect : effects)
        if (!tree.Put(effect.file,
                      pyrotest::Fading(effect.rgba, {30.0f, 0.8f, 16.0f, 1.6f, 5.0f, 14.0f}, 10)))
            return false;
    // What the meteor leaves: a thin smoke that rises from the struck pit, swells and thins away.
    if (!tree.Put("data/particles/after_meteo.pyro",
                  pyrotest::Fading(0x807060A0u, {10.0f, 1.8f, 24.0f, 0.5f, 6.0f, 20.0f}, 10)))
        return false;
    // The fire places' flames and embers: small tongues rising from the pit and shrinking as they go,
    // not puffs swelling on the spot.
    for (const auto& [file, rgba, rise] : {std::tuple{"data/particles/fire.pyro", 0xFFA040E0u, 30.0f},
                                           std::tuple{"data/particles/coal.pyro", 0xFF5020C0u, 8.0f}})
        if (!tree.Put(file, pyrotest::Write({"flames",
                                             "flames",
                                             "flame",
                                             8,
                                             rgba,
                                             {{0, pyrotest::Flat(30.0f)},
                                              {1, pyrotest::Flat(0.7f)},
                                              {2, pyrotest::Flat(rise)},
                                              {3, pyrotest::Line(0, 7, 1, 2)},
                                              {11, pyrotest::Flat(0.6f)}}})))
            return false;
    return true;
}

bool WriteLevel(TreeWriter& tree)
{
    return WriteLevelByTheRiver(tree, kTrollLevel, Objects(),
                                "<SimpleField Name=\"FireTimingDisabled\" Value=\"true\"/>") &&
           WritePictures(tree) && WriteFirePictures(tree) && WriteEffects(tree);
}
} // namespace

SampleLevelGroup TrollLevelSamples()
{
    SampleLevelGroup group;
    // The stone blocks the road until it is cleared, and is worked from its left, on the line of its
    // foot, where the worker leaves it in sight.
    EditorsNode stone = EditorElement(StoneLook().prototype, 86)
                            .Attr("touchx", "0", F)
                            .Attr("touchy", "0", F)
                            .Attr("touchwidth", "0", F)
                            .Attr("touchheight", "0", F)
                            .Child(Point("workerpoint", -14, kStoneHeight - 4))
                            .Child(Point("enterpoint", -14, kStoneHeight - 4));
    for (int y = 15; y < kStoneHeight - 10; y += 10)
        for (int x = 5; x < kStoneWidth; x += 10)
            stone.Child(EditorsNode("used")
                            .Attr("x", std::to_string(x), I)
                            .Attr("y", std::to_string(y), I)
                            .Attr("index", "0", I));
    // On level 40 a druid walks to the troll to turn it to stone, and stands below it. The fire
    // place's kind, and the records its flames and meteor take their settings from, are the
    // obstacle level's.
    group.kinds = {stone, WorkedKind(kTroll, 185, kTrollWidth / 2, kTrollHeight + 10)};
    // The troll's effects take their settings from these records.
    group.placements = {Placed(Game::Yeti::kShowDust.settings, 0, 0),
                        Placed(Game::Yeti::kWind.settings, 0, 0),
                        Placed(Game::Yeti::kKillDust.settings, 0, 0)};
    group.objectsMetadata =
        "<Field Name=\"TrollSettings\"><SimpleField Name=\"Speed\" Value=\"70\"/>"
        "<SimpleField Name=\"Probability\" Value=\"0.5\"/>"
        "<SimpleField Name=\"Limmit\" Value=\"40\"/><SimpleField Name=\"Limmit2\" Value=\"60\"/>"
        "<SimpleField Name=\"Limmit3\" Value=\"30\"/></Field>";
    // wood, stone, food, people costs, level, time; collect time and people, stone profit.
    group.balanceRows = {{StoneLook().row, "0", "0", "0", "1", "0", "5", "0", "0", "0", "", "", "10"},
                         {"kill_trol", "0", "0", "0", "1", "0", "6", "0", "0", "0"},
                         {"trol_druid", "0", "0", "0", "1", "0", "4", "0", "0", "0"},
                         // A minute's burning, were the level's fires to keep time.
                         {"fire", "5", "0", "0", "1", "0", "3", "0", "0", "60"}};
    group.sounds = {"fire_start",
                    "troll_breath",
                    "troll_iceblast_cast",
                    "troll_iceblast_fly_and_hit",
                    "troll_destroy_bridges",
                    "troll_petrification"};
    group.strings = {
        // Clearing it counts for the way into the cave, and wakes the troll.
        {StoneLook().infoKey,
         "A big stone on the way into the cave. Workers clear it, and wake what sleeps beside it.",
         "Ein grosser Stein auf dem Weg in die Hoehle. Arbeiter raeumen ihn und wecken, was daneben schlaeft."},
        // Shown only where the troll can be pressed, at its cave on level 40, where its crystal
        // comes out once it is stone.
        {"trol info", "The troll. A druid's cast turns it to stone, and the crystal it hides comes out.",
         "Der Troll. Ein Druidenzauber macht ihn zu Stein, und der Kristall, den er versteckt, kommt "
         "hervor."},
        {"briefing level 39", "Clear the road east of the village.", "Raeume den Weg oestlich des Dorfes."}};
    group.write = WriteLevel;
    return group;
}
} // namespace sampledata

// The quest objects bound to their goals, and two more things on the river of the sample level.
// On level 2: a fishing-bonus platform out on the water and a picture of the level's own folder laid
// as a layer under the objects. On level 30, the mushroom glade, a small village core (the main
// building with its worker, the druid hut with its druid) beside a wood where one fir is felled
// and a forest restorator waits for the druid; a crystal lies in the grass; the red-bearded man,
// whose talk on this level opens the sprouts' goal, stands by a mushroom sprout that a worker
// waters. The glade's goals are the ones these objects count: the red-bearded man counts the talk
// only on level 30, so the sprout lives there with him.
#include "game/app/PrototypeCatalogue.h"
#include "game/quests/FishingBonus.h"
#include "testkit/ParticleFileWriter.h"
#include "testkit/ParticleSample.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/Figures.h"
#include "tools/sampledata/SampleLevel.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace sampledata
{
namespace
{
using testkit::EditorElement;
using testkit::EditorsNode;

const char* const kRestorator = "Objects\\ForestRestorator";
const char* const kCrystal = "Objects\\Almaz";
const char* const kSprout = "Objects\\mushroom";
const char* const kRedBeard = "Objects\\redBeard";
const char* const kPlatform = "Objects\\FishingBonus_0";
// The decoration that lays a picture of the level's own folder at the layer its record gives.
const char* const kLevelLayer = "Objects\\morlan2\\patches\\tmp";
// The layer's picture in level 2's folder, and where it lies: the planks of an old landing stage.
const char* const kLayerPicture = "landing_planks";
constexpr int kLayerWidth = 140, kLayerHeight = 40;

constexpr int kRestoratorWidth = 36, kRestoratorHeight = 52;
constexpr int kCrystalWidth = 24, kCrystalHeight = 20;
constexpr int kSproutWidth = 30, kSproutHeight = 34, kSproutFrames = 5;
constexpr int kPlatformWidth = 74, kPlatformHeight = 38;
// The platform's pictures lie around its placement point, as its net's do.
constexpr int kPlatformX = -kPlatformWidth / 2, kPlatformY = -kPlatformHeight / 2;

EditorsNode Point(const char* element, int x, int y)
{
    return EditorsNode(element)
        .Attr("x", std::to_string(x), I)
        .Attr("y", std::to_string(y), I)
        .Attr("orientation", "4", I);
}

// A kind touched on its whole picture, worked from (workX, workY).
EditorsNode WorkedAt(const std::string& name, int type, int workX, int workY)
{
    return EditorElement(name, type)
        .Attr("touchx", "0", F)
        .Attr("touchy", "0", F)
        .Attr("touchwidth", "0", F)
        .Attr("touchheight", "0", F)
        .Child(Point("workerpoint", workX, workY))
        .Child(Point("enterpoint", workX, workY));
}

std::vector<EditorsNode> Kinds()
{
    return {
        // The druid casts standing beside the stone, on the line of its foot: it stays in sight.
        WorkedAt(Prototype(kRestorator), 76, -16, kRestoratorHeight - 6),
        // The crystal's kind is level 40's, where it also stands.
        // The sprout blocks its cells: it is watered from its left, where it stays in sight.
        WorkedAt(Prototype(kSprout), 178, -16, kSproutHeight - 4),
        WorkedAt(Prototype(kRedBeard), 141, -16, 46),
        // Out on the water: the worker stays on the bank, as at the net. Touched over the platform
        // and the water rings round it, most of which lie left of and above the net's rectangle.
        WorkedAt(Prototype(kPlatform), 197, -45, 4)
            .Attr("touchx", "-40", F)
            .Attr("touchy", "-30", F)
            .Attr("touchwidth", "110", F)
            .Attr("touchheight", "83", F),
    };
}

// The records the objects' effects take their settings from.
std::vector<EditorsNode> Placements()
{
    return {At("Objects\\ForestRestorator\\Particles", 0, -20), At("Objects\\Trol\\almazDust", 0, 0),
            At("Objects\\Trol\\almazDustForward", 0, 0)};
}

// Level 2: the platform on the river between the net and the lilies, and the layer on the grass
// at the bottom left.
std::vector<EditorsNode> SampleLevelObjects()
{
    return {
        // The platform's picture at (875, 330).
        At(Prototype(kPlatform), 875 - kPlatformX, 330 - kPlatformY).Attr("deltarefreshtime", "6", F),
        At(Prototype(kLevelLayer), 120, 640).Attr("srcpath", kLayerPicture).Attr("layer", "-1", I),
    };
}

// Level 30: the village core, the wood with its felled fir and the restorator, the crystal, the
// red-bearded man and the sprout.
std::vector<EditorsNode> GladeObjects()
{
    std::vector<EditorsNode> placed = {
        At("Objects\\MainBuilding", 430, 250),
        At("Objects\\BuildingPlace", 250, 420).Attr("building", "13", I),
    };
    for (const auto& [x, y] : {std::pair{90, 200}, std::pair{170, 150}, std::pair{60, 330}})
        placed.push_back(At("Objects\\Trees\\BlueFir", x, y));
    // Felled before the level begins: the restorator beside it offers the druid's cast at once.
    placed.push_back(At("Objects\\Trees\\BlueFir", 150, 290).Attr("hidden", "true", B));
    placed.push_back(At(Prototype(kRestorator), 230, 230).Attr("range", "180", I));
    placed.push_back(At(Prototype(kCrystal), 650, 470));
    placed.push_back(At(Prototype(kRedBeard), 720, 300));
    placed.push_back(At(Prototype(kSprout), 600, 170).Attr("tag", "2"));
    for (const auto& [x, y] : {std::pair{160, 560}, std::pair{380, 600}})
        placed.push_back(At("Objects\\bush", x, y));
    return placed;
}

Canvas Restorator(bool snow)
{
    Canvas c(kRestoratorWidth, kRestoratorHeight);
    c.Ellipse(18, 48, 16, 4, {0, 0, 0, 60});
    c.Rect(8, 12, 20, 36, {120, 125, 110, 255});
    c.Ellipse(18, 12, 10, 8, {120, 125, 110, 255});
    c.Ellipse(18, 24, 5, 7, {90, 200, 110, 255});
    if (snow)
        c.Ellipse(18, 8, 10, 4, {245, 248, 255, 255});
    return c;
}

// The flown crystal's picture, drawn twenty times the lying crystal's size over the middle of the
// level for the rest of it: a faint halo round a small bright core, so the level stays in sight. Set
// pixel by pixel (a shape blended onto nothing would darken its own colour), and too small for a name.
Canvas CrystalGlow()
{
    constexpr int w = 32, h = 28;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
            const double d = std::sqrt(dx * dx + dy * dy);
            const bool core = std::fabs(x + 0.5 - w / 2.0) / 3.0 + std::fabs(y + 0.5 - h / 2.0) / 4.0 <= 1.0;
            const double alpha = core ? 140.0 : d < 1.0 ? 90.0 * (1.0 - d) * (1.0 - d) : 0.0;
            uint8_t* p = &c.pixels[(size_t(y) * w + size_t(x)) * 4];
            p[0] = core ? 215 : 200;
            p[1] = core ? 240 : 235;
            p[2] = 255;
            p[3] = uint8_t(alpha);
        }
    return c;
}

// The sprout grows from a cap at the ground to a tall mushroom over its frames.
Canvas Sprout(int frame, Rgba cap)
{
    Canvas c(kSproutWidth, kSproutHeight);
    c.Ellipse(15, 31, 12, 3, {0, 0, 0, 60});
    const int stalk = 4 + frame * 5;
    c.Rect(13, 31 - stalk, 4, stalk, {235, 225, 200, 255});
    c.Ellipse(15, 31 - stalk, 6 + frame * 2, 3 + frame, cap);
    return c;
}

Canvas RedBeard(int frame)
{
    Canvas c(28, 48);
    c.Ellipse(14, 45, 11, 3, {0, 0, 0, 60});
    c.Rect(8, 18, 12, 26, {90, 110, 60, 255});
    c.Ellipse(14, 10, 6, 7, {220, 180, 140, 255});
    c.Ellipse(14, 17 + frame % 2, 6, 4, {190, 70, 30, 255});
    return c;
}

Canvas Platform(Rgba planks)
{
    Canvas c(kPlatformWidth, kPlatformHeight);
    c.Ellipse(37, 30, 35, 7, {30, 60, 90, 120});
    c.Rect(4, 8, 66, 20, planks);
    for (int i = 0; i < 5; ++i)
        c.Rect(6 + i * 13, 8, 2, 20, {90, 60, 35, 255});
    return c;
}

Canvas LandingPlanks()
{
    Canvas c(kLayerWidth, kLayerHeight);
    for (int i = 0; i < 9; ++i)
        c.Rect(4 + i * 15, 4 + (i % 2) * 2, 12, 32, {150, 115, 70, 230});
    return c;
}

std::vector<Canvas> Frames(int count, const std::function<Canvas(int)>& draw)
{
    std::vector<Canvas> frames;
    for (int f = 0; f < count; ++f)
        frames.push_back(draw(f));
    return frames;
}

// Sparks that fly out every way from their place and fade.
std::vector<uint8_t> Sparkles(uint32_t rgba, float rate, float life)
{
    return pyrotest::Fading(rgba, {rate, life, 16.0f, 6.3f, 4.0f, 8.0f});
}

bool WritePictures(TreeWriter& tree)
{
    const std::string questItems = "data\\images\\objects\\questitems\\";
    const std::string mushroom = "data\\images\\mushroom\\";
    const Rgba caps[] = {{190, 60, 40, 255},  {200, 140, 60, 255}, {170, 90, 50, 255},
                         {210, 80, 80, 255},  {150, 110, 70, 255}, {230, 200, 120, 255}};
    const char* const looks[] = {"e", "s", "se1", "se2", "se3", "se4"};
    for (int look = 0; look < 6; ++look)
        if (!PutFramesAnimation(tree, mushroom + looks[look],
                                Frames(kSproutFrames, [&](int f) { return Sprout(f, caps[look]); }), 0, 0))
            return false;
    const std::string net = "data\\images\\objects\\fishingnet\\se\\";
    const Rgba planks[] = {{170, 125, 75, 255}, {150, 110, 65, 255}, {130, 95, 55, 255}};
    for (int variant = 1; variant <= 3; ++variant)
        if (!PutFramesAnimation(tree, net + "platform" + std::to_string(variant),
                                {Platform(planks[variant - 1])}, kPlatformX, kPlatformY))
            return false;
    return PutFramesAnimation(tree, questItems + "forest_restorator", {Restorator(false)}, 0, 0) &&
           PutFramesAnimation(tree, questItems + "forest_restorator_snow", {Restorator(true)}, 0, 0) &&
           PutFramesAnimation(tree, "data\\images\\almaz\\almaz_litle", {Crystal({120, 200, 255, 255})}, 0,
                              0) &&
           PutFramesAnimation(tree, "data\\images\\almaz\\almaz", {CrystalGlow()}, 0, 0) &&
           PutFramesAnimation(tree, "data\\images\\NPCs\\aztek2", Frames(4, RedBeard), -14, -46) &&
           PutFramesAnimation(tree, std::string("data\\images\\levels\\level_02\\") + kLayerPicture,
                              {LandingPlanks()}, 0, 0) &&
           tree.Put("data/particles/bear_food_sparks.pyro", Sparkles(0xA0FFA0E0u, 16.0f, 0.9f)) &&
           tree.Put("data/particles/almaz_blink.pyro", Sparkles(0xC0E8FFF0u, 20.0f, 0.8f)) &&
           tree.Put("data/particles/almaz-kamaz.pyro", Sparkles(0xD8D0C0C0u, 40.0f, 1.0f));
}

bool WriteGlade(TreeWriter& tree)
{
    return WriteLevelByTheRiver(tree, kGladeLevel, GladeObjects(), "") && WritePictures(tree);
}
} // namespace

Canvas Crystal(Rgba colour)
{
    Canvas c(kCrystalWidth, kCrystalHeight);
    c.Roof(12, 0, 2, 22, 12, colour);
    c.Rect(4, 12, 16, 6, {uint8_t(colour.r / 2), uint8_t(colour.g / 2), colour.b, 255});
    return c;
}

SampleLevelGroup QuestObjectSamples()
{
    SampleLevelGroup group;
    group.kinds = Kinds();
    group.placements = Placements();
    group.levelObjects = SampleLevelObjects();
    // wood, stone, food, people costs, level, time; food profit, wood profit, refill time.
    group.balanceRows = {{"forest restorator", "0", "0", "0", "1", "0", "3", "0", "0", "0"},
                         {"almaz", "0", "0", "0", "1", "0", "3", "0", "0", "0"},
                         {"greeb_price", "0", "0", "0", "1", "0", "3", "0", "0", "0"},
                         {"Read_Beard", "0", "0", "0", "1", "0", "2", "0", "0", "0"}};
    // The catches: a bigger fish, more food.
    for (int32_t fish = 0; fish < Game::FishingBonus::kCatchCount; ++fish)
        group.balanceRows.push_back({Game::FishingBonus::CatchRow(fish), "0", "0", "0", "1", "0", "3",
                                     std::to_string(5 + 5 * fish), "0", "20"});
    group.strings = {
        {"forest restorator info", "A forest stone. The druid brings the felled trees back.",
         "Ein Waldstein. Der Druide bringt die gefaellten Baeume zurueck."},
        {"almaz info", "A crystal in the grass. A worker picks it up.",
         "Ein Kristall im Gras. Ein Arbeiter hebt ihn auf."},
        {"greeb_info", "A mushroom sprout. Water makes it grow.", "Ein Pilzspross. Wasser laesst ihn wachsen."},
        {"red_bear_npc_info",
         "The red-bearded man knows the mushrooms: after his talk, workers water the sprout.",
         "Der Rotbart kennt die Pilze: nach seinem Gespraech giessen Arbeiter den Spross."},
        {"briefing level 30",
         "Bring the wood back, find the crystal and grow the mushrooms. The druid's hut houses the druid and "
         "takes no orders.",
         "Bring den Wald zurueck, finde den Kristall und lass die Pilze wachsen. Die Huette des Druiden "
         "beherbergt den Druiden und nimmt keine Befehle."},
        {"briefing header subtitle level 30", "The mushroom glade", "Die Pilzlichtung"}};
    const char* const catches[][2] = {{"A little fish in the net.", "Ein kleiner Fisch im Netz."},
                                       {"A fish in the net.", "Ein Fisch im Netz."},
                                       {"A big fish in the net!", "Ein grosser Fisch im Netz!"}};
    for (int32_t fish = 0; fish < Game::FishingBonus::kCatchCount; ++fish)
        group.strings.push_back({Game::FishingBonus::CatchInfoKey(fish), catches[fish][0], catches[fish][1]});
    group.write = WriteGlade;
    return group;
}
} // namespace sampledata

#include "tools/sampledata/SampleWildlife.h"

#include "game/ambience/DecorationObject.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/Figures.h"

#include <functional>
#include <string>
#include <vector>

namespace sampledata
{
namespace
{
const std::string kDecorations = "data\\images\\objects\\decorations\\";
const std::string kNpcs = "data\\images\\NPCs\\";

std::vector<Canvas> Frames(int count, const std::function<Canvas(int)>& draw)
{
    std::vector<Canvas> frames;
    for (int f = 0; f < count; ++f)
        frames.push_back(draw(f));
    return frames;
}

// Standing and wandering animals in the form of the first looks the ambience ships (the first goose,
// rabbit and hedgehog): each clip a few frames of the standing beast, drawn from the point the game
// walks it from.
struct BeastClips
{
    const char* folder;
    std::vector<const char*> clips;
    int width, height;
    Rgba fur;
};
const BeastClips kBeasts[] = {
    {"Gooses\\Goose2\\", {"idle", "small_flitter", "flitter"}, 30, 24, {175, 175, 170, 255}},
    {"Rabbits\\Rabbit2\\", {"idle", "eat", "move_e", "move_ne", "move_se"}, 24, 20, {150, 115, 80, 255}},
    {"Stoats\\Stoat1\\", {"idle", "move_e", "move_ne", "move_se"}, 28, 16, {160, 110, 60, 255}},
    // The jumping stoat is in its white winter coat.
    {"Stoats\\Stoat2\\", {"idle", "jump", "look"}, 28, 16, {235, 232, 225, 255}},
    {"frog\\",
     {"idle", "eat", "move_n", "move_ne", "move_e", "move_se", "move_s"},
     20,
     14,
     {90, 160, 70, 255}},
};

// Walkers whose every clip is a folder of the five directions the game loads (it mirrors the west
// ones for the east), in the form of the hyena's: seen from the side, facing west or east.
struct WalkerClip
{
    const char* folder;
    int width, height, frames;
    Rgba fur, dark;
    // Still clips step their legs at half the pace.
    bool still;
};
const WalkerClip kWalkers[] = {
    {"beaver\\run", 40, 26, 6, {120, 80, 45, 255}, {70, 45, 25, 255}, false},
    {"beaver\\eat", 40, 26, 6, {120, 80, 45, 255}, {70, 45, 25, 255}, true},
    {"beaver\\seat", 40, 26, 4, {120, 80, 45, 255}, {70, 45, 25, 255}, true},
    {"lizzard\\walk", 36, 14, 6, {110, 150, 60, 255}, {70, 100, 40, 255}, false},
};
const char* const kFiveWays[] = {"n", "nw", "w", "sw", "s"};

// The birds crossing the sky, in the form of the eagle's and the owl's.
struct BirdLook
{
    const char* name;
    Rgba body;
};
const BirdLook kBirds[] = {{"OwlSE", {150, 110, 70, 255}},
                           {"WhiteOwlSE", {235, 235, 230, 255}},
                           {"Bat", {50, 40, 45, 255}},
                           {"BatSE", {60, 45, 50, 255}},
                           {"Pelican", {245, 240, 230, 255}}};

const Rgba kButterflyWings[] = {{240, 200, 60, 230}, {120, 170, 240, 230}, {240, 120, 160, 230}};

// Characters standing in place, in the form of the elder's: robed, 28 x 48, their feet at the point.
struct CharacterLook
{
    const char* name;
    Rgba robe, hair;
    bool facingWest;
};
const CharacterLook kCharacters[] = {
    {"Good_Shaman\\se", {230, 230, 200, 255}, {240, 240, 240, 255}, false},
    {"Evil_Shaman\\se", {90, 30, 40, 255}, {20, 20, 20, 255}, false},
    {"child1\\stand\\s", {120, 170, 220, 255}, {120, 80, 40, 255}, false},
    {"chinese2", {220, 180, 60, 255}, {20, 20, 20, 255}, false},
    // The Azteck of level 17, facing south: the standing Azteck's robe.
    {"aztek1", {200, 90, 50, 255}, {30, 25, 20, 255}, false},
    {"other\\man_w_axe", {110, 90, 60, 255}, {60, 40, 20, 255}, false},
    {"other\\druid_gardener_nw", {215, 230, 200, 255}, {235, 235, 235, 255}, true},
    {"other\\druid_gardener_sw", {215, 230, 200, 255}, {235, 235, 235, 255}, true},
    // The chained man rocks back and forth at his post.
    {"Chained\\animation", {150, 140, 130, 255}, {60, 50, 40, 255}, false},
};
constexpr int kCharacterFrames = 6;

// Decorations of the table drawn as the ambience draws its decorations; the stone bridge is a
// crossing, drawn as planks, and the two level-19 pictures cover the whole wide screen. The first
// tribes' decoration is level 4's tree, drawn with that level.
constexpr int32_t kDecorationVariants[] = {500, 5018, 5022, 5023, 70006, 70008, 70010};
constexpr int32_t kStoneBridge = 200;
constexpr int32_t kRevealIn = Game::DecorationObject::kRevealIn,
                  kRevealOut = Game::DecorationObject::kRevealOut;
constexpr int kWideWidth = 1365, kWideHeight = 768;

// A nest of twigs; under snow, a white cap over it.
Canvas Nest(bool snow)
{
    Canvas c(50, 20);
    if (snow)
    {
        c.Ellipse(25, 7, 23, 5, {245, 248, 255, 235});
        return c;
    }
    c.Ellipse(25, 12, 24, 8, {110, 80, 45, 255});
    for (int x = 4; x < 46; x += 6)
        c.Rect(x, 8 + x % 4, 8, 2, {150, 115, 70, 255});
    return c;
}

// The post the chained man is bound to, with its chain.
Canvas Post()
{
    Canvas c(12, 60);
    c.Ellipse(6, 57, 6, 3, {0, 0, 0, 60});
    c.Rect(3, 0, 6, 58, {100, 75, 50, 255});
    for (int y = 24; y < 36; y += 4)
        c.Rect(0, y, 12, 2, {150, 150, 155, 255});
    return c;
}

// A soft white puff, lighter towards its rim; the game draws it large and turning. Small, so that
// no name is written over it.
Canvas FogPuff()
{
    Canvas c(48, 48);
    for (int r = 23; r > 2; r -= 3)
        c.Ellipse(24, 24, r, r, {255, 255, 255, 24});
    return c;
}

bool WriteAnimals(TreeWriter& tree)
{
    for (const BeastClips& beast : kBeasts)
        for (const char* clip : beast.clips)
            if (!PutFramesAnimation(
                    tree, kDecorations + beast.folder + clip,
                    Frames(4, [&](int f) { return Beast(beast.width, beast.height, beast.fur, f); }), 0, 0))
                return false;
    for (const WalkerClip& walker : kWalkers)
        for (const std::string way : kFiveWays)
        {
            const bool west = way.find('w') != std::string::npos;
            if (!PutFramesAnimation(tree, kDecorations + walker.folder + "\\" + way,
                                    Frames(walker.frames,
                                           [&](int f) {
                                               return Animal(walker.width, walker.height, walker.fur,
                                                             walker.dark, west, walker.still ? f / 2 : f);
                                           }),
                                    0, 0))
                return false;
        }
    for (int look = 0; look < 3; ++look)
        for (const char* way : {"ne", "se"})
            if (!PutFramesAnimation(
                    tree, kDecorations + "Butterflies\\Butterfly" + std::to_string(look + 1) + "\\" + way,
                    Frames(4, [&](int f) { return Butterfly(f, kButterflyWings[look]); }), 0, 0))
                return false;
    for (const BirdLook& bird : kBirds)
        if (!PutFramesAnimation(tree, kDecorations + "birds\\" + bird.name,
                                Frames(8, [&](int f) { return Bird(f, bird.body); }), -20, -12))
            return false;
    // The eagle sits in its nest with its wings folded; happy, it beats them.
    const Rgba eagle{90, 70, 50, 255};
    const std::string nest = kDecorations + "eaglenest\\";
    return PutFramesAnimation(tree, nest + "nest", {Nest(false)}, -25, -10) &&
           PutFramesAnimation(tree, nest + "snow", {Nest(true)}, -25, -10) &&
           PutFramesAnimation(tree, nest + "idle", Frames(4, [&](int) { return Bird(2, eagle); }), -20,
                              -26) &&
           PutFramesAnimation(tree, nest + "happy", Frames(8, [&](int f) { return Bird(f, eagle); }), -20,
                              -26);
}

bool WriteScenery(TreeWriter& tree)
{
    for (int32_t variant : kDecorationVariants)
        if (!PutDecorationPicture(tree, variant))
            return false;
    // The reveal draws its picture over the whole screen from its middle.
    if (!PutFramesAnimation(tree, Game::DecorationImageName(kStoneBridge), {Planks(false, false)}, 0, 0) ||
        !PutPictureAnimation(tree, Game::DecorationImageName(kRevealIn), kWideWidth, kWideHeight,
                             {70, 130, 60, 255}) ||
        !PutPictureAnimation(tree, Game::DecorationImageName(kRevealOut), kWideWidth, kWideHeight,
                             {200, 210, 225, 255}))
        return false;
    for (int type = 1; type <= 2; ++type)
        for (int part = 1; part <= 2; ++part)
            if (!PutFramesAnimation(tree,
                                    "Data\\Images\\Objects\\wave_type" + std::to_string(type) + "_" +
                                        std::to_string(part),
                                    {Wave(part == 2)}, 0, 0))
                return false;
    return PutFramesAnimation(tree, "Data\\Images\\Particles\\fog", {FogPuff()}, -24, -24);
}

bool WriteCharacters(TreeWriter& tree)
{
    for (const CharacterLook& look : kCharacters)
        if (!PutFramesAnimation(tree, kNpcs + look.name,
                                Frames(kCharacterFrames, [&](int f)
                                       { return Character(look.robe, look.hair, f, look.facingWest); }),
                                -14, -46))
            return false;
    // The post stands behind the chained man; the trader's table stands left of his stall.
    return PutFramesAnimation(tree, kNpcs + "Chained", {Post()}, -6, -56) &&
           PutFramesAnimation(tree, kNpcs + "Seller\\table", {Blot("table", 50, 30)}, 0, 0);
}
} // namespace

bool WriteWildlife(TreeWriter& tree)
{
    return WriteAnimals(tree) && WriteScenery(tree) && WriteCharacters(tree);
}
} // namespace sampledata

// What lies about the village for the workers and the druid to find: a quest chest, a crate box and
// a bunch of flowers, two treasure chests (one with food, wood and stone, one with silver), a time
// flower, a magic acorn that drops from the wood and a statue fragment. Every kind is a
// row of the game's own prototype catalogue; the balance rows and goals are the ones the quest
// objects ask for.
#include "game/app/PrototypeCatalogue.h"
#include "game/quests/Treasures.h"
#include "testkit/ParticleFileWriter.h"
#include "testkit/ParticleSample.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/SampleLevel.h"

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

const std::string kQuestItems = "data\\images\\objects\\questitems\\";

// The catalogue's prototypes this group places, each with its editor type id.
struct PlacedKind
{
    const char* name;
    int type;
    int workX, workY;
};
// Each is smaller than a worker and takes presses while it is worked: its unit stands at its left,
// on the line of its foot, where he leaves its middle in sight.
const PlacedKind kChest{"Objects\\QuestItems\\Chest", 29, -14, 28};
const PlacedKind kCrate{"Objects\\QuestItems\\CrateBox", 94, -14, 28};
const PlacedKind kFlowers{"Objects\\QuestItems\\Flowers_red", 34, -14, 22};
const PlacedKind kTreasure{"Objects\\Chests\\TreasureChestNormal", 41, -14, 28};
const PlacedKind kTimeFlowers{"Objects\\TimeArtefact\\Flowers_blue", 56, -14, 22};
const PlacedKind kAcorn{"Objects\\QuestItems\\MagicAcorn", 75, -14, 20};
const PlacedKind kFragment{"Objects\\QuestItems\\statue\\part_1", 158, -14, 30};
const PlacedKind kAllKinds[] = {kChest, kCrate, kFlowers, kTreasure, kTimeFlowers, kAcorn, kFragment};

EditorsNode QuestKind(const PlacedKind& kind)
{
    const auto point = [&](const char* element) {
        return EditorsNode(element)
            .Attr("x", std::to_string(kind.workX), I)
            .Attr("y", std::to_string(kind.workY), I)
            .Attr("orientation", "4", I);
    };
    // Touched on the whole picture.
    return EditorElement(Prototype(kind.name), kind.type)
        .Attr("touchx", "0", F)
        .Attr("touchy", "0", F)
        .Attr("touchwidth", "0", F)
        .Attr("touchheight", "0", F)
        .Child(point("workerpoint"))
        .Child(point("enterpoint"));
}

EditorsNode At(const PlacedKind& kind, int x, int y)
{
    return EditorElement(Prototype(kind.name), 3).Attr("x", std::to_string(x), I).Attr("y", std::to_string(y), I);
}

EditorsNode Treasure(int code)
{
    return EditorsNode("treasurelist").Attr("treasure", std::to_string(code), I);
}

// Where the objects lie: on the open grass left and below the main building, clear of the paths.
std::vector<EditorsNode> LevelObjects()
{
    return {
        At(kChest, 262, 392),
        At(kCrate, 292, 206),
        At(kFlowers, 378, 214),
        // Food, wood and stone tokens, and silver. Neither is concealed: the level has no totem that
        // would show a concealed chest.
        At(kTreasure, 30, 440).Child(Treasure(0)).Child(Treasure(1)).Child(Treasure(2)),
        At(kTreasure, 20, 262).Child(Treasure(3)),
        At(kTimeFlowers, 510, 410),
        // It drops from the oak crown a little after its goal opens.
        At(kAcorn, 468, 196).Attr("refreshtime", "2", F),
        At(kFragment, 196, 248),
    };
}

// The chest's sparkles play at its lid: the chest places them at its middle, and the lid's band
// lies a few pixels above it.
std::vector<EditorsNode> Placements()
{
    return {EditorElement("Objects\\TreasureChest\\Particles", 3).Attr("x", "0", I).Attr("y", "-5", I)};
}

Canvas Chest(Rgba wood, Rgba band)
{
    Canvas c(40, 32);
    c.Ellipse(20, 29, 18, 3, {0, 0, 0, 60});
    c.Rect(3, 12, 34, 17, wood);
    c.Ellipse(20, 12, 17, 8, wood);
    c.Rect(3, 11, 34, 3, band);
    c.Rect(18, 14, 4, 6, {240, 210, 80, 255});
    return c;
}

// The treasure chest opening: its frames play once when a worker has opened it, the lid rising from
// the body until it stands behind it and the dark inside shows; the last frame stays.
std::vector<Canvas> OpeningChest(Rgba wood, Rgba band)
{
    const Rgba lid{uint8_t(wood.r * 4 / 5), uint8_t(wood.g * 4 / 5), uint8_t(wood.b * 4 / 5), 255};
    std::vector<Canvas> frames{Chest(wood, band)};
    for (int rise : {4, 8, 12})
    {
        Canvas c(40, 32);
        c.Ellipse(20, 29, 18, 3, {0, 0, 0, 60});
        c.Rect(3, 12 - rise, 34, rise, lid);
        c.Rect(3, 12 - rise, 34, 2, band);
        c.Rect(3, 12, 34, 17, wood);
        c.Ellipse(20, 13, 15, 1 + rise / 4, {45, 30, 20, 255});
        c.Rect(18, 17, 4, 6, {240, 210, 80, 255});
        frames.push_back(c);
    }
    return frames;
}

Canvas Crate()
{
    Canvas c(34, 32);
    c.Ellipse(17, 29, 15, 3, {0, 0, 0, 60});
    c.Rect(2, 4, 30, 25, {175, 130, 75, 255});
    for (int i = 0; i < 3; ++i)
        c.Rect(2, 6 + i * 9, 30, 2, {120, 85, 45, 255});
    c.Rect(15, 4, 4, 25, {120, 85, 45, 255});
    return c;
}

Canvas Flowers(Rgba petals)
{
    Canvas c(28, 26);
    c.Ellipse(14, 23, 11, 3, {0, 0, 0, 50});
    for (int i = 0; i < 4; ++i)
        c.Rect(5 + i * 6, 10, 2, 13, {60, 140, 50, 255});
    for (int i = 0; i < 4; ++i)
        c.Ellipse(6 + i * 6, 8 + (i % 2) * 3, 4, 4, petals);
    return c;
}

Canvas Token(Rgba colour)
{
    Canvas c(22, 22);
    c.Ellipse(11, 11, 10, 10, {250, 230, 150, 255});
    c.Ellipse(11, 11, 7, 7, colour);
    return c;
}

Canvas Acorn()
{
    Canvas c(20, 24);
    c.Ellipse(10, 15, 7, 8, {170, 110, 50, 255});
    c.Ellipse(10, 8, 8, 4, {110, 80, 45, 255});
    c.Rect(9, 1, 2, 5, {90, 60, 30, 255});
    return c;
}

Canvas Fragment()
{
    Canvas c(28, 36);
    c.Ellipse(14, 33, 12, 3, {0, 0, 0, 60});
    c.Roof(14, 3, 3, 25, 32, {175, 175, 165, 255});
    c.Rect(9, 14, 10, 4, {130, 130, 125, 255});
    return c;
}

// A soft burst of the colour, for sparkles and pick-ups.
// Sparks that fly out every way from the chest's lock and shrink away, so they twinkle rather than
// pile into one still square.
std::vector<uint8_t> Sparkles(uint32_t rgba, float rate)
{
    return pyrotest::Write({"sparkle",
                            "sparks",
                            "spark",
                            8,
                            rgba,
                            {{0, pyrotest::Flat(rate)},
                             {1, pyrotest::Flat(0.7f)},
                             {2, pyrotest::Flat(14.0f)},
                             {3, pyrotest::Line(0, 5, 1, 1)},
                             {11, pyrotest::Flat(3.1f)}}});
}

bool WriteQuestItemPictures(TreeWriter& tree)
{
    const auto put = [&](const std::string& name, const Canvas& picture) {
        return PutFramesAnimation(tree, name, {picture}, 0, 0);
    };
    const Rgba wood{150, 95, 50, 255}, band{90, 60, 30, 255};
    if (!put(kQuestItems + "chest", Chest(wood, band)) || !put(kQuestItems + "chest_water", Chest(wood, band)) ||
        !put(kQuestItems + "crate_box", Crate()) || !put(kQuestItems + "crate_box_snow", Crate()) ||
        !put(kQuestItems + "flowers_red", Flowers({220, 50, 60, 255})) ||
        !put(kQuestItems + "flowers_pink", Flowers({240, 140, 190, 255})) ||
        !put(kQuestItems + "flowers_blue", Flowers({80, 120, 230, 255})) ||
        !put(kQuestItems + "acorn", Acorn()) || !put(kQuestItems + "statue\\part_1", Fragment()))
        return false;
    if (!PutFramesAnimation(tree, "data\\images\\objects\\Chests\\normal_chest",
                            OpeningChest({120, 80, 45, 255}, {200, 170, 60, 255}), 0, 0))
        return false;
    Canvas shadow(20, 8);
    shadow.Ellipse(10, 4, 9, 3, {0, 0, 0, 80});
    if (!PutFramesAnimation(tree, kQuestItems + "acorn_shadow", {shadow}, 0, -4))
        return false;
    // The tokens a chest spills, and the key and gate stones, by the game's table of contents.
    const Rgba colours[] = {{210, 60, 60, 255},  {150, 100, 50, 255}, {150, 150, 160, 255},
                            {215, 215, 230, 255}, {230, 190, 60, 255}, {70, 130, 220, 255},
                            {0, 0, 0, 0},         {120, 170, 120, 255}, {170, 120, 170, 255}};
    for (int32_t code = 0; code <= 8; ++code)
        if (const Game::TreasureKind* kind = Game::TreasureKindOf(code))
            if (!PutFramesAnimation(tree, kind->picture, {Token(colours[code])}, 0, 0))
                return false;
    // The work icon of a pick-up, the clock of the time flower's text and the arrow over a chest.
    if (!PutPictureAnimation(tree, "data\\images\\gui\\icons\\grab_load", 24, 24, {240, 220, 120, 255}) ||
        !PutPictureAnimation(tree, "data\\images\\gui\\resource_icons\\time", 16, 16, {240, 240, 200, 255}))
        return false;
    return tree.Put("data/particles/treasure_spark.pyro", Sparkles(0xFFF0A0E0u, 10.0f));
}
} // namespace

SampleLevelGroup QuestItemSamples()
{
    SampleLevelGroup group;
    for (const PlacedKind& kind : kAllKinds)
        group.kinds.push_back(QuestKind(kind));
    group.placements = Placements();
    group.levelObjects = LevelObjects();
    // wood, stone, food, people costs, level, time: one worker for a short while, free. The time
    // flower's refill time is the seconds it takes off the level's clock.
    for (const char* row : {"quest_chest", "crate box", "quest flowers", "treasure chest normal", "time artefact",
                            "magic acorn", "statue fragment"})
        group.balanceRows.push_back({row, "0", "0", "0", "1", "0", "3", "0", "0",
                                     std::strcmp(row, "time artefact") == 0 ? "30" : "0"});
    group.sounds = {"chest_open", "secret_found", "acorn_fall"};
    group.strings = {{"quest chest info", "A chest. A worker carries it home.", "Eine Truhe. Ein Arbeiter traegt sie heim."},
                     {"crate box info", "A crate. A worker carries it home.", "Eine Kiste. Ein Arbeiter traegt sie heim."},
                     {"quest flowers red info", "Flowers to pick.", "Blumen zum Pfluecken."},
                     // What a chest spills lies still until the player presses it.
                     {"treasure chest normal info", "A treasure chest. A worker opens it: press what falls out to take it.",
                      "Eine Schatztruhe. Ein Arbeiter oeffnet sie: klick, was herausfaellt, um es zu nehmen."},
                     {"magic flowers info", "Magic flowers: more time.", "Zauberblumen: mehr Zeit."},
                     {"magic acorn info", "A magic acorn. The druid picks it up.",
                      "Eine Zaubereichel. Der Druide hebt sie auf."},
                     {"statue fragment info", "A fragment of an old statue.", "Ein Stueck einer alten Statue."},
                     {"quest chest goal", "Chests", "Truhen"},
                     {"collect crate boxes goal info", "Crates", "Kisten"},
                     {"find flowers goal info", "Flowers", "Blumen"},
                     {"collect acorns goal info", "Acorns", "Eicheln"},
                     {"collect statue fragments goal info", "Statue fragments", "Statuenteile"}};
    group.write = WriteQuestItemPictures;
    return group;
}
} // namespace sampledata

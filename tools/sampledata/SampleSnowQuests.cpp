// The snow level's quests: two giant spiders on the roads above the village with the nest that
// brings them back (while the shop is open over the free place beside the main building), a cauldron the
// druid cooks healing herbs in once the cool tree is found, a barrel of goods, a cole plot, a snowdrift with
// wood frozen in it and the broken statue of the level. The blizzard lets the player reach only what a fire
// lights, so two more camp fires light the quests' corners while the farm stays out in the cold.
#include "game/app/PrototypeCatalogue.h"
#include "testkit/ParticleFileWriter.h"
#include "testkit/ParticleSample.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/Figures.h"
#include "tools/sampledata/SampleLevel.h"

#include <cstring>
#include <string>
#include <vector>

namespace sampledata
{
namespace
{
using testkit::EditorElement;
using testkit::EditorsNode;

// A kind of the catalogue with its picture's size: touched on the whole picture, worked from a
// point just below it (under its middle, or under its left edge when worked beside), and (when it
// blocks) standing on the cells of its lower half while its footprint is the first one.
struct QuestKind
{
    const char* name;
    int type;
    int width, height;
    bool blocks;
    // Worked from its lower left: lower than a worker, it would be hidden by him standing under
    // its middle.
    bool workedBeside = false;
    // Where he then stands from its left edge: a narrow piece needs him clear of its middle.
    int besideX = 0;
};
const QuestKind kSpiderNe{"Objects\\super_spider_ne", 139, 60, 44, true, true};
const QuestKind kSpiderSw{"Objects\\super_spider_sw", 139, 60, 44, true, true};
const QuestKind kNest{"Objects\\super_spider_nest", 140, 64, 48, true, true};
const QuestKind kBoiler{"Objects\\QuestItems\\medication\\boiler", 171, 56, 50, false, true};
const QuestKind kCoolTree{"Objects\\QuestItems\\medication\\coolTree", 158, 30, 36, false, true, -8};
const QuestKind kBarrel{"Objects\\Barell", 194, 34, 40, true, true};
const QuestKind kColePlace{"Objects\\cole_place", 127, 70, 40, false, true};
const QuestKind kDrift{"Objects\\Goaf_0", 182, 70, 44, true, true};
const QuestKind kStatue{"Objects\\Buildings\\Statue_lvl32", 176, 60, 90, false};
const QuestKind kAllKinds[] = {kSpiderNe, kSpiderSw,  kNest,  kBoiler, kCoolTree,
                               kBarrel,   kColePlace, kDrift, kStatue};

EditorsNode Kind(const QuestKind& kind)
{
    const auto point = [&](const char* element)
    {
        return EditorsNode(element)
            .Attr("x", std::to_string(kind.workedBeside ? kind.besideX : kind.width / 2), I)
            .Attr("y", std::to_string(kind.height + 8), I)
            .Attr("orientation", "4", I);
    };
    EditorsNode node = EditorElement(Prototype(kind.name), kind.type)
                           .Attr("touchx", "0", F)
                           .Attr("touchy", "0", F)
                           .Attr("touchwidth", "0", F)
                           .Attr("touchheight", "0", F);
    if (kind.blocks)
        for (int y = kind.height / 2; y < kind.height - 4; y += 10)
            for (int x = 6; x < kind.width - 6; x += 10)
                node.Child(EditorsNode("used")
                               .Attr("x", std::to_string(x), I)
                               .Attr("y", std::to_string(y), I)
                               .Attr("index", "0", I));
    return node.Child(point("workerpoint")).Child(point("enterpoint"));
}

EditorsNode Put(const QuestKind& kind, int x, int y)
{
    return At(Prototype(kind.name), x, y);
}

Canvas Spider(int frame, bool action)
{
    Canvas c(60, 44);
    const Rgba body{50, 40, 45, 255}, leg{35, 30, 30, 255};
    c.Ellipse(30, 40, 26, 4, {0, 0, 0, 60});
    const int lift = action ? frame * 2 : frame % 2;
    for (int i = 0; i < 4; ++i)
    {
        c.Rect(4 + i * 4, 18 + i * 4 - lift, 12, 3, leg);
        c.Rect(44 - i * 4, 18 + i * 4 - lift, 12, 3, leg);
    }
    c.Ellipse(30, 24, 14, 11, body);
    c.Ellipse(30, 12 - lift, 9, 7, body);
    c.Rect(25, 9 - lift, 3, 3, {220, 40, 40, 255});
    c.Rect(32, 9 - lift, 3, 3, {220, 40, 40, 255});
    return c;
}

Canvas Nest()
{
    Canvas c(64, 48);
    c.Ellipse(32, 30, 30, 16, {200, 200, 210, 200});
    for (int i = 0; i < 5; ++i)
        c.Ellipse(14 + i * 9, 26 + (i % 2) * 6, 5, 4, {240, 240, 230, 255});
    c.Ellipse(32, 14, 14, 10, {180, 180, 190, 160});
    return c;
}

Canvas Stirring(int frame)
{
    Canvas c(56, 50);
    c.Ellipse(28, 18, 17, 4, {90, 170, 80, 230});
    c.Rect(20 + frame * 4, 2, 3, 18, {120, 80, 40, 255});
    return c;
}

Canvas Barrel()
{
    Canvas c(34, 40);
    c.Ellipse(17, 20, 15, 18, {140, 90, 45, 255});
    c.Rect(2, 10, 30, 3, {70, 60, 55, 255});
    c.Rect(2, 28, 30, 3, {70, 60, 55, 255});
    c.Ellipse(17, 4, 12, 3, {170, 120, 70, 255});
    return c;
}

Canvas Plot(int stage)
{
    Canvas c(70, 40);
    if (stage < 0)
    {
        c.Ellipse(35, 22, 33, 16, {110, 80, 55, 255});
        for (int i = 0; i < 3; ++i)
            c.Rect(8, 14 + i * 7, 54, 2, {85, 60, 40, 255});
        return c;
    }
    const Rgba green{uint8_t(70 + 30 * stage), 160, 70, 255};
    for (int i = 0; i < 3; ++i)
        c.Ellipse(16 + i * 19, 24 - stage * 3, 3 + stage * 4, 2 + stage * 4, green);
    return c;
}

Canvas Weed()
{
    Canvas c(70, 40);
    for (int i = 0; i < 7; ++i)
        c.Rect(6 + i * 9, 6 + (i % 3) * 4, 3, 28, {100, 120, 40, 255});
    return c;
}

Canvas Statue(int stage)
{
    Canvas c(60, 90);
    const Rgba stone{150, 150, 160, 255};
    c.Rect(10, 70, 40, 18, stone);
    if (stage >= 1)
        c.Rect(18, 30, 24, 40, stone);
    if (stage >= 2)
        c.Ellipse(30, 18, 11, 12, stone);
    else
        for (int i = 0; i < 3; ++i)
            c.Ellipse(12 + i * 16, 66, 6, 4, {120, 120, 130, 255});
    return c;
}

bool WriteSnowQuestPictures(TreeWriter& tree)
{
    const std::string spiders = "data\\images\\spiders\\superspider\\";
    for (const char* direction : {"sw", "ne"})
    {
        std::vector<Canvas> idle, action;
        for (int f = 0; f < 4; ++f)
        {
            idle.push_back(Spider(f, false));
            action.push_back(Spider(f, true));
        }
        if (!PutFramesAnimation(tree, spiders + "idle\\" + direction, idle, 0, 0) ||
            !PutFramesAnimation(tree, spiders + "action\\" + direction, action, 0, 0))
            return false;
    }
    std::vector<Canvas> stirring;
    for (int f = 0; f < 4; ++f)
        stirring.push_back(Stirring(f));
    const std::string cole = "data\\images\\objects\\questitems\\cole\\";
    if (!PutFramesAnimation(tree, spiders + "nest", {Nest()}, 0, 0) ||
        !PutFramesAnimation(tree, "data\\images\\NPCs\\Other\\boiler", {Cauldron()}, 0, 0) ||
        !PutFramesAnimation(tree, "data\\images\\NPCs\\Other\\boiler\\animation", stirring, 0, 0) ||
        !PutFramesAnimation(tree, "data\\images\\objects\\questitems\\medication\\coolTree",
                            {Herb({90, 190, 160, 255})}, 0, 0) ||
        !PutFramesAnimation(tree, "data\\images\\objects\\Decorations\\VilageStuff\\barrel", {Barrel()}, 0,
                            0) ||
        !PutFramesAnimation(tree, cole + "place", {Plot(-1)}, 0, 0) ||
        !PutFramesAnimation(tree, cole + "weed", {Weed()}, 0, 0) ||
        !PutFramesAnimation(tree, "data\\images\\levels\\level_35\\snowdrift_chest",
                            {Drift(DriftOver::Chest)}, 0, 0))
        return false;
    for (int stage = 0; stage < 3; ++stage)
        if (!PutFramesAnimation(tree, cole + "stage_" + std::to_string(stage), {Plot(stage)}, 0, 0) ||
            !PutFramesAnimation(tree, "data\\images\\levels\\level_32\\statue_" + std::to_string(stage + 1),
                                {Statue(stage)}, 0, 0))
            return false;
    // The cauldron's steam: wisps that rise from the pot, swell and fade.
    return tree.Put("data/particles/boiler_paticle.pyro",
                    pyrotest::Fading(0xE8F0F8B0u, {12.0f, 1.4f, 22.0f, 0.6f, 6.0f, 18.0f}));
}
} // namespace

Canvas Cauldron()
{
    Canvas c(56, 50);
    c.Rect(10, 34, 4, 14, {40, 40, 40, 255});
    c.Rect(42, 34, 4, 14, {40, 40, 40, 255});
    c.Ellipse(28, 30, 22, 16, {45, 45, 50, 255});
    c.Ellipse(28, 18, 20, 5, {70, 70, 80, 255});
    return c;
}

Canvas Herb(Rgba leaves)
{
    Canvas c(30, 36);
    c.Rect(14, 12, 3, 22, {60, 120, 50, 255});
    c.Ellipse(10, 14, 7, 4, leaves);
    c.Ellipse(21, 10, 7, 4, leaves);
    c.Ellipse(15, 5, 5, 4, {150, 220, 200, 255});
    return c;
}

Canvas Drift(DriftOver over, int stage)
{
    Canvas c(70, 44);
    if (over == DriftOver::Chest)
        c.Rect(20, 20, 30, 18, {120, 80, 45, 255});
    else if (over == DriftOver::Stone)
        c.Ellipse(54, 16, 14, 12, {140, 135, 125, 255});
    else if (over == DriftOver::Tree)
    {
        c.Rect(32, 12, 6, 28, {110, 75, 40, 255});
        c.Ellipse(35, 10, 14, 10, {60, 120, 50, 255});
    }
    // Each stage a third less snow, sunk towards the ground.
    const int keep = 3 - stage;
    c.Ellipse(35, 43 - 17 * keep / 3, 33, 17 * keep / 3, {245, 248, 255, 255});
    c.Ellipse(24, 43 - 29 * keep / 3, 16, 10 * keep / 3, {235, 240, 252, 255});
    return c;
}

std::vector<EditorsNode> SnowQuestObjects()
{
    return {
        // The camp fires: one above the village for the spiders and the cauldron, one by the
        // totem's corner in the west, far enough above the hidden chest that the arrow announcing
        // the chest stands clear of it; neither reaches the farm.
        At(Prototype("Objects\\fire1"), 470, 96).Attr("range", "600", I),
        At(Prototype("Objects\\fire1"), 40, 268).Attr("range", "500", I),
        // The nest and its two spiders (order 0) on the roads above the village.
        Put(kNest, 280, 100).Attr("order", "0", I),
        Put(kSpiderNe, 372, 160).Attr("order", "0", I),
        Put(kSpiderSw, 600, 150).Attr("order", "0", I),
        Put(kBoiler, 660, 70),
        Put(kCoolTree, 610, 262),
        Put(kBarrel, 200, 400),
        Put(kColePlace, 30, 130),
        Put(kDrift, 190, 450),
        Put(kStatue, 470, 520),
        // A free place to build on: a press on it opens the shop, and only while the shop is open
        // does the nest bring a spider back.
        At("Objects\\BuildingPlace", 600, 330).Attr("building", "0", I),
    };
}

SampleLevelGroup SnowQuestSamples()
{
    SampleLevelGroup group;
    for (const QuestKind& kind : kAllKinds)
        group.kinds.push_back(Kind(kind));
    // The settings records the spiders' dust and the cauldron's steam start from, off the middle of
    // what they belong to: the dust low on the spider (and on the lianas, which take these records),
    // the steam from the pot's rim.
    group.placements = {EditorElement("Objects\\superspider\\sw", 3).Attr("x", "0", I).Attr("y", "10", I),
                        EditorElement("Objects\\superspider\\ne", 3).Attr("x", "0", I).Attr("y", "10", I),
                        EditorElement("object\\Boiler\\particle", 3).Attr("x", "0", I).Attr("y", "-10", I)};
    // key, wood, stone, food, people costs, level, time, food and wood profit, time_update, time and
    // people of collecting, stone and silver profit.
    group.balanceRows = {
        {"super spider nest", "0", "0", "0", "1", "0", "3", "0", "0", "0"},
        {"boiler", "0", "0", "0", "1", "0", "0", "0", "0", "0"},
        {"cool tree", "0", "0", "0", "1", "0", "2", "0", "0", "0"},
        {"godsend_barall", "0", "0", "0", "1", "0", "2", "10", "10", "0"},
        {"cole place", "0", "0", "0", "1", "0", "2", "0", "0", "0"},
        {"sprout", "0", "0", "0", "1", "0", "0", "0", "0", "0"},
        {"cole", "0", "0", "0", "1", "0", "2", "0", "0", "2", "", "", "", "5"},
        {"cole weed", "0", "0", "0", "1", "0", "2", "0", "0", "120"},
        {"goaf_0", "0", "0", "0", "1", "0", "2", "0", "5", "0"},
        {"repair_statue2_0", "0", "5", "0", "1", "0", "2", "0", "0", "0"},
        {"repair_statue2_1", "0", "5", "0", "1", "0", "2", "0", "0", "0"},
    };
    group.sounds = {"cauldron"};
    group.strings = {
        {"super spider nest info", "The giant spiders' nest. Workers destroy it.",
         "Das Nest der Riesenspinnen. Arbeiter zerstoeren es."},
        {"Boiler info", "A cauldron. The druid cooks the herbs in it.",
         "Ein Kessel. Der Druide kocht darin Kraeuter."},
        // The cauldron takes the druid only once the herb is home.
        {"coolTree info", "A healing herb. A worker gathers it; then the druid cooks it in the cauldron.",
         "Ein Heilkraut. Ein Arbeiter sammelt es; dann kocht der Druide es im Kessel."},
        {"godsend barall info", "A barrel of goods.", "Ein Fass voller Waren."},
        // A harvest's silver lies on the grass as a coin until it is pressed.
        {"cole place info", "A garden plot. The druid digs it; press the silver coin each harvest leaves.",
         "Ein Beet. Der Druide graebt es um; klick die Silbermuenze an, die jede Ernte hinterlaesst."},
        {"sprout info", "The cole grows.", "Der Kohl waechst."},
        {"cole info", "Ripe cole. Workers harvest it; then press the silver coin it leaves.",
         "Reifer Kohl. Arbeiter ernten ihn; dann klick die Silbermuenze an, die er hinterlaesst."},
        {"cole weed info", "Weeds. Workers clear them.", "Unkraut. Arbeiter jaeten es."},
        // Cleared, the drift pays its row's wood; nothing is left under it.
        {"goaf 0 info", "A snowdrift. A worker digs it away and brings home the wood frozen in it.",
         "Eine Schneewehe. Ein Arbeiter graebt sie weg und bringt das Holz darin heim."},
    };
    group.write = WriteSnowQuestPictures;
    return group;
}
} // namespace sampledata

// What grows and lives around the village: a wood along the top with a burning tree, a nest and
// berry bushes, a wheat field, a thatched hut and a queue of figures on its way; to the right a
// hyena on its walkway, the druid's bear, two characters and a trader; on the river a fishing net
// and a boat station. The pictures of trees, bushes, the nest, the net and the station are the
// level objects' (LevelObjects.cpp); the others are drawn here.
#include "tools/sampledata/SampleLevel.h"

#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/Figures.h"
#include "tools/sampledata/LevelObjects.h"
#include "tools/sampledata/Villagers.h"

#include <functional>
#include <string>
#include <vector>

namespace sampledata
{
// A four-legged animal seen from its side, legs stepping from frame to frame.
Canvas Animal(int w, int h, Rgba fur, Rgba dark, bool facingLeft, int frame, bool head)
{
    Canvas c(w, h);
    c.Ellipse(w / 2, h - 3, w / 2 - 2, 3, {0, 0, 0, 60});
    const int step = frame % 2 == 0 ? 2 : -2;
    for (int leg = 0; leg < 4; ++leg)
        c.Rect(w / 5 + leg * w / 6 + (leg % 2 == 0 ? step : -step), h * 3 / 5, 3, h * 2 / 5 - 4, dark);
    c.Ellipse(w / 2, h / 2, w * 2 / 5, h / 4, fur);
    if (head)
    {
        const int hx = facingLeft ? w / 6 : w * 5 / 6;
        c.Ellipse(hx, h / 3, w / 8, h / 6, fur);
        c.Rect(hx - 1, h / 3 - 2, 2, 2, {20, 20, 20, 255});
    }
    return c;
}

// A standing character in robes; its arms swing a little from frame to frame.
Canvas Character(Rgba robe, Rgba hair, int frame, bool facingLeft)
{
    Canvas c(28, 48);
    c.Ellipse(14, 45, 10, 3, {0, 0, 0, 70});
    c.Rect(8, 18, 12, 26, robe);
    c.Roof(14, 16, 5, 23, 44, robe);
    const int lift = frame % 4 < 2 ? 0 : -2;
    c.Rect(4, 20 + lift, 3, 12, {210, 160, 120, 255});
    c.Rect(21, 20 - lift, 3, 12, {210, 160, 120, 255});
    c.Ellipse(14, 11, 6, 7, {210, 160, 120, 255});
    c.Ellipse(14, 6, 6, 4, hair);
    const int look = facingLeft ? -2 : 2;
    c.Rect(11 + look, 10, 2, 2, {30, 20, 10, 255});
    return c;
}

// A butterfly, its wings open and closed in turn.
Canvas Butterfly(int frame, Rgba wings)
{
    Canvas c(20, 16);
    const int wing = frame % 2 == 0 ? 7 : 4;
    c.Ellipse(6, 8, wing, 5, wings);
    c.Ellipse(14, 8, wing, 5, wings);
    c.Rect(9, 4, 2, 9, {40, 30, 20, 255});
    return c;
}

namespace
{
using testkit::EditorElement;
using testkit::EditorsNode;

struct Touch
{
    int x, y, width, height;
};

// A kind whose worker stands at (workX, workY) from its point, with its touch box.
EditorsNode NatureKind(const std::string& name, int type, int workX, int workY, Touch touch)
{
    const auto point = [&](const char* element) {
        return EditorsNode(element)
            .Attr("x", std::to_string(workX), I)
            .Attr("y", std::to_string(workY), I)
            .Attr("orientation", "4", I);
    };
    return EditorElement(name, type)
        .Attr("touchx", std::to_string(touch.x), F)
        .Attr("touchy", std::to_string(touch.y), F)
        .Attr("touchwidth", std::to_string(touch.width), F)
        .Attr("touchheight", std::to_string(touch.height), F)
        .Child(point("workerpoint"))
        .Child(point("enterpoint"));
}

const char* const kHyenaKind = "Objects\\Hyiena";
const char* const kWaypointKind = "Objects\\HyienaWaypoint";

std::vector<EditorsNode> Kinds()
{
    return {
        // The nest and the trees are touched on their whole picture, as the fir and the bushes.
        NatureKind("Objects\\nest", 18, 36, 12, {0, 0, 0, 0}),
        NatureKind("Objects\\Trees\\TreeManstera", 9, kTreeWorkX, kTreeWorkY, {0, 0, 0, 0}),
        NatureKind("Objects\\Trees\\Palm1", 9, kTreeWorkX, kPalmWorkY, {0, 0, 0, 0}),
        // The druid heals the field from its left, on the line of its foot: it stays in sight and
        // takes presses while he works.
        NatureKind("Objects\\WheatField\\field_0", 46, -14, 40, {0, 0, 80, 50}),
        // Worked from its left, on the line of its foot: a worker under its middle would hide it.
        NatureKind("Objects\\Buildings\\ThatchedHut", 143, -4, 66, {0, 0, 70, 70}),
        NatureKind("Objects\\QueueHumans", 191, 0, 0, {0, 0, 0, 0}),
        // The hyena is drawn over its rectangle: touched on the whole of it.
        NatureKind(kHyenaKind, 167, -14, 26, {0, 0, 0, 0}),
        NatureKind(kWaypointKind, 168, 12, 12, {0, 0, 25, 25}),
        // The bear stands at its playground's work point.
        NatureKind("Objects\\Bear_playground", 124, 20, 10, {0, 0, 60, 40}),
        // Touched on its whole picture: its rectangle already is the picture, up and left of its place.
        NatureKind("Objects\\Azteck", 161, -16, 46, {0, 0, 0, 0}),
        // Touched on its whole picture, which already stands up and left of its place; talked to
        // from his left, where he stays in sight and takes presses meanwhile.
        NatureKind("Objects\\NPC\\Elder", 141, -16, 44, {0, 0, 0, 0}),
        NatureKind("Objects\\Trader_2", 155, -10, 30, {0, 0, 60, 50}),
        // Out on the water; the worker stays on the bank. Touched over the platform and the rings,
        // which reach 5 pixels left of and 10 below the net's rectangle.
        NatureKind("Objects\\FishingNet_0", 28, -45, 4, {-5, 0, 50, 30}),
        NatureKind("Objects\\Boat_station_0", 156, -10, 30, {0, 0, 70, 40}),
    };
}

// Offsets of the effects some objects start: flames and smoke in the crowns, dust at the station,
// sparkles over the healed character.
std::vector<EditorsNode> Placements()
{
    std::vector<EditorsNode> out;
    // From the tree's middle: the flames in the lower crown, where they rise through it, and the
    // smoke from its top; higher up they would rise under the top bar.
    for (const char* tree : {"Objects\\burn_tree_19\\", "Objects\\burn_tree_22\\"})
    {
        out.push_back(At(std::string(tree) + "burn", 0, -10));
        out.push_back(At(std::string(tree) + "burn_plus", 0, -20));
        out.push_back(At(std::string(tree) + "smoke", 0, -35));
    }
    out.push_back(At("Objects\\BoatStation_sw_0\\dust", 35, 20));
    out.push_back(At("medication\\Azteck", 0, -30));
    return out;
}

std::vector<EditorsNode> LevelObjects()
{
    std::vector<EditorsNode> placed = {
        // The wood along the top: the manstera is on fire from the start.
        At("Objects\\Trees\\TreeManstera", 380, 140).Attr("burning", "true", B),
        At("Objects\\Trees\\Palm1", 440, 125),
        At("Objects\\Trees\\BlueFir", 500, 115),
        At("Objects\\nest", 560, 135),
        At("Objects\\bush", 610, 105),
        At("Objects\\bush", 650, 145),
        // Below the top bar, with the druid who heals it.
        At("Objects\\WheatField\\field_0", 690, 58),
        At("Objects\\Buildings\\ThatchedHut", 790, 10),
        // The queue walks the "way" spline of the level's metadata.
        At("Objects\\QueueHumans", 700, 120),
        // The hyena waits at its first waypoint; the others lead along the river bank.
        At(kHyenaKind, 800, 370).Attr("tag", "hyena").Attr("refreshtime", "8", F),
        At(kWaypointKind, 790, 360).Attr("tag", "hyena").Attr("order", "1", I),
        At(kWaypointKind, 830, 430).Attr("tag", "hyena").Attr("order", "2", I),
        At(kWaypointKind, 820, 500).Attr("tag", "hyena").Attr("order", "3", I),
        At("Objects\\Bear_playground", 590, 520),
        At("Objects\\Azteck", 770, 555).Attr("orientation_real", "4", I),
        At("Objects\\NPC\\Elder", 700, 555),
        // Five food for two wood: the bushes give food again and again, so no deal leaves the
        // village short of the wood its goal asks for.
        At("Objects\\Trader_2", 600, 395)
            .Attr("resourcesbuytype", "0", I)
            .Attr("resourcesbuy", "5", I)
            .Attr("resourcessaletype", "1", I)
            .Attr("resourcessale", "2", I),
        // On the river.
        At("Objects\\FishingNet_0", 905, 200),
        At("Objects\\Boat_station_0", 860, 610),
    };
    return placed;
}

// The figure queue's settings and its path across the top band, down past the thatched hut to end
// below the wheat field: standing over the field, the figures would hide it.
std::string LevelMetadata()
{
    return "<Field Name=\"Level_Bonus_Settings\"><Field Name=\"Queue_Humans\">"
           "<SimpleField Name=\"CountHumans\" Value=\"4\"/><SimpleField Name=\"limmit\" Value=\"28\"/>"
           "<SimpleField Name=\"Speed\" Value=\"30\"/></Field>"
           // The chests' token counts and the fishing bonus's ranges go in the same field: a second
           // one would replace this one whole.
           "<Field Name=\"Level_Bonus_Treasure\">"
           "<Field Name=\"Level_Bonus_Limmit1\"><SimpleField Name=\"Min\" Value=\"5\"/><SimpleField Name=\"Max\" Value=\"10\"/></Field>"
           "<Field Name=\"Level_Bonus_Limmit2\"><SimpleField Name=\"Min\" Value=\"3\"/><SimpleField Name=\"Max\" Value=\"6\"/></Field>"
           "<Field Name=\"Level_Bonus_Limmit3\"><SimpleField Name=\"Min\" Value=\"1\"/><SimpleField Name=\"Max\" Value=\"2\"/></Field>"
           "</Field><Field Name=\"Level_Bonus_Fishing\">"
           "<Field Name=\"Level_Bonus_Fishing1\"><Field Name=\"Diffuse\"><SimpleField Name=\"Min\" Value=\"2\"/>"
           "<SimpleField Name=\"Max\" Value=\"4\"/></Field><Field Name=\"Delay\"><SimpleField Name=\"Min\" Value=\"1\"/>"
           "<SimpleField Name=\"Max\" Value=\"3\"/></Field><Field Name=\"Fish\"><SimpleField Name=\"Min\" Value=\"2\"/>"
           "<SimpleField Name=\"Med\" Value=\"4\"/><SimpleField Name=\"Max\" Value=\"6\"/></Field></Field>"
           "<Field Name=\"Fishing_Setting_Rings\"><SimpleField Name=\"CountRings1\" Value=\"3\"/>"
           "<SimpleField Name=\"CountRings2\" Value=\"3\"/><SimpleField Name=\"CountRings3\" Value=\"3\"/></Field>"
           "</Field></Field>"
           "<Field Name=\"LevelMap\"><List Name=\"Splines\"><Field>"
           "<SimpleField Name=\"Name\" Value=\"way\"/><SimpleField Name=\"Directed\" Value=\"true\"/>"
           "<SimpleList Name=\"Points\"><SimpleField Value=\"860;20\"/><SimpleField Value=\"800;70\"/>"
           "<SimpleField Value=\"790;130\"/><SimpleField Value=\"720;140\"/></SimpleList>"
           "</Field></List></Field>";
}

std::vector<Canvas> Frames(int count, const std::function<Canvas(int)>& draw)
{
    std::vector<Canvas> frames;
    for (int f = 0; f < count; ++f)
        frames.push_back(draw(f));
    return frames;
}

bool WestFacing(const std::string& direction)
{
    return direction == "w" || direction == "nw" || direction == "sw";
}

const char* const kFiveWest[] = {"n", "nw", "w", "sw", "s"};

bool WriteAnimals(TreeWriter& tree)
{
    const Rgba hyena{170, 140, 90, 255}, spots{90, 70, 45, 255};
    // The hyena's rectangle is taken from these pictures and set on its waypoint (on its way, its
    // middle on the point it walks by); it is drawn at the rectangle's corner plus the pictures'
    // offset, so they start at that corner and cover the rectangle, mirrored or not.
    for (const char* part : {"walk", "stand", "action"})
        for (const std::string d : kFiveWest)
        {
            const int count = std::string(part) == "stand" ? 1 : 6;
            if (!PutFramesAnimation(tree, std::string("data\\images\\Hyiena\\") + part + "\\" + d,
                                    Frames(count, [&](int f) { return Animal(48, 30, hyena, spots, WestFacing(d), f); }),
                                    0, 0))
                return false;
        }
    const Rgba bear{110, 70, 40, 255}, paws{70, 45, 25, 255};
    const std::string druid = "Data\\Images\\druid\\";
    // The bear is drawn at the corner of its 128-pixel square and stands at the square's middle,
    // where its walks end: its pictures put its feet there, mirrored or not.
    constexpr int kBearWidth = 56, kBearHeight = 40;
    constexpr int kBearX = kWalkerMiddle - kBearWidth / 2, kBearY = kWalkerMiddle - kBearHeight;
    for (const std::string d : kFiveWest)
        if (!PutFramesAnimation(
                tree, druid + "bear_run\\" + d,
                Frames(6,
                       [&](int f) { return Animal(kBearWidth, kBearHeight, bear, paws, WestFacing(d), f); }),
                kBearX, kBearY, true))
            return false;
    const auto still = [&](const std::string& name, int count)
    {
        return PutFramesAnimation(
            tree, druid + name,
            Frames(count, [&](int f) { return Animal(kBearWidth, kBearHeight, bear, paws, true, f / 2); }),
            kBearX, kBearY, true);
    };
    if (!still("bear_idle\\sw", 1) || !still("bear_dig\\s", 6) || !still("bear_dig\\sw", 6) || !still("bear_fun", 8))
        return false;
    // A butterfly over the playing bear's head.
    return PutFramesAnimation(tree, druid + "bear_fun_butterfly",
                              Frames(4,
                                     [](int f) {
                                         return Butterfly(f, {240, 200, 60, 230});
                                     }),
                              kWalkerMiddle - 10, kBearY - 20);
}

bool WriteCharacters(TreeWriter& tree)
{
    const std::string npcs = "data\\images\\NPCs\\";
    const Rgba aztekRobe{200, 90, 50, 255}, aztekHair{30, 25, 20, 255};
    for (const char* d : {"n", "nw", "w", "sw", "s"})
        if (!PutFramesAnimation(tree, npcs + "aztek\\stand\\" + d,
                                Frames(6, [&](int f) { return Character(aztekRobe, aztekHair, f, WestFacing(d)); }), -14,
                                -46))
            return false;
    // The queue's three looks, standing and running. A figure is drawn its frame's size plus 5
    // up and left of its place, so the frames sit that far right and down: each figure then shows
    // over the rectangle that takes its press, mirrored or not.
    const Rgba looks[3] = {{180, 120, 60, 255}, {120, 150, 70, 255}, {90, 110, 170, 255}};
    for (int look = 0; look < 3; ++look)
        for (const char* mode : {"stand", "run"})
            for (const char* d : {"n", "nw", "w", "sw", "s"})
            {
                const std::vector<Canvas> frames = Frames(
                    std::string(mode) == "run" ? 6 : 2,
                    [&](int f) { return Character(looks[look], aztekHair, f, WestFacing(d)); });
                if (!PutFramesAnimation(tree,
                                        "Data\\Images\\aztek\\aztek" + std::to_string(look + 3) + "\\" + mode + "\\" + d,
                                        frames, frames[0].width + 5, frames[0].height + 5, true))
                    return false;
            }
    if (!PutFramesAnimation(tree, npcs + "Elder\\se",
                            Frames(6, [](int f) { return Character({225, 225, 215, 255}, {240, 240, 240, 255}, f); }), -14,
                            -46))
        return false;
    // The trader at his stall: the seller, the stall's seat and the smoke of its fire.
    Canvas seat(60, 40);
    seat.Rect(4, 14, 52, 22, {150, 110, 70, 255});
    seat.Rect(0, 8, 60, 8, {190, 60, 50, 255});
    Canvas snowySeat = seat;
    snowySeat.Rect(0, 4, 60, 6, {245, 245, 250, 240});
    const auto smoke = [](Rgba colour) {
        return Frames(6, [colour](int f) {
            Canvas c(20, 40);
            for (int i = 0; i < 3; ++i)
                c.Ellipse(10 + (i + f) % 3 - 1, 34 - i * 12 - f, 5 + i, 5 + i, colour);
            return c;
        });
    };
    return PutFramesAnimation(tree, npcs + "Seller", Frames(6, [](int f) {
                                  return Character({90, 60, 120, 255}, {60, 40, 30, 255}, f);
                              }),
                              0, -20) &&
           PutFramesAnimation(tree, npcs + "Seller\\seat", {seat}, 10, 10) &&
           PutFramesAnimation(tree, npcs + "Seller\\seat2", {snowySeat}, 10, 10) &&
           PutFramesAnimation(tree, npcs + "Seller\\smoke", smoke({200, 200, 200, 150}), 40, -10) &&
           PutFramesAnimation(tree, npcs + "Seller\\smoke2", smoke({230, 230, 240, 150}), 40, -10) &&
           // The quest mark takes presses on its own rectangle, which its frame offset does not move:
           // the picture starts at its corner so the mark is pressed where it is drawn.
           PutFramesAnimation(tree, "data\\images\\gui\\NPCDialog\\quest", Frames(4, [](int f) {
                                  Canvas c(16, 24);
                                  c.Rect(6, 2 + f % 2, 4, 14, {250, 210, 40, 255});
                                  c.Rect(6, 19 + f % 2, 4, 4, {250, 210, 40, 255});
                                  return c;
                              }),
                              0, 0);
}

// The corrupted field and the field it heals into, and the hut before and after its repair.
bool WriteFieldAndHut(TreeWriter& tree)
{
    const auto field = [](Rgba soil, Rgba ears) {
        Canvas c(80, 50);
        c.Ellipse(40, 25, 39, 24, soil);
        for (int row = 0; row < 5; ++row)
            c.Rect(8, 8 + row * 8, 64, 3, ears);
        return c;
    };
    Canvas hut(70, 70), broken(70, 70);
    for (Canvas* c : {&hut, &broken})
    {
        c->Ellipse(35, 66, 33, 4, {0, 0, 0, 60});
        c->Rect(10, 34, 50, 32, {170, 130, 80, 255});
        c->Rect(30, 46, 10, 20, {80, 50, 30, 255});
    }
    hut.Roof(35, 4, 0, 69, 38, {215, 185, 90, 255});
    broken.Roof(35, 18, 8, 50, 38, {150, 120, 60, 255});
    const std::string huts = "data\\images\\objects\\buildings\\ThatchedHut\\";
    return PutFramesAnimation(tree, "data\\images\\wheatFields\\corrupted_field_0",
                              {field({110, 90, 60, 255}, {120, 110, 70, 255})}, 0, 0) &&
           PutFramesAnimation(tree, "data\\images\\wheatFields\\field", {field({130, 100, 60, 255}, {230, 200, 70, 255})},
                              0, 0) &&
           PutFramesAnimation(tree, huts + "thatched_hut", {hut}, 0, 0) &&
           PutFramesAnimation(tree, huts + "thatched_hut_broken", {broken}, 0, 0);
}
} // namespace

SampleLevelGroup NatureSamples()
{
    SampleLevelGroup group;
    group.kinds = Kinds();
    group.placements = Placements();
    group.levelObjects = LevelObjects();
    group.levelMetadata = LevelMetadata();
    // wood, stone, food, people costs, level, time, food and wood profit, period; collect time and
    // people; the figure's row runs on to the water cost, the last of SampleLevelBalanceColumns.
    group.balanceRows = {{"hyiena", "0", "0", "5", "1", "0", "4", "0", "0", "0", "", ""},
                         {"Azteck", "0", "0", "0", "1", "0", "3", "0", "0", "0", "", ""},
                         {"elder", "0", "0", "0", "1", "0", "3", "0", "0", "0", "", ""},
                         {"masgic_stone", "0", "0", "0", "1", "0", "3", "0", "0", "0", "", ""},
                         // A worker takes the figure at the path's end what one trip to the well draws.
                         {"watering_humans", "0", "0", "0", "1", "0", "4", "0", "0", "0", "", "", "", "", "", "",
                          "", "", "", "5"}};
    // The stranger's hint names who he is and what a press on him does.
    group.strings = {{"azteck", "A stranger from far beyond the river. Talk to him.",
                      "Ein Fremder von jenseits des Flusses. Sprich mit ihm."}};
    group.sounds = {"tree_fall",      "tree_grow",     "watering_tree",   "hyena_call",           "hyena_feeding",
                    "hyena_move",     "treasure_bear_call", "treasure_bear_run", "treasure_bear_digging",
                    "poisoned01",     "poisoned02",    "healed",          "fish_angled_loop",     "house_finish",
                    "ferry_work",     "ship_ran_aground"};
    group.write = [](TreeWriter& tree) {
        return WriteAnimals(tree) && WriteCharacters(tree) && WriteFieldAndHut(tree);
    };
    return group;
}
} // namespace sampledata

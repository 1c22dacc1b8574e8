#include "tools/sampledata/MapScreens.h"

#include "game/app/LevelsInfo.h"
#include "testkit/EditorsFileWriter.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/SampleCanyonLevel.h"
#include "tools/sampledata/SampleLandmarkLevels.h"
#include "tools/sampledata/SampleLevel.h"
#include "tools/sampledata/SamplePuzzleLevels.h"
#include "tools/sampledata/SampleSkullLevels.h"
#include "tools/sampledata/SampleStructureLevels.h"

#include <cstdio>

namespace sampledata
{
namespace
{
constexpr int kWideWidth = 1366;
// The briefing's back picture: its height sets where the goals' heading and list begin.
constexpr int kBriefingBackHeight = 166;

std::string TwoDigits(int n)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// Where the 44 points stand: four chapters of ten in rows across the map, a bonus point after each.
void PointAnchor(int level, int& x, int& y)
{
    if (level > 40)
    {
        x = 880;
        y = 130 + 160 * (level - 41);
        return;
    }
    const int chapter = (level - 1) / 10, step = (level - 1) % 10;
    // The first point leaves room for its pop-up, which is centred over it.
    x = 140 + 72 * step;
    y = 130 + 160 * chapter + (step % 2) * 30;
}

// The pop-up's row of three: an earned star is a bright token, a star not earned a dark ring, each
// with room beside it so that the row does not read as one bar.
bool PutStarPictures(TreeWriter& tree, const std::string& map)
{
    Canvas star(24, 20);
    star.Ellipse(12, 10, 9, 9, {235, 180, 30, 255});
    star.Ellipse(12, 10, 5, 5, {255, 235, 120, 255});
    Canvas slot(24, 20);
    slot.Ellipse(12, 10, 9, 9, {90, 80, 65, 255});
    slot.Ellipse(12, 10, 6, 6, {235, 225, 195, 255});
    return PutFramesAnimation(tree, map + "star", {star}, 0, 0) &&
           PutFramesAnimation(tree, map + "star_slot", {slot}, 0, 0);
}

bool WriteMapPictures(TreeWriter& tree)
{
    const std::string map = "data\\images\\map\\";
    if (!PutPictureAnimation(tree, map + "background", kWideWidth, 768, {90, 130, 80, 255}) ||
        !PutPictureAnimation(tree, map + "logo", 300, 90, {190, 150, 70, 255}, 171, 0) ||
        !PutPictureAnimation(tree, map + "ring", 120, 120, {200, 190, 150, 120}, 1171, 640) ||
        !PutStarPictures(tree, map))
        return false;
    for (int chapter = 0; chapter <= 5; ++chapter)
    {
        const std::string name = map + "chapter_" + std::to_string(chapter);
        const int y = chapter >= 1 && chapter <= 4 ? 110 + 160 * (chapter - 1) : (chapter == 0 ? 20 : 700);
        const uint8_t shade = uint8_t(70 + 25 * chapter);
        if (!PutPictureAnimation(tree, name, 900, 40, {shade, 120, 70, 255}, 171 + 60, y) ||
            !PutPictureAnimation(tree, name + "_light", 900, 40, {255, 250, 210, 200}, 171 + 60, y))
            return false;
    }
    for (int n = 1; n <= 9; ++n)
        if (!PutPictureAnimation(tree, map + "labels\\english\\" + std::to_string(n), 90, 20, {60, 40, 20, 255},
                                 171 + 100 * n, 92))
            return false;
    const struct
    {
        const char* name;
        Rgba colour;
    } signs[] = {{"yellow", {230, 200, 40, 255}},   {"yellow_selected", {255, 230, 90, 255}},
                 {"green", {60, 170, 60, 255}},     {"green_selected", {100, 210, 100, 255}},
                 {"red", {180, 40, 30, 255}},       {"red_selected", {220, 80, 60, 255}},
                 {"star", {250, 210, 60, 255}},     {"bonus", {150, 80, 200, 255}},
                 {"bonus_selected", {190, 120, 240, 255}}};
    for (const auto& sign : signs)
        if (!PutPictureAnimation(tree, map + "big_map_point\\" + sign.name, 28, 28, sign.colour, -14, -14))
            return false;
    if (!PutPictureAnimation(tree, "data\\images\\objects\\buildings\\MainBuilding\\Flag", 24, 40,
                             {200, 40, 40, 255}))
        return false;
    for (int n = 1; n <= 10; ++n)
    {
        const std::string name = map + "big_map_objects\\" + std::to_string(n);
        const uint8_t shade = uint8_t(100 + 12 * n);
        if (!PutPictureAnimation(tree, name, 80, 60, {shade, 90, 60, 255}, -40, -30) ||
            !PutPictureAnimation(tree, name + "_gray", 80, 60, {120, 120, 120, 255}, -40, -30))
            return false;
    }
    const std::string popUp = "data\\images\\gui\\pop_up\\";
    for (const char* piece : {"corner_top", "corner_bot", "border_top", "border_bot", "side", "background",
                              "shadow_background", "shadow_corner", "shadow_frame"})
        if (!PutPictureAnimation(tree, popUp + piece, 12, 12, {245, 235, 205, 255}))
            return false;
    return true;
}

// The map record with two attractions (of levels 3 and 12) and a particle effect, the points'
// prototype and their 44 anchors.
bool WriteMapFile(TreeWriter& tree)
{
    using testkit::EditorElement;
    using testkit::EditorsNode;
    EditorsNode root("editors");
    EditorsNode record = EditorElement("Levels\\map", 1);
    record.Child(EditorElement("Objects\\MapAttractions\\3", 3).Attr("x", "330", I).Attr("y", "215", I).Attr("order", "3", I));
    record.Child(
        EditorElement("Objects\\MapAttractions\\8", 3).Attr("x", "420", I).Attr("y", "375", I).Attr("order", "12", I));
    record.Child(EditorElement("Objects\\Particles\\Edit\\goal_completed", 3).Attr("x", "512", I).Attr("y", "60", I));
    root.Child(record);
    root.Child(EditorElement("Map\\Point", 23));
    for (int level = 1; level <= 44; ++level)
    {
        int x = 0, y = 0;
        PointAnchor(level, x, y);
        root.Child(EditorElement("Map\\Point" + TwoDigits(level), 3)
                       .Attr("x", std::to_string(x), I)
                       .Attr("y", std::to_string(y), I));
    }
    return tree.Put("data/settings/levels/map.bin", testkit::EditorsText(root));
}

bool WriteBriefingPictures(TreeWriter& tree)
{
    for (const char* suffix : {"", "2", "3", "4"})
        if (!PutPictureAnimation(tree, std::string("data\\images\\BriefingScreen\\background") + suffix, kWideWidth,
                                 768, {uint8_t(60 + 30 * std::string(suffix).size()), 90, 110, 255}))
            return false;
    // The goals heading stands 10 pixels above the back picture's lower edge, and the separator at
    // the heading's top: the paper ends a little above that edge, tall enough for a description of
    // two lines, and the divider is drawn between the paper and the heading. Its height leaves room
    // below the heading for nine goal lines above the start bar, as many as a sample level starts with.
    Canvas paper(560, kBriefingBackHeight);
    paper.Rect(0, 0, 560, kBriefingBackHeight - 20, {225, 205, 160, 255});
    Canvas divider(400, 6);
    divider.Rect(0, 0, 400, 6, {120, 80, 40, 255});
    return PutFramesAnimation(tree, "data\\images\\gui\\briefing\\back", {paper}, 0, 0) &&
           PutFramesAnimation(tree, "data\\images\\gui\\briefing\\separator", {divider}, 0, -8) &&
           PutPictureAnimation(tree, "data\\images\\gui\\menu_achieve\\goal_token", 20, 20, {200, 150, 40, 255});
}
} // namespace

bool WriteMapScreens(TreeWriter& tree)
{
    return WriteMapPictures(tree) && WriteMapFile(tree) && WriteBriefingPictures(tree);
}

std::vector<std::string> LevelColumns()
{
    // Every column the game knows: one it does not find is read from the first.
    std::vector<std::string> columns;
    for (int32_t k = 0; k < Game::LevelsInfo::kColumnCount; ++k)
        columns.push_back(Game::LevelsInfo::ColumnName(k));
    return columns;
}

std::vector<std::vector<std::string>> LevelRows()
{
    const std::vector<std::string> columns = LevelColumns();
    std::vector<std::vector<std::string>> rows;
    for (int level = 1; level <= 44; ++level)
    {
        const bool bonus = level > 40;
        const int chapter = bonus ? level - 40 : (level - 1) / 10 + 1;
        // The sample level gathers food first, then wood, then its gem and its sign; the others only
        // ask for wood.
        const bool sample = level == kSampleLevel;
        // The first level: food from its bushes, a hut bought on the free place (which leaves little
        // wood), then wood from its firs.
        const bool first = level == 1;
        // The obstacle level: a road cleared, the river bridge mended and a fire lit first, then a
        // web, the pontoon, the pillar, the dam and the broken house; no more goals than its
        // briefing lists above its bar, and no more wood than it starts with.
        const bool obstacles = level == kObstacleLevel;
        // Level 23: the bridge, then the rock's fall and its heap; level 39: the fire by the troll's
        // stone, the stone, and food from the bushes.
        const bool rock = level == kRockLevel, troll = level == kTrollLevel;
        // Level 40: the troll driven off by its rune fire, the camp fire, the troll turned to
        // stone, its crystal, then the rubble before its cave.
        const bool siege = level == kSiegeLevel;
        // The canyon: stone from taking the burning gate down, then the broken house mended.
        const bool canyon = level == kCanyonLevel;
        // The set-piece levels ask for their set pieces, then fifty food: the forty they start with
        // and five from each of their two berry bushes (the main building's income adds to it as
        // time goes). Level 19 the altar's cast; level 36 the gate studied, its stone found and set;
        // level 42 the magic stone found and three stones pushed.
        const bool altar = level == kAltarLevel, gate = level == kStoneGateLevel, wall = level == kSlidingStonesLevel;
        std::vector<std::pair<std::string, std::string>> cells = {
            {"chapter_numeration", std::to_string(chapter)},
            {"level_numeration", bonus ? "999" : std::to_string(level)},
            {"wood_start", first ? "25" : std::to_string(30 + 5 * level)},
            {"stone_start", "20"},
            {"silver_start", "0"},
            {"food_start", "40"},
            {"water_start", "0"},
            {"max house level", "1"},
            {"max main building level", "1"},
            // Three stars, two stars, the band's length; the same, shorter, when hard.
            {"time1", "300"},
            {"time2", "420"},
            {"time3", "600"},
            {"time1_hardcore", "240"},
            {"time2_hardcore", "330"},
            {"time3_hardcore", "480"},
            {"wood goal",
             sample ? "60 n2" : first ? "30 n3" : obstacles || rock || troll || siege || canyon ? "" : std::to_string(10 + level)},
            {"stone goal", canyon ? "60 n1" : ""},
            {"food goal", sample ? "80 n1" : first ? "50 n1" : troll ? "80 n3" : ""},
            {"build house1 goal", first ? "1 n2" : ""},
            {"bonus 0 goal", sample ? "1 n3" : ""},
            {"find right path", sample ? "1 n4" : ""},
            // The quest objects lying about the sample level, after its first four.
            {"quest chest goal", sample ? "1 n5" : ""},
            {"collect crate boxes", sample ? "1 n6" : ""},
            {"find flowers", sample ? "1 n7" : ""},
            {"collect acorns", sample ? "1 n8" : ""},
            {"collect statue fragments", sample ? "1 n9" : ""},
            // The snow level wakes its first totem and builds a snowman after its wood.
            {"activate totem", level == kSnowLevel ? "1 n2" : ""},
            {"build snowman", level == kSnowLevel ? "1 n3" : ""},
            // Its quests: the spiders' nest, the healing herb and its cooking, the cole, the
            // snowdrift and the statue.
            {"remove spider nest", level == kSnowLevel ? "1 n4" : ""},
            {"collect cool tree", level == kSnowLevel ? "1 n5" : ""},
            {"cooking grass", level == kSnowLevel ? "1 n6" : ""},
            {"collect cole", level == kSnowLevel ? "1 n7" : ""},
            {"find shit", level == kSnowLevel ? "1 n8" : ""},
            {"repair statue2", level == kSnowLevel ? "1 n9" : ""},
            {"road woods goal", obstacles ? "3 n1" : rock ? "2 n2" : ""},
            {"bridge goal", obstacles ? "1 n2" : rock ? "1 n1" : siege ? "1 n5" : ""},
            {"light fire goal", obstacles ? "1 n3" : troll ? "1 n1" : siege ? "1 n2" : ""},
            {"kick away trol", siege ? "1 n1" : ""},
            {"kill trol", siege ? "1 n3" : ""},
            {"find stone kings", siege ? "1 n4" : ""},
            {"find_input_in_holl", troll ? "1 n2" : ""},
            {"remove web", obstacles ? "1 n4" : ""},
            {"pontoon goal", obstacles ? "1 n5" : ""},
            {"repair stone pillar", obstacles ? "1 n6" : ""},
            {"damb goal", obstacles ? "1 n7" : ""},
            {"repair chine hous", obstacles ? "1 n8" : canyon ? "1 n2" : ""},
        };
        // The set-piece levels' goals replace the wood goal (the last cell of a name wins).
        if (altar)
            cells.insert(cells.end(),
                         {{"wood goal", ""}, {"cast altar in 19 lvl", "1 n1"}, {"food goal", "50 n2"}});
        if (gate)
            cells.insert(cells.end(), {{"wood goal", ""},
                                       {"study gate", "1 n1"},
                                       {"find stone", "1 n2"},
                                       {"insert stone", "1 n3"},
                                       {"food goal", "50 n4"}});
        if (wall)
            cells.insert(cells.end(), {{"wood goal", ""},
                                       {"find stone", "1 n1"},
                                       {"insert stone", "3 n2"},
                                       {"food goal", "50 n3"}});
        // The landmarks' level: a goal for each set piece. Those that follow another wait for it
        // (">" and its type), so the briefing lists only the first six; wood and stone for the
        // bridge, the ship, the statue, the pipe and the house.
        if (level == kLandmarkLevel)
            cells.insert(cells.end(), {{"wood goal", ""},
                                       {"wood_start", "60"},
                                       {"stone_start", "50"},
                                       {"repair big bridge 3", "1 n1"},
                                       {"build ship", "1 n2"},
                                       {"remove ice floe", "2 n3"},
                                       {"collect statue fragments", "1 n4"},
                                       {"talk chinese 01", "1 n5"},
                                       {"repair chine hous", "1 n6"},
                                       {"repair statue", "1 n7 >83"},
                                       {"pipe breakage", "1 n8 >139"},
                                       {"clean field", "1 n9 >139"},
                                       {"resource to fill", "3 n10 >70"},
                                       {"repair ship", "1 n11 >137"},
                                       {"sail away", "1 n12 >129"}});
        // The skull levels ask for no wood. Level 6: the cast at the altar, then the same fifty food
        // as the set-piece levels; level 18: the fragments, the statues, the cast, the gate, then food.
        using Goals = std::vector<std::pair<std::string, std::string>>;
        if (level == kWaterfallLevel)
            for (const auto& cell :
                 Goals{{"wood goal", ""}, {"head falls task", "1 n1"}, {"food goal", "50 n2"}})
                cells.push_back(cell);
        if (level == kSandSkullLevel)
            for (const auto& cell : Goals{{"wood goal", ""},
                                          {"collect statue fragments", "3 n1"},
                                          {"repair statue", "2 n2"},
                                          {"head falls task", "1 n3"},
                                          {"open tutorial end gate", "1 n4"},
                                          {"food goal", "50 n5"}})
                cells.push_back(cell);
        // The mushroom glade: the wood restored, the crystal found, the talk, then the sprout grown.
        if (level == kGladeLevel)
        {
            cells.push_back({"wood goal", ""});
            cells.push_back({"restore trees", "1 n1"});
            cells.push_back({"find stone kings", "1 n2"});
            cells.push_back({"talk_greebnik", "1 n3"});
            cells.push_back({"grow_greeb", "1 n4"});
        }
        // Level 22: wood from a small start, most of it paid by clearing the avalanche, the rest
        // chopped: the whole avalanche and one fir are needed. Level 34: its ore dug, its wreck
        // and house. Its elder's hut and wagon wait for talks the elder and the trader give only
        // on their own levels, so it asks for neither. A later cell of a column replaces an
        // earlier one.
        // Level 40 also asks for the elder's and the trader's talks, and then for the hut and the
        // wagon those talks open.
        if (siege)
            cells.insert(cells.end(), {{"talk_elder", "1 n6"},
                                       {"talk_trader", "1 n7"},
                                       {"repear building elder", "1 n8 >77"},
                                       {"repear wagon", "1 n9 >78"}});
        if (level == kAvalancheLevel)
            cells.insert(cells.end(), {{"wood_start", "20"}, {"wood goal", "45 n1"}});
        if (level == kMineLevel)
            cells.insert(cells.end(), {{"wood goal", ""},
                                       {"find mine", "5 n1"},
                                       {"repair chine hous", "1 n2"},
                                       {"repear parsing ship", "1 n3"}});
        std::vector<std::string> row{std::to_string(level)};
        for (const std::string& column : columns)
        {
            std::string value;
            for (const auto& [name, cell] : cells)
                if (name == column)
                    value = cell;
            row.push_back(value);
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::vector<std::string>> WithMapScreenStrings(std::vector<std::vector<std::string>> rows)
{
    const std::vector<std::vector<std::string>> added = {
        {"return to main menu", "Main menu", "Hauptmenue"},
        {"map start", "Start", "Start"},
        {"map level header", "Level", "Stufe"},
        {"bonus level header", "Bonus level", "Bonusstufe"},
        {"map level points", "Points:", "Punkte:"},
        {"map level locked", "Win the level before to open this one", "Erst die Stufe davor gewinnen"},
        {"map bonus level locked 1", "Three stars in chapter 1 open it", "Drei Sterne in Kapitel 1"},
        {"map bonus level locked 2", "Three stars in chapter 2 open it", "Drei Sterne in Kapitel 2"},
        {"map bonus level locked 3", "Three stars in chapter 3 open it", "Drei Sterne in Kapitel 3"},
        {"map bonus level locked 4", "Three stars in chapter 4 open it", "Drei Sterne in Kapitel 4"},
        {"briefing header subtitle level", "The village by the river", "Das Dorf am Fluss"},
        {"briefing header goals", "Goals", "Ziele"},
        {"briefing level 1", "Bring the village to life.", "Bring das Dorf zum Leben."},
        // The broken thatched hut, the elder and the intact druid's hut take no press here: the words
        // say so, as on every level where an intact druid's hut stands.
        {"briefing level 2",
         "Gather food and wood. The thatched hut stays shut, the elder has nothing to say, the druid's hut "
         "takes no orders.",
         "Sammle Nahrung und Holz. Die Strohhuette bleibt zu, der Aelteste hat nichts zu sagen, die Huette des "
         "Druiden nimmt keine Befehle."},
        {"briefing header subtitle level 1", "The village by the river", "Das Dorf am Fluss"},
        {"briefing header subtitle level 2", "Wood for the winter", "Holz fuer den Winter"},
        // The camp fires burn or stay cold on their own and take no press.
        {"briefing level 3",
         "Clear roads, mend bridges, light fire places. The camp fires burn or stay cold on their own; the "
         "druid's hut takes no orders.",
         "Raeume Wege, repariere Bruecken, zuende Feuerstellen an. Die Lagerfeuer brennen oder bleiben kalt von "
         "selbst; die Huette des Druiden nimmt keine Befehle."},
        {"briefing header subtitle level 3", "The road by the river", "Der Weg am Fluss"},
        // The hut on this level takes no press at all, and the druids on guard only once frozen.
        {"briefing level 40",
         "Stone the troll, clear its cave, help the elder and the trader. The druid hut stays locked; druids "
         "on guard need help once frozen.",
         "Versteinere den Troll, raeume seine Hoehle, hilf dem Aeltesten und dem Haendler. Die Druidenhuette "
         "bleibt verschlossen; wachende Druiden brauchen Hilfe, wenn sie gefroren sind."},
        {"briefing header subtitle level 40", "The troll's siege", "Die Belagerung des Trolls"},
        {"briefing level 6",
         "Wake the altar and still the skull's waters. "
         "The druid's hut houses the druid and takes no orders.",
         "Wecke den Altar und bring das Wasser des Schaedels zur Ruhe. "
         "Die Huette des Druiden beherbergt den Druiden und nimmt keine Befehle."},
        {"briefing header subtitle level 6", "The skull waterfall", "Der Schaedelwasserfall"},
        {"briefing level 18",
         "Find the fragments, mend the statues, wake the altar and open the gate. "
         "The druid's hut houses the druid and takes no orders.",
         "Finde die Teile, repariere die Statuen, wecke den Altar und oeffne das Tor. "
         "Die Huette des Druiden beherbergt den Druiden und nimmt keine Befehle."},
        {"briefing header subtitle level 18", "The sand skull", "Der Sandschaedel"},
        {"briefing level 29", "Put out the burning gate, take it down for its stone and mend the house.",
         "Loesche das brennende Tor, reiss es ab fuer seinen Stein und repariere das Haus."},
        {"briefing header subtitle level 29", "The canyon gate", "Das Tor in der Schlucht"},
        {"briefing level 22", "Dig the road free when the slope comes down.",
         "Grabe den Weg frei, wenn der Hang herunterkommt."},
        {"briefing header subtitle level 22", "The village under the slope", "Das Dorf unter dem Hang"},
        // The elder and the trader talk on other levels only: here their hut and wagon stay shut.
        {"briefing level 34",
         "Dig out the mine, take the wreck apart and mend the house. The elder's hut and the wagon stay shut, "
         "their owners away.",
         "Grabe die Mine aus, zerlege das Wrack und repariere das Haus. Die Huette des Aeltesten und der Wagen "
         "bleiben zu, ihre Besitzer sind fort."},
        {"briefing header subtitle level 34", "The old mine", "Die alte Mine"},
        {"briefing level 19",
         "Let the druid wake the old altar. "
         "The druid's hut houses the druid and takes no orders.",
         "Lass den Druiden den alten Altar wecken. "
         "Die Huette des Druiden beherbergt den Druiden und nimmt keine Befehle."},
        {"briefing header subtitle level 19", "The cold altar", "Der kalte Altar"},
        {"briefing level 36",
         "Study the stone gate, find its stone in the chest and set it in. The druid's hut houses the druid "
         "and takes no orders.",
         "Erforsche das Steintor, finde seinen Stein in der Truhe und setze ihn ein. Die Huette des Druiden "
         "beherbergt den Druiden und nimmt keine Befehle."},
        {"briefing header subtitle level 36", "The stone gate", "Das Steintor"},
        {"briefing level 42", "Find the magic stone and push the wall's stones aside.",
         "Finde den Zauberstein und schiebe die Steine der Mauer beiseite."},
        {"briefing header subtitle level 42", "The wall of stones", "Die Mauer aus Steinen"},
    };
    rows.insert(rows.end(), added.begin(), added.end());
    return rows;
}
} // namespace sampledata

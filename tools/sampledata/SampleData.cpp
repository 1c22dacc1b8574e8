#include "tools/sampledata/SampleData.h"

#include "game/app/ObjectsInfo.h"

#include "tools/sampledata/Effects.h"
#include "tools/sampledata/ExperiencePoints.h"
#include "tools/sampledata/HudPictures.h"
#include "tools/sampledata/MapScreens.h"
#include "tools/sampledata/MenuDialogs.h"
#include "tools/sampledata/SampleCrossingAngles.h"
#include "tools/sampledata/SampleGuiExtras.h"
#include "tools/sampledata/SampleLevel.h"
#include "tools/sampledata/SampleMoreObstacles.h"
#include "tools/sampledata/SampleStrings.h"
#include "tools/sampledata/SampleWildlife.h"
#include "tools/sampledata/ShopData.h"
#include "tools/sampledata/Speeches.h"
#include "tools/sampledata/TitleScreens.h"
#include "tools/sampledata/TreeWriter.h"
#include "tools/sampledata/UnitData.h"

#include "testkit/CursorWriter.h"
#include "testkit/EditorsFileWriter.h"
#include "testkit/Typeface.h"
#include "testkit/SoundWriters.h"
#include "testkit/SpreadsheetWriter.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

namespace sampledata
{
namespace
{
using soundtest::EncodeOgg;
using soundtest::MakeWav;
using soundtest::Sine;

bool WriteGameIni(TreeWriter& tree)
{
    return tree.Put("game.ini", std::string("\xEF\xBB\xBF[main]\r\n"
                                            "name=Village\r\n"
                                            "xs=1024\r\n"
                                            "ys=768\r\n"
                                            "x=-1\r\n"
                                            "y=-1\r\n"
                                            "FullScreen=0\r\n"
                                            "log=1\r\n"));
}

// The game's fonts, drawn from a free typeface at about the sizes their names tell: every font the
// game names.
bool WriteFonts(TreeWriter& tree, std::string& error)
{
    using testkit::TypefaceStyle;
    const struct
    {
        const char* name;
        TypefaceStyle style;
        int pixelHeight;
    } fonts[] = {{"font", TypefaceStyle::Sans, 16},
                 {"float_text_font", TypefaceStyle::SansBold, 18},
                 {"condara18bold", TypefaceStyle::SansBold, 18},
                 {"myriadpro24regular05", TypefaceStyle::Sans, 22},
                 {"georgia", TypefaceStyle::Serif, 26},
                 {"arial17", TypefaceStyle::Sans, 17},
                 {"cooper46bold", TypefaceStyle::SerifBold, 46}};
    for (const auto& f : fonts)
    {
        std::string why;
        const testkit::TypefaceGameFont* font = testkit::SampleGameFont(f.style, f.pixelHeight, why);
        if (!font)
        {
            error = why;
            return false;
        }
        const std::string name = std::string("data/fonts/") + f.name;
        const std::string description = testkit::GameFontXml(font->maximumSymbolIndex, font->symbols);
        // A clip's words name the font by its ".font" file; the engine's font lookup finds the engine
        // font of the same glyphs by the ".fxml" description beside it.
        if (!tree.Put(name + ".font", description) ||
            !tree.Put(name + ".fxml", testkit::EngineFontXml(*font, std::string(f.name) + ".png")) ||
            !tree.Put(name + ".png", font->png))
            return false;
    }
    return true;
}
// Sounds: a tone or a burst of noise each, named by the script under the names the code plays.
std::vector<uint8_t> Tone(double hz, uint32_t frames)
{
    const std::vector<int16_t> samples = Sine(1, 22050, frames, hz, 9000);
    std::vector<uint8_t> bytes(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        bytes[2 * i] = uint8_t(uint16_t(samples[i]) & 0xFF);
        bytes[2 * i + 1] = uint8_t(uint16_t(samples[i]) >> 8);
    }
    return MakeWav(1, 22050, 16, bytes);
}

std::vector<uint8_t> Noise(uint32_t frames)
{
    // A fixed generator, so that two runs write the same bytes.
    uint32_t state = 0x1234567u;
    std::vector<uint8_t> bytes(frames * 2);
    for (uint32_t i = 0; i < frames; ++i)
    {
        state = state * 1664525u + 1013904223u;
        const int16_t v = int16_t(int32_t(state >> 16) % 12000 - 6000);
        bytes[2 * i] = uint8_t(uint16_t(v) & 0xFF);
        bytes[2 * i + 1] = uint8_t(uint16_t(v) >> 8);
    }
    return MakeWav(1, 22050, 16, bytes);
}

bool WriteSounds(TreeWriter& tree)
{
    const struct
    {
        const char* name;
        double hz; // 0: noise
    } sounds[] = {
        {"earthquake", 0.0},     {"task_completed", 660.0}, {"task_completed_up", 880.0}, {"star_lost", 330.0},
        {"boat_paddle", 0.0},    {"worker_collect", 990.0}, {"worker_collect_building", 740.0},
        {"button_click", 1200.0}, {"dialogue_open", 520.0}, {"dialogue_close", 440.0},
        // The level result: the counting, the stars and the celebration.
        {"points_count", 1500.0}, {"game_star_1", 523.0}, {"game_star_2", 659.0}, {"game_star_3", 784.0},
        {"star_fly", 700.0},      {"star_start", 880.0},  {"star_end", 1046.0},   {"game_finished", 392.0},
        {"firework", 0.0},
        // The refusal voices: missing resources and missing workers.
        {"no_food", 300.0}, {"no_wood", 320.0}, {"no_stone", 340.0}, {"no_silver", 360.0}, {"no_water", 380.0},
        {"no_worker", 280.0}, {"druid_no_path", 270.0},
        // The hammering villager's blow.
        {"worker_build_r2", 0.0}};
    std::string script;
    const auto add = [&](const std::string& name, double hz) {
        const std::string file = "data/sounds/" + name + ".wav";
        script += "[" + name + "]\r\nname=data\\sounds\\" + name + ".wav\r\n";
        return tree.Put(file, hz > 0.0 ? Tone(hz, 8820) : Noise(11025));
    };
    for (const auto& sound : sounds)
        if (!add(sound.name, sound.hz))
            return false;
    // The level's: a tone each, a little higher one after another.
    double hz = 300.0;
    for (const std::string& name : SampleLevelSounds())
        if (!add(name, hz += 23.0))
            return false;
    // A short tune of three notes for the menu.
    std::vector<int16_t> tune;
    for (double hz : {392.0, 494.0, 587.0})
    {
        const std::vector<int16_t> note = Sine(2, 44100, 11025, hz, 6000);
        tune.insert(tune.end(), note.begin(), note.end());
    }
    return tree.Put("data/sound.ini", "\xEF\xBB\xBF" + script) &&
           tree.Put("data/music/music5.ogg", EncodeOgg(2, 44100, tune)) &&
           tree.Put("data/music/Music_Level_Completed.ogg", EncodeOgg(2, 44100, Sine(2, 44100, 44100, 523.0, 6000)));
}

// The metadata with a few fields of both halves set, and the editors files with records of a few
// kinds: prototypes, plain objects, placed records and the placed texts of font editors.
bool WriteSettings(TreeWriter& tree, std::string& error)
{
    using testkit::EditorElement;
    using testkit::EditorsNode;
    using testkit::EditorsText;
    const std::string metadata =
        std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><Metadata>"
        "<Field Name=\"Objects\">") +
        SampleLevelObjectsMetadata() +
        "</Field>"
        "<Field Name=\"Level\"><Field Name=\"Earthquake\">"
        "<SimpleField Name=\"time\" Value=\"12\"/><SimpleField Name=\"d_time\" Value=\"3\"/>"
        "</Field></Field></Metadata>";
    EditorsNode editors("editors");
    editors.Child(EditorElement("Sample\\Hut", 14)
                      .Attr("hotspotx", "0.5", F)
                      .Attr("hotspoty", "0.9", F)
                      .Attr("touchwidth", "60", I)
                      .Attr("touchheight", "40", I));
    editors.Child(EditorElement("Sample\\Stone", 2).Attr("depth", "2", I));
    if (!AddSampleLevelKinds(editors, error))
        return false;
    EditorsNode texts("editors");
    texts.Child(EditorElement("Sample\\Title", 4).Attr("x", "512", I).Attr("y", "40", I).Attr("tag", "title"));
    texts.Child(EditorElement("Sample\\Hint", 4).Attr("x", "100", I).Attr("y", "700", I).Attr("tag", "hint"));
    // The head-up panel's counters, each right of its icon on the resource band.
    const char* const counters[] = {"MealValue", "WoodValue", "StoneValue", "SilverValue", "WaterValue", "PeoplesValue"};
    for (int i = 0; i < 6; ++i)
        texts.Child(EditorElement(std::string("Level\\GUI\\") + counters[i], 4)
                        .Attr("x", std::to_string(124 + 86 * i), I)
                        .Attr("y", "12", I));
    EditorsNode objects("editors");
    objects.Child(EditorElement("Sample\\Decoration", 2));
    objects.Child(EditorElement("Sample\\Placed", 3).Attr("x", "300", I).Attr("y", "200", I));
    if (!AddSampleLevelPlacements(objects, error))
        return false;
    return tree.Put("data/settings/metadata.bin", metadata) &&
           tree.Put("data/settings/editors.bin", EditorsText(editors)) &&
           tree.Put("data/settings/texts.bin", EditorsText(texts)) &&
           tree.Put("data/settings/objects.bin", EditorsText(objects));
}

std::string Sheet(const std::string& name, const std::vector<std::string>& header,
                  const std::vector<std::vector<std::string>>& rows)
{
    std::vector<std::string> head{"table_start"};
    head.insert(head.end(), header.begin(), header.end());
    std::vector<std::string> out{testkit::OdsTextRow(head)};
    for (const auto& row : rows)
        out.push_back(testkit::OdsTextRow(row));
    return testkit::OdsTable(name, out);
}

std::vector<std::string> BalanceColumns()
{
    std::vector<std::string> columns{"wood_cost",  "stone_cost",  "food_cost",  "peopels_cost", "available_on_level",
                                     "time_cost", "food_profit", "wood_profit", "time_update"};
    for (const std::string& column : SampleLevelBalanceColumns())
        columns.push_back(column);
    // Every other column the game reads stands too, empty: a missing column would read the row's
    // first cell, and an empty cell reads as the column's default.
    for (int32_t i = 0; i < Game::ObjectsInfo::kColumnCount; ++i)
        if (std::find(columns.begin(), columns.end(), Game::ObjectsInfo::ColumnName(i)) == columns.end())
            columns.push_back(Game::ObjectsInfo::ColumnName(i));
    return columns;
}

std::vector<std::vector<std::string>> Joined(std::vector<std::vector<std::string>> rows,
                                             const std::vector<std::vector<std::string>>& more)
{
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// The balance and translation spreadsheets, a few rows each, and the language choice.
bool WriteSpreadsheets(TreeWriter& tree, std::string& error)
{
    const std::string balance = testkit::OdsZip(testkit::OdsContent({
        // A key given twice keeps its later row: the level's rows come last.
        Sheet("objects", BalanceColumns(),
              Joined(WithShopBalanceRows({{"bush", "0", "0", "0", "1", "0", "3", "5", "0", "30"},
               {"nest", "0", "0", "0", "1", "0", "3", "8", "0", "45"},
               {"fishing_net", "0", "0", "0", "1", "0", "4", "10", "0", "40"},
               {"tree", "0", "0", "0", "1", "0", "6", "0", "10", "0"},
               {"burning tree", "0", "0", "0", "1", "0", "3", "0", "0", "0"},
               {"Fire Decor Burning", "0", "0", "0", "1", "0", "3", "0", "0", "0"},
               {"boat station", "20", "10", "0", "2", "0", "8", "0", "0", "0"},
               {"shuttle_station", "15", "5", "0", "2", "0", "8", "0", "0", "0"},
               {"simple npc", "0", "0", "0", "1", "0", "0", "0", "0", "0"},
               {"wheat field", "0", "0", "10", "1", "0", "0", "0", "0", "0"},
               {"thatched hut", "20", "0", "0", "2", "0", "6", "0", "0", "0"},
               {"druid hut", "30", "20", "10", "2", "5", "0", "0", "0", "0"}}), SampleLevelBalanceRows())),
        Sheet("levels", LevelColumns(), LevelRows()),
        // Points of the deeds and events the game counts: the result dialog adds the level's win
        // and its stars.
        Sheet("expirience", {"points"},
              {{"build", "10"},
               {"repair", "5"},
               {"event_level_completed", std::to_string(kLevelCompletedPoints)},
               {"event_level_good", std::to_string(kLevelGoodPoints)},
               {"event_level_brilliant", std::to_string(kLevelBrilliantPoints)},
               {"event_goal_completed", "20"},
               {"event_quest_item_earned", "10"},
               {"action_gather_food", "2"},
               {"action_gather_wood", "2"},
               {"action_collect_resources", "2"},
               {"action_remove_roadwoods", "5"},
               {"action_light_my_fire", "5"},
               {"action_activate_totem", "10"},
               {"action_build_druid_hut", "10"},
               {"action_upgrade_main_building", "10"}}),
    }));
    const std::vector<std::vector<std::string>> menus = {
        {"tutorial", "Tutorial", "Einführung"},
        {"chapter", "Chapter", "Kapitel"},
        {"level index", "Level", "Stufe"},
        {"loading", "loading", "lädt"},
        {"any key", "press any key", "eine Taste drücken"},
        {"copyright", "a village of our own making", "ein Dorf aus eigener Hand"},
        {"hello player", "Hello,", "Hallo,"},
        {"button play", "Play", "Spielen"},
        {"button profiles", "Profiles", "Profile"},
        {"button mode", "Mode", "Modus"},
        {"button options", "Options", "Optionen"},
        {"button scores", "Scores", "Punkte"},
        {"button exit", "Exit", "Ende"},
        {"message accept exit", "Leave the village?", "Das Dorf verlassen?"},
        {"button yes", "Yes", "Ja"},
        {"button no", "No", "Nein"},
        {"level completed header", "Level completed", "Stufe geschafft"},
        {"level completed time", "Time", "Zeit"},
        {"level completed points", "Points", "Punkte"},
        {"level completed points all", "All points", "Alle Punkte"},
        {"Level collect diamonds", "Collected", "Gesammelt"},
        {"level completed restart", "Again", "Nochmal"},
        {"level completed next", "Next", "Weiter"},
        {"level completed label", "Well done!", "Gut gemacht!"}};
    const std::vector<std::vector<std::string>> given =
        WithShopStrings(WithMenuDialogStrings(WithMapScreenStrings(
            Joined(ScreenStrings(), Joined(menus, Joined(SampleLevelStrings(), FirstLevelStrings()))))));
    // Each key once: a key two parts word apart stops the writer.
    std::vector<std::vector<std::string>> strings;
    if (!StringSheetRows(given, GenericStrings(), strings, error))
        return false;
    const std::string translation =
        testkit::OdsZip(testkit::OdsContent({Sheet("strings", {"english", "german"}, strings)}));
    // The engine's own table answers ini values written as "#KEY"; the sample's ini files hold none,
    // so it names its columns and no keys.
    const std::string engineTexts = testkit::OdsZip(
        testkit::OdsContent({testkit::OdsTable("texts", {testkit::OdsTextRow({"key", "variant", "en", "de"})})}));
    return tree.Put("data/settings/settings.ods", balance) && tree.Put("data/translation.ods", translation) &&
           tree.Put("data/localization.ods", engineTexts) && tree.Put("data/language.ini", std::string("english\r\n"));
}

// The six shared splines: gentle curves across the screen at different heights.
bool WriteSplines(TreeWriter& tree)
{
    const char* names[6] = {"test", "test1", "test2", "star_path", "star_path_easy", "star_lost_trail"};
    for (int i = 0; i < 6; ++i)
    {
        std::string xml = "<NaturalCubicSpline granularity=\"24\" isClosed=\"false\">";
        for (int k = 0; k < 4 + i % 2; ++k)
            xml += "<Point x=\"" + std::to_string(100 + 250 * k) + "\" y=\"" +
                   std::to_string(120 + 100 * i + (k % 2) * 60) + "\"/>";
        xml += "</NaturalCubicSpline>";
        if (!tree.Put(std::string("data/splines/") + names[i] + ".xml", xml))
            return false;
    }
    return true;
}

bool WriteCursor(TreeWriter& tree)
{
    const std::vector<uint8_t> cursor = testkit::ArrowCursorFile();
    return tree.Put("data/images/cursor.cur", std::string(cursor.begin(), cursor.end()));
}

// The index of every description file written before it.
bool WriteAnimationIndex(TreeWriter& tree)
{
    std::string index = "<animations>";
    for (const std::string& file : tree.AnimationFiles())
        index += "<animation filename=\"" + file + "\"/>";
    return tree.Put("data/animations.xml", index + "</animations>");
}
} // namespace

bool WriteSampleData(const std::filesystem::path& root, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    if (ec)
    {
        error = "cannot create " + root.string() + ": " + ec.message();
        return false;
    }
    TreeWriter tree(root, error);
    return WriteGameIni(tree) && WriteFonts(tree, error) && WriteSounds(tree) && WriteSettings(tree, error) &&
           WriteSpreadsheets(tree, error) && WriteSplines(tree) && WriteCursor(tree) && WriteTitleScreens(tree) &&
           WriteMapScreens(tree) && WriteMenuDialogs(tree) && WriteUnitData(tree) && WriteParticles(tree) &&
           WriteComic(tree) && WriteHudPictures(tree) && WriteSampleLevel(tree) && WriteFirstLevel(tree) &&
           WriteShopPictures(tree) && WriteCrossingAngles(tree) && WriteWildlife(tree) && WriteMoreObstacles(tree) &&
           WriteGuiExtras(tree) && WriteSpeeches(tree) && WriteAnimationIndex(tree) && WriteDirectoriesIndex(tree);
}

const std::set<std::string>& FilesLeftOutOnPurpose()
{
    // None: every clip a character's talks name is written, the later speeches too.
    static const std::set<std::string> files;
    return files;
}
} // namespace sampledata

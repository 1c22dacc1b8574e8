/*
 * Lists the animation names that the title, menu, briefing and map screens load, and puts each one
 * with PutAnimation. It also writes the fonts those screens name into an engine folder.
 * MenuAndMapAnimations combines a fixed list, the shared dialog frame pieces and several numbered
 * families built in loops, so adding a numbered picture means widening a loop bound.
 * PutTitleScreenAnimations puts the title list and then the whole menu-and-map list, so a test
 * that makes any of these screens needs only that one call.
 */
#pragma once
// What the opening screens, the main menu, the briefing and the map ask of the animation table,
// for tests that make them.

#include "engine/files/FileManager.h"
#include "testkit/DialogFixture.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/GameFontWriter.h"
#include "testkit/LevelFixture.h"

#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace testkit
{
// Backslash-separated animation names, unlike the forward-slash file paths that PutScreenFonts
// writes.
inline constexpr const char* kTitleScreenAnimations[] = {
    "data\\images\\StartScreen\\background",
    "data\\images\\gui\\logo\\main_menu_logo",
    "data\\images\\StartScreen\\start_screen_bar\\progress_bar_side_empty",
    "data\\images\\StartScreen\\start_screen_bar\\progress_bar_side_full",
    "data\\images\\StartScreen\\start_screen_bar\\progress_bar_shine",
    "data\\images\\StartScreen\\start_screen_bar\\progress_bar_empty",
    "data\\images\\StartScreen\\start_screen_bar\\progress_bar_full",
    "data\\images\\QuitScreen\\background",
};

// The main menu, the briefing and the map, with the panel pieces they share.
inline std::vector<std::string> MenuAndMapAnimations()
{
    std::vector<std::string> names = {
        "data\\images\\mainmenu\\main_menu",
        "data\\images\\gui\\large_menu_button\\normal",
        "data\\images\\BriefingScreen\\background",
        "data\\images\\BriefingScreen\\background2",
        "data\\images\\BriefingScreen\\background3",
        "data\\images\\BriefingScreen\\background4",
        "data\\images\\gui\\briefing\\back",
        "data\\images\\gui\\briefing\\separator",
        "data\\images\\gui\\menu_achieve\\goal_token",
        "data\\images\\map\\background",
        "data\\images\\map\\logo",
        "data\\images\\map\\ring",
        "data\\images\\map\\star",
        "data\\images\\map\\star_slot",
        "data\\images\\objects\\buildings\\MainBuilding\\Flag",
    };
    // The dialog frame pieces go in as they are, after the fixed names and before the numbered
    // ones.
    names.insert(names.end(), std::begin(kDialogFrameAnimations), std::end(kDialogFrameAnimations));
    // Five comic pages, each with an image and a light picture. The page number follows a literal
    // 0, so page 1 gives "01_comics", and a tenth page would give "010_comics", not "10_comics".
    for (int page = 1; page <= 5; ++page)
        for (const char* picture : {"image", "light"})
            names.push_back("data\\images\\mainmenu\\0" + std::to_string(page) + "_comics\\" + picture);
    for (const char* sign : {"yellow", "yellow_selected", "green", "green_selected", "red", "red_selected", "star",
                             "bonus", "bonus_selected"})
        names.push_back(std::string("data\\images\\map\\big_map_point\\") + sign);
    // Chapters run from 0 through 5, six in all, each with a plain picture and a _light picture.
    for (int chapter = 0; chapter <= 5; ++chapter)
    {
        names.push_back("data\\images\\map\\chapter_" + std::to_string(chapter));
        names.push_back("data\\images\\map\\chapter_" + std::to_string(chapter) + "_light");
    }
    // Labels are numbered 1 to 9, while the map objects that follow run 1 to 10, each with a _gray
    // twin.
    for (int n = 1; n <= 9; ++n)
        names.push_back("data\\images\\map\\labels\\english\\" + std::to_string(n));
    for (int n = 1; n <= 10; ++n)
    {
        names.push_back("data\\images\\map\\big_map_objects\\" + std::to_string(n));
        names.push_back("data\\images\\map\\big_map_objects\\" + std::to_string(n) + "_gray");
    }
    return names;
}

inline void PutTitleScreenAnimations()
{
    for (const char* name : kTitleScreenAnimations)
        PutAnimation(name);
    for (const std::string& name : MenuAndMapAnimations())
        PutAnimation(name);
}

// The fonts the menu, the briefing and the dialogs name (menu buttons, message boxes, titles), and
// any others asked for, each a small Latin font, written into the program folder.
inline void PutScreenFonts(EngineFolder& folder, std::initializer_list<const char*> others = {})
{
    // The glyph page is built once and written for every font. Each font's XML is built from the
    // same 4 and 8 as the page, so all the fonts are identical apart from their names.
    const std::vector<unsigned char> page = LatinGameFontPage(4, 8);
    std::vector<const char*> names = {"condara18bold", "arial17", "myriadpro24regular05", "georgia"};
    // Extra names are appended after the four the screens use. A name given twice is simply
    // written twice.
    names.insert(names.end(), others.begin(), others.end());
    for (const char* name : names)
    {
        folder.Put(std::string("data/fonts/") + name + ".font", GameFontXml(127, LatinGameFont(4, 8)));
        folder.Put(std::string("data/fonts/") + name + ".png", std::string(page.begin(), page.end()));
    }
    // Runs once, after the last Put, rather than after each file.
    fileForgetListings();
}
} // namespace testkit

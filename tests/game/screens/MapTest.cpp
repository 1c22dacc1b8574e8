/*
 * Exercises the map screen and the points, chapters and attractions it builds from a map file
 * written into the test folder. SetUp registers each map picture at a known size and offset and
 * gives attraction kinds 1 to 10 the variants 0 to 9. It also fills 44 level rows and adds the
 * current player, whose level ratings the tests set. Expected positions follow from those sizes: a
 * point sign's frame starts 12 left and 10 above its anchor, and a colour attraction's box starts
 * 5 right and 6 below its anchor. The tests clear currentScreen after each map.
 */
#include "game/screens/Map.h"

#include "engine/files/Folders.h"
#include "game/app/LevelsInfo.h"
#include "game/presentation/AnimationObject.h"
#include "game/screens/MapAttraction.h"
#include "game/screens/MapChapter.h"
#include "game/screens/MapPoint.h"
#include "game/types/EditorRegistry.h"
#include "game/types/KindEditors.h"
#include "testkit/EditorsFileWriter.h"

#include "game/screens/ScreensTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

namespace
{
using namespace Game;
using testkit::EditorElement;
using testkit::EditorsNode;

class MapTest : public screentest::ScreensTest
{
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        for (const char* name : {"yellow", "yellow_selected", "green", "green_selected", "red", "red_selected", "star",
                                 "bonus", "bonus_selected"})
            Image(std::string("data\\images\\map\\big_map_point\\") + name, 24, 20, -12, -10);
        Image("data\\images\\objects\\buildings\\MainBuilding\\Flag", 10, 30);
        Image("data\\images\\gui\\large_menu_button\\normal", 200, 60);
        for (const char* name : {"data\\images\\map\\background", "data\\images\\map\\logo", "data\\images\\map\\ring",
                                 "data\\images\\map\\star", "data\\images\\map\\star_slot"})
            Image(name, 20, 20);
        for (int c = 0; c <= 5; ++c)
        {
            Image("data\\images\\map\\chapter_" + std::to_string(c), 40, 40);
            lights.push_back(Image("data\\images\\map\\chapter_" + std::to_string(c) + "_light", 40, 40));
        }
        for (int n = 1; n <= 9; ++n)
            english.push_back(Image("data\\images\\map\\labels\\english\\" + std::to_string(n), 30, 10));
        for (int n = 1; n <= 10; ++n)
        {
            // Colour attractions carry an offset of 5, 6 and gray ones none. Kind n gets variant n
            // - 1, so colour[3] belongs to kind 4.
            colour.push_back(Image("data\\images\\map\\big_map_objects\\" + std::to_string(n), 50, 40, 5, 6));
            gray.push_back(Image("data\\images\\map\\big_map_objects\\" + std::to_string(n) + "_gray", 50, 40));
            MapAttractionEditor::GetOrCreate(PoolString(("Objects\\MapAttractions\\" + std::to_string(n)).c_str()))
                ->variant = n - 1;
        }
        for (const char* name : {"corner_top", "corner_bot", "border_top", "border_bot", "side", "background",
                                 "shadow_background", "shadow_corner", "shadow_frame"})
            Image(std::string("data\\images\\gui\\pop_up\\") + name, 8, 8);
        EditParticlesObjectEditor::GetOrCreate(PoolString("Objects\\Particles\\Edit\\glow"));
        for (int n = 1; n <= 44; ++n)
        {
            LevelInfo row;
            // Levels 1 to 40 get chapters 1 to 4, ten levels each. Bonus levels 41 to 44 get
            // chapters 1 to 4 and number 999.
            row.chapterNumber = n > 40 ? n - 40 : (n - 1) / 10 + 1;
            row.levelNumber = n > 40 ? 999 : n;
            game->levels.levels.Append(row);
        }
        // The player is kept, so the tests can set level ratings and read comics state.
        player = &AddPlayer(u"Anna", true);
        game->requestedScreen = NoScreenRequest;
        game->fade = -1.0f;
    }

    // The map file: the map record with two attractions (levels 3 and 12) and a particle effect,
    // the points' prototype and the 44 point anchors.
    void PutMapFile()
    {
        EditorsNode root{"editors"};
        EditorsNode record = EditorElement("Levels\\map", 1);
        record.Child(EditorElement("Objects\\MapAttractions\\4", 3).Attr("x", "300").Attr("y", "200").Attr("order", "3"));
        record.Child(EditorElement("Objects\\MapAttractions\\7", 3).Attr("x", "500").Attr("y", "400").Attr("order", "12"));
        record.Child(EditorElement("Objects\\Particles\\Edit\\glow", 3).Attr("x", "10").Attr("y", "10"));
        root.Child(record);
        root.Child(EditorElement("Map\\Point", 23));
        // Point names are two-digit, Point01 to Point44, with anchors at x = 20n; Point03 is at
        // 60, for example.
        for (int n = 1; n <= 44; ++n)
            root.Child(EditorElement("Map\\Point" + std::string(n < 10 ? "0" : "") + std::to_string(n), 3)
                           .Attr("x", std::to_string(20 * n))
                           .Attr("y", "300"));
        // The listings are dropped after writing, so the map sees the new file.
        folder.Put("data/settings/levels/map.bin", testkit::EditorsText(root));
        fileForgetListings();
    }

    Handle<Map> MakeMap()
    {
        Handle<Map> map = CreateMap();
        game->currentScreen = map;
        return map;
    }

    // Ratings as the cases use them: -1 locked, 0 open, and higher values won.
    void SetRatings(int from, int to, int rating)
    {
        for (int n = from; n <= to; ++n)
            player->GetLevelStats(n)->Rating = rating;
    }

    // Maps a 1-based level to the map's 0-based point list.
    MapPoint& Point(Map& map, int level) { return *dynamic_cast<MapPoint*>(map.points.At(level - 1).Get()); }
    MapChapter& Chapter(Map& map, int c) { return *dynamic_cast<MapChapter*>(map.chapters.At(c).Get()); }

    template <class T> std::vector<T*> ObjectsOf(Map& map)
    {
        std::vector<T*> out;
        for (int32_t i = 0; i < map.objects.Count(); ++i)
            if (auto* object = dynamic_cast<T*>(map.ObjectAt(i)))
                out.push_back(object);
        return out;
    }

    Player* player = nullptr;
    std::vector<AnimationResource*> lights, english, colour, gray;
};

TEST_F(MapTest, TheMapFileIsReadOnceAndItsObjectsRebuiltOnEveryVisit)
{
    PutMapFile();
    for (int visit = 0; visit < 2; ++visit)
    {
        Handle<Map> map = MakeMap();
        std::vector<MapAttraction*> attractions = ObjectsOf<MapAttraction>(*map.Get());
        ASSERT_EQ(2u, attractions.size());
        EXPECT_EQ(3, map->mapRecord->records.Count());
        // Attraction 4 has variant 3, so it uses colour[3]; attraction 7 has variant 6, so it uses
        // gray[6].
        EXPECT_EQ(colour[3], attractions[0]->colourImage->resource.Get());
        EXPECT_EQ(gray[6], attractions[1]->grayImage->resource.Get());
        // The colour picture's box at the anchor.
        EXPECT_EQ(305.0f, attractions[0]->x);
        EXPECT_EQ(206.0f, attractions[0]->y);
        EXPECT_EQ(44, map->points.Count());
        // Point 3's anchor is at 60, and its sign starts 12 to the left of it.
        EXPECT_EQ(60.0f - 12.0f, Point(*map.Get(), 3).x);
        EXPECT_TRUE(Point(*map.Get(), 41).bonus);
        EXPECT_FALSE(Point(*map.Get(), 40).bonus);
        // Six chapters, 0 to 5, each with a light.
        EXPECT_EQ(6u, ObjectsOf<MapChapter>(*map.Get()).size());
        // Removing the file between visits changes nothing: it was read once.
        folder.Put("data/settings/levels/map.bin", "");
        fileForgetListings();
        game->currentScreen = Handle<>();
    }
}

TEST_F(MapTest, SelectionFollowsTheFirstLockedPoint)
{
    PutMapFile();
    struct Case
    {
        const char* name;
        std::vector<std::array<int, 3>> ratings; // from, to, rating
        int selected;
        int chapter;
    };
    const Case cases[] = {
        {"new player", {}, 1, 1},
        {"chapter one won", {{1, 10, 2}, {11, 11, 0}}, 11, 2},
        {"all forty won", {{1, 40, 3}}, 40, 4},
        {"forty open, bonus open", {{1, 39, 3}, {40, 40, 0}, {41, 41, 0}}, 40, 4},
        {"forty won, bonus open", {{1, 40, 3}, {41, 41, 0}}, 41, 1},
        {"nothing locked", {{1, 40, 2}, {41, 44, 0}}, 40, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case starts from level 1 open and all other levels locked, then applies its own
        // ratings.
        SetRatings(2, 44, -1);
        SetRatings(1, 1, 0);
        for (const auto& r : c.ratings)
            SetRatings(r[0], r[1], r[2]);
        Handle<Map> map = MakeMap();
        // In chapter one won, levels 1 to 10 are won, 11 is open and 12 is locked, so 11 is
        // selected and chapter 2 is lit. In forty won, bonus open, level 41 is selected and
        // chapter 1 is lit, because row 41 carries chapter 1. When level 40 is only open, it stays
        // selected although bonus 41 is open too.
        EXPECT_EQ(c.selected, map->selectedLevel);
        EXPECT_TRUE(map->startButton->enabled);
        for (int level = 1; level <= 44; ++level)
            EXPECT_EQ(level == c.selected, Point(*map.Get(), level).selected) << level;
        for (int chapter = 0; chapter <= 5; ++chapter)
            EXPECT_EQ(chapter == c.chapter, Chapter(*map.Get(), chapter).lit) << chapter;
        game->currentScreen = Handle<>();
    }
}

TEST_F(MapTest, StartGoesThroughTheFirstComicOrTheBriefingAndBackToTheMenu)
{
    PutMapFile();
    Handle<Map> map = MakeMap();
    ASSERT_EQ(1, map->selectedLevel);
    // Starting level 1 requests screen 3001 and unlocks the first comics page. The players file
    // must then exist in the user folder.
    map->OnStartClicked(Handle<>());
    EXPECT_EQ(3001, game->requestedScreen);
    EXPECT_EQ(0.0f, game->fade);
    EXPECT_EQ(1, player->GetCurrentStats()->ComicsUnlocked.At(0));
    EXPECT_TRUE(std::filesystem::exists(std::string(appGetUserFolder()) + "/players.xml"));

    // Opened while the map stands: the point takes its state again.
    Point(*map.Get(), 2).SetStateFromRating(0);
    game->fade = -1.0f;
    Point(*map.Get(), 2).OnMouseDown(FloatPoint{}, 0);
    EXPECT_EQ(2, map->selectedLevel);
    EXPECT_TRUE(Chapter(*map.Get(), 1).lit);
    // A double click on the selected point starts it through the map.
    Point(*map.Get(), 2).OnDoubleClick(FloatPoint{});
    // A double click on the selected point requests screen 2.
    EXPECT_EQ(2, game->requestedScreen);

    map->OnMainMenuClicked(Handle<>());
    // The main-menu button requests screen 1000.
    EXPECT_EQ(1000, game->requestedScreen);
    game->currentScreen = Handle<>();
}

TEST_F(MapTest, PointsDrawTheirStateAndTheFlagOfTheSelection)
{
    struct Case
    {
        int level;
        int rating;
        bool hovered;
        const char* image;
        float dx, dy;
        bool badge;
    };
    // Each case gives a level, rating and hover state, the expected sign picture, a shift of the
    // sign, and whether a third quad (the badge) is drawn. Bonus signs are shifted by -7, -10, and
    // only a non-bonus point rated 3 gets the badge.
    const Case cases[] = {
        {5, -1, false, "red", 0, 0, false},           {5, -1, true, "red_selected", 0, 0, false},
        {5, 0, false, "yellow", 0, 0, false},         {5, 0, true, "yellow_selected", 0, 0, false},
        {5, 2, false, "green", 0, 0, false},          {5, 3, true, "green_selected", 0, 0, true},
        {42, 0, false, "bonus", -7, -10, false},      {42, 3, true, "bonus_selected", -7, -10, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.image);
        Handle<MapPoint> point = CreateMapPoint(c.level);
        point->placementRecord->x = 100;
        point->placementRecord->y = 200;
        point->bonus = c.level > 40;
        point->SetStateFromRating(c.rating);
        point->hovered = c.hovered;
        point->selected = true;
        point->selectionFade = 0.5f;
        DrawnCorners();
        point->Draw(*queue);
        std::vector<screentest::Corners> quads = DrawnCorners();
        // The sign is drawn first and the flag second, then the badge if there is one.
        ASSERT_EQ(c.badge ? 3u : 2u, quads.size());
        // The sign at the anchor (its frame starts 12 left and 10 above).
        EXPECT_EQ(100.0f + c.dx - 12.0f, quads[0].c[0].x);
        EXPECT_EQ(200.0f + c.dy - 10.0f, quads[0].c[0].y);
        // The flag, half faded.
        const bool bonus = c.level > 40;
        // A bonus point's flag is 1 further left and 10 higher than a plain point's.
        EXPECT_EQ(bonus ? 80.0f : 81.0f, quads[1].c[0].x);
        EXPECT_EQ(bonus ? 103.0f : 113.0f, quads[1].c[0].y);
        // The device log is cleared, so each case counts only its own draws.
        device.ClearLog();
    }
}

TEST_F(MapTest, AClickOnALockedPointDoesNothingAndOnAnOpenOneClicksOnlyWhenNew)
{
    PutMapFile();
    Handle<Map> map = MakeMap();
    MapPoint& locked = Point(*map.Get(), 7);
    const int before = Plays();
    // A click on a locked point selects nothing, plays no sound and keeps level 1 selected.
    locked.OnMouseDown(FloatPoint{}, 0);
    EXPECT_FALSE(locked.selected);
    EXPECT_EQ(before, Plays());
    EXPECT_EQ(1, map->selectedLevel);
    MapPoint& first = Point(*map.Get(), 1);
    // Clicking the point that is already selected plays no sound either.
    first.OnMouseDown(FloatPoint{}, 0);
    EXPECT_EQ(before, Plays());
    player->GetLevelStats(2)->Rating = 0;
    MapPoint& second = Point(*map.Get(), 2);
    second.SetStateFromRating(0);
    second.OnMouseDown(FloatPoint{}, 0);
    // Selecting a different open point plays one sound and moves the selection away from point 1.
    EXPECT_EQ(before + 1, Plays());
    EXPECT_FALSE(first.selected);
    game->currentScreen = Handle<>();
}

TEST_F(MapTest, ChapterLightPulsesWithItsFadeAndRestoresTheBlend)
{
    Handle<MapChapter> chapter = CreateMapChapter(2);
    chapter->lit = true;
    chapter->Update(0.25f);
    // A quarter second of being lit raises the fade to 0.5.
    EXPECT_FLOAT_EQ(0.5f, chapter->lightFade);
    DrawnCorners();
    chapter->Draw(*queue);
    // No blend preset is left selected after the draw.
    EXPECT_EQ(nullptr, queue->SelectedPreset());
    queue->Flush();
    grFlush();
    ASSERT_EQ(1u, device.draws.size());
    // The light's alpha is the pulse times the fade of 0.5, truncated to 0–255 and read from the
    // top byte of the diffuse colour.
    const float factor = (std::sin(0.75f) * 0.1f + 0.5f) * 0.5f;
    EXPECT_EQ(uint32_t(int(factor * 255.0f) & 255), device.draws[0].vertices[0].diffuse >> 24);
    device.ClearLog();
    chapter->lit = false;
    chapter->Update(1.0f);
    // A full second unlit brings the fade down to exactly 0, not below it.
    EXPECT_EQ(0.0f, chapter->lightFade);
}

TEST_F(MapTest, AnAttractionIsGrayUntilItsLevelIsWonAndAStrangeVariantShowsNothing)
{
    PutMapFile();
    SetRatings(3, 3, 2);
    Handle<Map> map = MakeMap();
    std::vector<MapAttraction*> attractions = ObjectsOf<MapAttraction>(*map.Get());
    ASSERT_EQ(2u, attractions.size());
    // Level 3 is won (rating 2), so the attraction with order 3 is completed; the one with order
    // 12 is not.
    EXPECT_TRUE(attractions[0]->completed);
    EXPECT_FALSE(attractions[1]->completed);

    ObjectEditor* odd = MapAttractionEditor::GetOrCreate(PoolString("Objects\\MapAttractions\\odd"));
    // Variant 12 is past the ten registered pictures, so the attraction has no width and draws no
    // quads.
    odd->variant = 12;
    Handle<MapAttraction> none = CreateMapAttraction(odd);
    none->UpdateBounds();
    EXPECT_EQ(0.0f, none->width);
    DrawnCorners();
    none->Draw(*queue);
    EXPECT_TRUE(DrawnCorners().empty());
    game->currentScreen = Handle<>();
}

TEST_F(MapTest, LabelsFollowTheLanguageFileOnlyWhenItsLabelsExist)
{
    std::vector<AnimationResource*> german;
    for (int n = 1; n <= 9; ++n)
        german.push_back(Image("data\\images\\map\\labels\\german\\" + std::to_string(n), 30, 10));
    struct Case
    {
        const char* line;
        bool german;
    };
    // Only a plain name whose label pictures exist is used, with the trailing CR/LF removed. An
    // unknown language, and names with a path in them, fall back to English.
    const Case cases[] = {{"german\r\n", true}, {"klingon\n", false}, {"..\\german", false}, {"a/german", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        folder.Put("data/language.ini", c.line);
        fileForgetListings();
        Handle<Map> map = MakeMap();
        int found = 0;
        for (int32_t i = 0; i < map->objects.Count(); ++i)
            if (auto* image = dynamic_cast<AnimationObject*>(map->ObjectAt(i)))
                if (image->layer == 1)
                {
                    EXPECT_EQ((c.german ? german : english)[size_t(found)], image->GetAnimation()->resource.Get());
                    ++found;
                }
        EXPECT_EQ(9, found);
        game->currentScreen = Handle<>();
    }
}

TEST_F(MapTest, WithoutTheMapFileThePointsAndButtonsStillStand)
{
    // No map file was written, so there are no attractions, but all 44 points still stand and
    // level 1 is selected.
    Handle<Map> map = MakeMap();
    EXPECT_EQ(0u, ObjectsOf<MapAttraction>(*map.Get()).size());
    EXPECT_EQ(44, map->points.Count());
    EXPECT_EQ(1, map->selectedLevel);
    game->currentScreen = Handle<>();
}

TEST_F(MapTest, AnAttractionOfAnUnknownLevelStaysGray)
{
    EditorsNode root{"editors"};
    EditorsNode record = EditorElement("Levels\\map", 1);
    // Order 45 has no row, and the second attraction has no order at all. Even with every level
    // won, neither may show as completed.
    record.Child(EditorElement("Objects\\MapAttractions\\2", 3).Attr("order", "45"));
    record.Child(EditorElement("Objects\\MapAttractions\\3", 3));
    root.Child(record);
    folder.Put("data/settings/levels/map.bin", testkit::EditorsText(root));
    fileForgetListings();
    SetRatings(1, 44, 3);
    Handle<Map> map = MakeMap();
    for (MapAttraction* attraction : ObjectsOf<MapAttraction>(*map.Get()))
        EXPECT_FALSE(attraction->completed);
    game->currentScreen = Handle<>();
}

TEST_F(MapTest, PlacedRecordsFollowObjectsAddedAndRemovedAtRunTime)
{
    PutMapFile();
    Handle<Map> map = MakeMap();
    ObjectEditor* kind = MapAttractionEditor::GetOrCreate(PoolString("Objects\\MapAttractions\\5"));
    auto* placement = new GameObjectEditor();
    placement->prototype = kind;
    Handle<MapAttraction> added = CreateMapAttraction(kind);
    added->editorRecord = kind;
    added->placementRecord = placement;
    // Adding a placed attraction appends its placement record, as the fourth record after the
    // three from the file.
    EXPECT_TRUE(map->OnObjectAdded(added));
    EXPECT_EQ(4, map->mapRecord->records.Count());
    EXPECT_EQ(placement, map->mapRecord->records.At(3));
    // A point's kind is not entered.
    EXPECT_FALSE(map->OnObjectAdded(map->points.At(0)));
    EXPECT_TRUE(map->OnObjectRemoved(added));
    EXPECT_EQ(3, map->mapRecord->records.Count());
    // Removing drops the record again; a second removal finds nothing and returns false.
    EXPECT_FALSE(map->OnObjectRemoved(added));
    game->currentScreen = Handle<>();
}
} // namespace

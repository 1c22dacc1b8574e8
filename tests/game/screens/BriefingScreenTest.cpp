/*
 * Checks the briefing screen that CreateBriefingScreen builds for a level: which chapter
 * background it picks, where its header, subtitle, description and goal labels sit, how its bar
 * holds back the start, and what it does for a level with no row. The fixture registers every
 * picture the screen loads at a known size. It fills the level table with 45 rows and clears the
 * screen request and fade, so a test can see what the screen asks for. Labels are read back from
 * the screen's object list in the order they were added. Expected positions are worked out from a
 * panel at x 192 that is 640 wide.
 */
#include "game/screens/BriefingScreen.h"

#include "game/app/LevelsInfo.h"
#include "game/app/StartTables.h"
#include "game/gui/Label.h"

#include "game/screens/ScreensTestSupport.h"
#include "testkit/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace Game;

// The four chapter backgrounds, in the order of the indexes used by ChapterBackgroundByLevel;
// SetUp keeps their resources in backgrounds at those indexes.
const char* const kBackgrounds[] = {"data\\images\\BriefingScreen\\background",
                                    "data\\images\\BriefingScreen\\background2",
                                    "data\\images\\BriefingScreen\\background3",
                                    "data\\images\\BriefingScreen\\background4"};

class BriefingScreenTest : public screentest::ScreensTest
{
protected:
    // Goal text keys are built here and released in TearDown; the goal rows and goal labels need
    // them. The remaining pictures are registered at fixed sizes, and the layout expectations
    // below are worked from those sizes, for example the goal token's 20 x 16.
    void SetUp() override
    {
        ScreensTest::SetUp();
        BuildGoalTextKeys();
        for (const char* name : kBackgrounds)
            backgrounds.push_back(Image(name, 20, 10));
        Image("data\\images\\gui\\briefing\\back", 300, 120);
        Image("data\\images\\gui\\briefing\\separator", 200, 8);
        Image("data\\images\\gui\\menu_achieve\\goal_token", 20, 16);
        for (const char* name : testkit::kTitleScreenAnimations)
            Image(name, 100, 20);
        // 45 rows: one past the last briefing.
        for (int n = 1; n <= 45; ++n)
        {
            LevelInfo row;
            // Levels 1 to 10 get chapter 1 and 11 to 20 get chapter 2. Level 41 works out as 40 /
            // 10 + 1 = 5, and so do levels 42 to 45.
            row.chapterNumber = (n - 1) / 10 + 1;
            row.levelNumber = n;
            game->levels.levels.Append(row);
        }
        // Both are reset so that any request or fade seen later comes from the screen under test.
        game->requestedScreen = NoScreenRequest;
        game->fade = -1.0f;
    }

    void TearDown() override
    {
        ReleaseGoalTextKeys();
        ScreensTest::TearDown();
    }

    // Levels are 1-based and the table is 0-based, so level 7 is entry 6.
    LevelInfo& Row(int n) { return game->levels.levels.At(n - 1); }

    // Copies exactly Length() characters, so the comparison does not depend on a terminator.
    static std::u16string Text(const PoolWString& s) { return std::u16string(s.CStr(), size_t(s.Length())); }

    // Keeps only the objects that are labels, in object-list order; buttons, images and the bar
    // are skipped.
    std::vector<Label*> Labels(BriefingScreen& screen)
    {
        std::vector<Label*> out;
        for (int32_t i = 0; i < screen.objects.Count(); ++i)
            if (auto* label = dynamic_cast<Label*>(screen.ObjectAt(i)))
                out.push_back(label);
        return out;
    }

    std::vector<AnimationResource*> backgrounds;
};

TEST_F(BriefingScreenTest, ChapterBackgroundByLevel)
{
    // Pairs of level and expected background index, with -1 for none. Levels 41 to 44 carry
    // chapter 5 in their rows, yet they expect backgrounds 0 to 3 in turn. Level 45 has a row and
    // still expects no background.
    const std::pair<int, int> cases[] = {{1, 0},  {10, 0}, {41, 0}, {11, 1}, {20, 1}, {42, 1}, {21, 2},
                                         {30, 2}, {43, 2}, {31, 3}, {40, 3}, {44, 3}, {45, -1}};
    for (const auto& [level, background] : cases)
    {
        SCOPED_TRACE(level);
        Handle<BriefingScreen> screen = CreateBriefingScreen(level);
        // With no background, the handle itself must be empty; otherwise its animation must use
        // the resource registered for that index.
        if (background < 0)
            EXPECT_FALSE(screen->chapterBackground.Get());
        else
            EXPECT_EQ(backgrounds[size_t(background)], screen->chapterBackground->resource.Get());
    }
}

TEST_F(BriefingScreenTest, HeaderSubtitleAndDescription)
{
    struct Case
    {
        int chapter, numeration;
        std::u16string header;
    };
    // Chapter 0 takes the tutorial header, and numeration 999 takes the bonus header whatever the
    // chapter is (4 here). Each other row shows its chapter and index.
    const Case cases[] = {{2, 5, u"chapter 2 - level index 5"},
                          {0, 3, u"tutorial - level index 3"},
                          {4, 999, u"bonus level header"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.numeration);
        // The same row is rewritten for each case, so only the header should change; the subtitle
        // and description keys always carry the level's own number, 7.
        Row(7).chapterNumber = c.chapter;
        Row(7).levelNumber = c.numeration;
        Handle<BriefingScreen> screen = CreateBriefingScreen(7);
        std::vector<Label*> labels = Labels(*screen.Get());
        ASSERT_GE(labels.size(), 4u);
        // Header, subtitle, description, goals header, in the order they were added.
        EXPECT_EQ(c.header, Text(labels[0]->text));
        // The header is centred in the 640-wide panel that starts at 192, so a 100-wide header
        // would sit at x 462.
        EXPECT_EQ(192.0f + (640.0f - labels[0]->width) / 2.0f, labels[0]->x);
        EXPECT_EQ(284.0f, labels[0]->y);
        EXPECT_EQ(u"briefing header subtitle level 7", Text(labels[1]->text));
        // Subtitle at 284 + 32 + 10 = 326.
        EXPECT_EQ(284.0f + 32.0f + 10.0f, labels[1]->y);
        Label* description = labels[2];
        EXPECT_EQ(u"briefing level 7", Text(description->text));
        EXPECT_EQ(620, description->layer);
        // Description at 326 + 32 + 30 = 388, which is below the goals header at 374.
        EXPECT_EQ(284.0f + 32.0f + 10.0f + 32.0f + 30.0f, description->y);
        EXPECT_EQ(u"briefing header goals", Text(labels[3]->text));
        // Back at 264, 120 high: the separator and the goals header 10 above its bottom.
        EXPECT_EQ(374.0f, screen->separatorPosition.y);
        EXPECT_EQ(374.0f, labels[3]->y);

        // The description is drawn last.
        for (int i = 0; i < 3; ++i)
            screen->Update(0.017f);
        screen->Draw(*queue);
        // After three updates and a draw, the description is the last entry in the object list.
        EXPECT_EQ(description, screen->ObjectAt(screen->objects.Count() - 1));
    }

    // The level's own title and description, never the shared key's text with the number after it.
    game->strings.Insert(PoolString("briefing header subtitle level"), StringInfo(PoolWString(u"Any level")));
    game->strings.Insert(PoolString("briefing level"), StringInfo(PoolWString(u"Any level")));
    game->strings.Insert(PoolString("briefing header subtitle level 7"),
                         StringInfo(PoolWString(u"The seventh")));
    game->strings.Insert(PoolString("briefing level 7"), StringInfo(PoolWString(u"Seven things to do.")));
    Handle<BriefingScreen> screen = CreateBriefingScreen(7);
    std::vector<Label*> labels = Labels(*screen.Get());
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(u"The seventh", Text(labels[1]->text));
    EXPECT_EQ(u"Seven things to do.", Text(labels[2]->text));
}

TEST_F(BriefingScreenTest, GoalsWithoutPrerequisitesAreListedInOneCentredBlock)
{
    LevelInfo& row = Row(3);
    row.goals.At(3).target = 5;   // counted
    row.goals.At(7).target = 1;   // no count for one
    row.goals.At(106).target = 5; // never counted
    row.goals.At(9).target = 4;   // waits for another goal: not listed
    row.goals.At(9).prerequisites.Append(3);
    Handle<BriefingScreen> screen = CreateBriefingScreen(3);
    std::vector<Label*> labels = Labels(*screen.Get());
    // Four header labels plus three goal lines. Goal 9 waits on goal 3, so it adds no label.
    ASSERT_EQ(7u, labels.size());
    // In type order, each its goal text (the key, as the strings table is empty).
    std::vector<std::u16string> want;
    for (int type : {3, 7, 106})
        want.push_back(Text(gGame->strings.GetText(GetGoalTextKey(type))));
    // Only type 3 shows its target: type 7 has a target of 1, and type 106 is never counted.
    want[0] += u" (5)";
    float widest = 0;
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(want[i], Text(labels[4 + i]->text));
        widest = std::max(widest, labels[4 + i]->width);
    }
    // Token 20 x 16, then 4 pixels, then the text; the block centred in the panel.
    const float left = 192.0f + (640.0f - (widest + 4.0f + 20.0f)) / 2.0f;
    ASSERT_EQ(3, screen->tokenPositions.Count());
    // The first goal line starts 32 + 10 below the goals header at 374, that is at 416.
    float y = 374.0f + 32.0f + 10.0f;
    for (int i = 0; i < 3; ++i)
    {
        Label* label = labels[4 + size_t(i)];
        // The text starts 24 to the right of the token: 20 for the token and 4 for the gap.
        EXPECT_EQ(left + 24.0f, label->x);
        EXPECT_EQ(y, label->y);
        EXPECT_EQ(left, screen->tokenPositions.At(i).x);
        // The 16-high token is centred on its line; on a 20-high label it sits 2 lower than the
        // text.
        EXPECT_EQ(y + (label->height - 16.0f) / 2.0f, screen->tokenPositions.At(i).y);
        // Lines are 5 apart, so with 20-high labels they sit at 416, 441 and 466.
        y += label->height + 5.0f;
    }
}

TEST_F(BriefingScreenTest, TheBarEasesOverFiveSecondsAndOnlyThenAPressStartsTheLevel)
{
    Handle<BriefingScreen> screen = CreateBriefingScreen(12);
    // 174 + 550 - 20 - 10 = 694.
    EXPECT_EQ(174.0f + 550.0f - 20.0f - 10.0f, screen->bar->y);
    EXPECT_EQ(1, screen->bar->layer);
    screen->Update(1.25f);
    // 1.25 s is a quarter of the five seconds, and (1 - cos(π · 0.25)) / 2 ≈ 0.1464, so the bar
    // has eased in rather than risen linearly.
    EXPECT_NEAR(0.1464f, screen->bar->value, 1e-3f);
    screen->Update(3.65f); // 4.9 s
    // At 4.9 s the bar is not yet full, so this press must not request anything.
    screen->OnMouseDown(FloatPoint{10.0f, 10.0f}, 0);
    EXPECT_EQ(NoScreenRequest, game->requestedScreen);
    screen->Update(0.1f);
    // At 5.0 s the bar reaches exactly 1.
    EXPECT_EQ(1.0f, screen->bar->value);
    screen->OnMouseDown(FloatPoint{10.0f, 10.0f}, 0);
    // Only now does a press request screen 112, starting a new fade at 0.
    EXPECT_EQ(112, game->requestedScreen);
    EXPECT_EQ(0.0f, game->fade);
}

TEST_F(BriefingScreenTest, ALevelWithoutARowAsksForTheMap)
{
    // With no rows, level 5 has nothing to show, so the screen is built with no bar and no
    // objects.
    game->levels.levels.Clear();
    Handle<BriefingScreen> screen = CreateBriefingScreen(5);
    EXPECT_FALSE(screen->bar.Get());
    EXPECT_EQ(0, screen->objects.Count());
    // Not while the switch that made it still runs.
    game->fade = 0.7f;
    screen->Update(0.017f);
    EXPECT_EQ(NoScreenRequest, game->requestedScreen);
    game->fade = -1.0f;
    screen->Update(0.017f);
    // Once no fade is running (-1), the next update requests screen 2000.
    EXPECT_EQ(2000, game->requestedScreen);
    screen->OnMouseDown(FloatPoint{1.0f, 1.0f}, 0);
    // A press does not change the request, and drawing the empty screen must still work.
    EXPECT_EQ(2000, game->requestedScreen);
    screen->Draw(*queue);
}
} // namespace

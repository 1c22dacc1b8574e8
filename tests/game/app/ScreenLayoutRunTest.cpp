// What a player reads and presses on the menus and the briefing stands clear of the frames' lower
// bars and of the briefing's divider, as the screens lay themselves out on the sample tree; every
// goal a level starts with is drawn in its briefing above the start bar, in a goal line's words.
#include "GameRunFixture.h"

#include "game/buildings/BuildPlace.h"
#include "game/gui/Button.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/Label.h"
#include "game/gui/MessageBox.h"
#include "game/gui/ProgressBar.h"
#include "game/hud/GUI.h"
#include "game/hud/ShopDialog.h"
#include "game/level/Level.h"
#include "testkit/DrawnPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{
using gamerun::GameRunTest;

// A frame's lower bar is drawn 4 pixels below the top of its lower corners.
float LowerBarTop(const Game::DialogFrame& frame, float frameBottom)
{
    return frameBottom - Game::FrameH(frame.cornerBottom) + 4.0f;
}

float Bottom(const Game::GameObject& object)
{
    return object.y + object.height;
}

template <class T> std::vector<T*> OnTheScreen()
{
    std::vector<T*> found;
    auto* screen = dynamic_cast<Game::GameScreen*>(gGame->currentScreen.Get());
    for (int32_t i = 0; screen != nullptr && i < screen->objects.Count(); ++i)
        if (auto* object = dynamic_cast<T*>(screen->objects.ItemAt(i).Get()))
            found.push_back(object);
    return found;
}

// The paper of a frame as drawn: the largest picture drawn within the frame's rectangle (the pieces
// of the frame and what stands on the paper are all smaller).
FloatRect PaperWithin(const testkit::DrawnPicture& drawn, const FloatRect& frame)
{
    FloatRect paper{0.0f, 0.0f, 0.0f, 0.0f};
    for (const testkit::DrawnPicture::Box& b : drawn.boxes)
    {
        const bool within = b.left >= frame.x && b.right <= frame.x + frame.width && b.top >= frame.y &&
                            b.bottom <= frame.y + frame.height;
        if (within && (b.right - b.left) * (b.bottom - b.top) > paper.width * paper.height)
            paper = FloatRect{b.left, b.top, b.right - b.left, b.bottom - b.top};
    }
    return paper;
}

// What is drawn no larger than the area with its middle in it; with `within` false, the rest.
testkit::DrawnPicture PartWithin(const testkit::DrawnPicture& drawn, const FloatRect& area,
                                 bool within = true)
{
    testkit::DrawnPicture part;
    for (size_t i = 0; i < drawn.boxes.size(); ++i)
    {
        const testkit::DrawnPicture::Box& b = drawn.boxes[i];
        const float mx = (b.left + b.right) * 0.5f, my = (b.top + b.bottom) * 0.5f;
        const bool small = b.right - b.left <= area.width + 1.0f && b.bottom - b.top <= area.height + 1.0f;
        if (within == (small && mx >= area.x && mx <= area.x + area.width && my >= area.y &&
                       my <= area.y + area.height))
        {
            part.boxes.push_back(b);
            part.triangles.push_back(drawn.triangles[i]);
        }
    }
    return part;
}

// What is drawn with its middle in the area, as one rectangle.
FloatRect DrawnWithin(const testkit::DrawnPicture& drawn, const FloatRect& area)
{
    return PartWithin(drawn, area).Bounds();
}

void ExpectOnThePaper(const FloatRect& drawn, const FloatRect& paper)
{
    EXPECT_GT(drawn.width * drawn.height, 0.0f);
    EXPECT_GE(drawn.x, paper.x);
    EXPECT_GE(drawn.y, paper.y);
    EXPECT_LE(drawn.x + drawn.width, paper.x + paper.width);
    EXPECT_LE(drawn.y + drawn.height, paper.y + paper.height);
}

// The buttons of an open question, placed in the box, end above the box's lower bar and are drawn
// on its paper.
void ExpectButtonsOnThePaper(Game::GameScreen& screen, Game::MessageBox& box, testkit::ArmedRecorder& recorder)
{
    const float bar = LowerBarTop(box.frame, Bottom(box));
    EXPECT_LE(box.y + Bottom(*box.yesButton.Get()), bar);
    EXPECT_LE(box.y + Bottom(*box.noButton.Get()), bar);
    recorder.armed = true;
    const testkit::DrawnPicture drawn = testkit::DrawnPictureOf(screen, box, recorder);
    recorder.armed = false;
    const FloatRect paper = PaperWithin(drawn, FloatRect{box.x, box.y, box.width, box.height});
    for (const Game::Button* button : {box.yesButton.Get(), box.noButton.Get()})
    {
        SCOPED_TRACE(button == box.yesButton.Get() ? "yes" : "no");
        ExpectOnThePaper(
            DrawnWithin(drawn, FloatRect{box.x + button->x, box.y + button->y, button->width, button->height}), paper);
    }
}

class ScreenLayoutRunTest : public GameRunTest
{
};

TEST_F(ScreenLayoutRunTest, TheGreetingAndTheExitQuestionsButtonsStandOnTheirPaper)
{
    NameTheFirstPlayer();
    if (HasFatalFailure())
        return;
    // The menu's panel ends at y 740.
    EXPECT_LE(Bottom(*menu->greeting.Get()), LowerBarTop(menu->panel, 740.0f));
    // The panel is drawn by the menu itself, under its objects: a whole frame shows it.
    recorder.armed = true;
    Frame();
    const testkit::DrawnPicture frame = testkit::PictureOfDraws(recorder.draws);
    const testkit::DrawnPicture greeting = testkit::DrawnPictureOf(*menu, *menu->greeting.Get(), recorder);
    recorder.armed = false;
    ExpectOnThePaper(greeting.Bounds(), PaperWithin(frame, FloatRect{337.0f, 200.0f, 350.0f, 540.0f}));

    PressAt(OnScreen(*MenuButton(*menu, "button exit")));
    Game::MessageBox* question = WaitForTheQuestion();
    ASSERT_NE(nullptr, question);
    ExpectButtonsOnThePaper(*menu, *question, recorder);
}

// The level's question whether to leave it for the map: its yes and no stand on its paper.
TEST_F(ScreenLayoutRunTest, TheQuestionWhetherToLeaveALevelHasItsButtonsOnItsPaper)
{
    Game::Level* level = OpenFromTheMap(3);
    ASSERT_NE(nullptr, level);
    Game::MessageBox* question = AskToLeaveForTheMap(*level);
    ASSERT_NE(nullptr, question);
    ExpectButtonsOnThePaper(*level, *question, recorder);
}

class BriefingTextsRunTest : public GameRunTest, public ::testing::WithParamInterface<int32_t>
{
};

// A description that runs to two lines (levels 29, 4 and 34) ends above the divider, which is drawn
// above the goals' heading, and the goals end above the bar.
TEST_P(BriefingTextsRunTest, TheBriefingsTextsClearItsDivider)
{
    Game::Map* map = ChooseOnTheMap(GetParam());
    ASSERT_NE(nullptr, map);
    PressAt(OnScreen(*map->startButton.Get()));
    ASSERT_TRUE(RunUntil(
        [] { return dynamic_cast<Game::BriefingScreen*>(gGame->currentScreen.Get()) != nullptr; }, 200));
    auto* briefing = static_cast<Game::BriefingScreen*>(gGame->currentScreen.Get());
    const FloatRect line = Game::FrameOf(briefing->separator);
    const float dividerTop = briefing->separatorPosition.y + line.y;
    const float dividerBottom = dividerTop + line.height;
    const Game::Label* description = nullptr;
    const Game::Label* heading = nullptr;
    std::vector<const Game::Label*> goals;
    for (const Game::Label* label : OnTheScreen<Game::Label>())
    {
        if (label->layer == 620)
            description = label;
        else if (label->y == briefing->separatorPosition.y)
            heading = label;
        else if (label->y > briefing->separatorPosition.y)
            goals.push_back(label);
    }
    ASSERT_NE(nullptr, description);
    ASSERT_NE(nullptr, heading);
    EXPECT_GT(description->height, heading->height * 1.5f);
    EXPECT_LE(Bottom(*description), dividerTop);
    EXPECT_LE(dividerBottom, heading->y);
    ASSERT_FALSE(goals.empty());
    for (const Game::Label* goal : goals)
        EXPECT_LE(Bottom(*goal), briefing->bar->y);
}

INSTANTIATE_TEST_SUITE_P(Levels, BriefingTextsRunTest, ::testing::Values(29, 4, 34),
                         [](const ::testing::TestParamInfo<int32_t>& info)
                         { return "Level" + std::to_string(info.param); });

// On a screen wider than the playfield, the bands beside a level show its side tiles, widened to the
// band: ten rows on the left of the playfield and ten on its right, one tile to a row.
TEST_F(ScreenLayoutRunTest, TheBandsBesideALevelShowItsSideTiles)
{
    Game::Level* level = OpenFromTheMap(2);
    ASSERT_NE(nullptr, level);
    ASSERT_EQ(20, level->sideTiles.Count());
    const size_t before = recorder.draws.size();
    recorder.armed = true;
    Frame();
    recorder.armed = false;
    constexpr float kRow = 76.8f;
    std::set<int> left, right;
    for (size_t d = before; d < recorder.draws.size(); ++d)
    {
        host::RecordedDraw draw = recorder.draws[d];
        draw.vertices = recorder.OnScreen(d);
        for (const testkit::DrawnPicture::Box& b : testkit::PictureOfDraws({draw}).boxes)
        {
            const int row = int(std::lround(b.top / kRow));
            if (std::fabs(b.top - float(row) * kRow) > 0.5f || std::fabs(b.bottom - b.top - kRow) > 0.5f)
                continue;
            if (std::fabs(b.left + 171.0f) < 0.5f && std::fabs(b.right) < 0.5f)
                left.insert(row);
            else if (std::fabs(b.left - 1024.0f) < 0.5f && std::fabs(b.right - 1195.0f) < 0.5f)
                right.insert(row);
        }
    }
    const std::set<int> rows{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(rows, left);
    EXPECT_EQ(rows, right);
}

// Level 29's shop, opened by a press on a free place: its close button stands on the frame's top
// right corner, not beside it over the river, and a press where it is drawn closes the shop.
TEST_F(ScreenLayoutRunTest, TheShopsCloseButtonStandsOnItsFramesCorner)
{
    Game::Level* level = OpenFromTheMap(29);
    ASSERT_NE(nullptr, level);
    std::vector<Game::BuildPlace*> places = All<Game::BuildPlace>(*level);
    const auto place =
        std::find_if(places.begin(), places.end(),
                     [](const Game::BuildPlace* p) { return p->free && p->reachable && p->IsEnabled(); });
    ASSERT_NE(places.end(), place);
    // The level opens with a quake that holds every press (and shuts the shop) until the gate stands.
    ASSERT_TRUE(RunUntil([&] { return level->quakeActive; }, 40));
    ASSERT_TRUE(RunUntil([&] { return !level->inputRestricted; }, 200));
    PressAt(ShownMiddle(**place));
    auto& shop =
        *dynamic_cast<Game::ShopDialog*>(dynamic_cast<Game::GUI*>(level->panel.Get())->shopDialog.Get());
    ASSERT_TRUE(RunUntil([&] { return shop.openValue >= 1.0f; }, 20));
    Frame();
    Game::Button* close = nullptr;
    for (int32_t i = 0; i < shop.children.Count(); ++i)
        if (auto* button = dynamic_cast<Game::Button*>(shop.children.items.ItemAt(i).Get()))
            close = button;
    ASSERT_NE(nullptr, close);

    recorder.armed = true;
    const testkit::DrawnPicture drawn = testkit::DrawnPictureOf(*level, shop, recorder);
    recorder.armed = false;
    const FloatRect area = FloatRect{shop.x + close->x, shop.y + close->y, close->width, close->height};
    const FloatRect button = DrawnWithin(drawn, area);
    const testkit::DrawnPicture frame = PartWithin(drawn, area, false);
    ASSERT_GT(button.width * button.height, 0.0f);
    // The frame is drawn under the button's middle, and the button ends within the frame's right edge.
    const FloatPoint middle{button.x + button.width * 0.5f, button.y + button.height * 0.5f};
    EXPECT_TRUE(frame.Covers(middle)) << middle.x << ", " << middle.y;
    const float frameRight = frame.Bounds().x + frame.Bounds().width;
    EXPECT_LE(button.x + button.width, frameRight);
    // Of the frame, only its sides stand out past the shop's edge, by 5: no bar runs on beyond them.
    EXPECT_LE(frameRight, shop.x + shop.width + 5.0f);

    PressAt(middle);
    EXPECT_FALSE(shop.isOpen);
}

struct BriefingCase
{
    int32_t level;
    // Lines the level's briefing must show among its goals.
    std::vector<std::string> lines;
};

class BriefingGoalsRunTest : public GameRunTest, public ::testing::WithParamInterface<BriefingCase>
{
protected:
    // A bonus level is open to the profile too.
    void BeforeTheMap(std::map<int32_t, int32_t>& ratings) override { ratings.emplace(GetParam().level, 0); }
};

TEST_P(BriefingGoalsRunTest, EveryGoalIsDrawnAboveTheBarInAGoalLinesWords)
{
    const BriefingCase& c = GetParam();
    Game::Map* map = ChooseOnTheMap(c.level);
    ASSERT_NE(nullptr, map);
    PressAt(OnScreen(*map->startButton.Get()));
    ASSERT_TRUE(RunUntil(
        [] { return dynamic_cast<Game::BriefingScreen*>(gGame->currentScreen.Get()) != nullptr; }, 200));
    auto* briefing = static_cast<Game::BriefingScreen*>(gGame->currentScreen.Get());
    ASSERT_TRUE(RunUntil([] { return gGame->fade < 0.0f; }, 50));

    // The goals the level starts with: a target and nothing to wait for.
    const Game::LevelInfo& row = gGame->levels.levels.At(c.level - 1);
    size_t starting = 0;
    for (int32_t type = 0; type < row.goals.Count(); ++type)
        if (row.goals.At(type).target > 0 && row.goals.At(type).prerequisites.Count() == 0)
            ++starting;

    const float headingY = briefing->separatorPosition.y;
    const float barTop = briefing->bar->y;
    float headingBottom = headingY;
    std::vector<Game::Label*> goals;
    for (int32_t i = 0; i < briefing->objects.Count(); ++i)
        if (auto* label = dynamic_cast<Game::Label*>(briefing->ObjectAt(i)))
        {
            if (label->y == headingY)
                headingBottom = label->y + label->height;
            else if (label->y > headingY && label->layer != 620)
                goals.push_back(label);
        }
    ASSERT_EQ(starting, goals.size());

    std::vector<std::string> shown;
    for (Game::Label* goal : goals)
    {
        const std::string text = std::string(goal->text.ToNarrow().CStr());
        shown.push_back(text);
        SCOPED_TRACE(text);
        // A goal line names a task; a sentence ending in a full stop is an object's hint.
        EXPECT_NE('.', text.empty() ? '.' : text.back());
        recorder.armed = true;
        const testkit::DrawnPicture drawn = testkit::DrawnPictureOf(*briefing, *goal, recorder);
        recorder.armed = false;
        ASSERT_FALSE(drawn.Empty());
        const FloatRect glyphs = drawn.Bounds();
        EXPECT_GE(glyphs.y, headingBottom);
        EXPECT_LE(glyphs.y + glyphs.height, barTop);
    }
    // Each goal in words of its own.
    std::vector<std::string> distinct = shown;
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(distinct.end(), std::adjacent_find(distinct.begin(), distinct.end()));
    for (const std::string& line : c.lines)
        EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), line)) << line;
}

// Levels 2 and 32 start with nine goals; 42 finds a magic stone and pushes three of its wall's stones
// aside with it, and 36 finds its gate's stone, in lines that name neither; 18 mends two statues; 23
// counts its rock's fall and the heap it leaves; 40, whose bridges start whole, counts its cave's rubble
// on the bridges' line.
INSTANTIATE_TEST_SUITE_P(
    Levels, BriefingGoalsRunTest,
    ::testing::Values(BriefingCase{2, {"Diamonds", "Statue fragments"}},
                      BriefingCase{32, {"Mend the broken statue", "Clear the snowdrift"}},
                      BriefingCase{42,
                                   {"Find the stone that opens the way", "Open the way with the stone (3)"}},
                      BriefingCase{36, {"Find the stone that opens the way", "Open the way with the stone"}},
                      BriefingCase{18, {"Statues mended (2)"}},
                      BriefingCase{23, {"Road blocks and fallen rocks (2)"}},
                      BriefingCase{40, {"Bridges broken at the start, or cave rubble"}}),
    [](const ::testing::TestParamInfo<BriefingCase>& info) { return "Level" + std::to_string(info.param.level); });
} // namespace

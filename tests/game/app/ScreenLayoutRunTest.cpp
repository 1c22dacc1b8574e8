// What a player reads and presses on the menus and the briefing stands clear of the frames' lower
// bars and of the briefing's divider, as the screens lay themselves out on the sample tree.
#include "GameRunFixture.h"

#include "game/gui/ControlDraw.h"
#include "game/gui/Label.h"
#include "game/gui/MessageBox.h"
#include "game/gui/ProgressBar.h"

#include <gtest/gtest.h>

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

// The buttons of an open question, placed in the box, end above the box's lower bar.
void ExpectButtonsAboveTheBar(const Game::MessageBox& box)
{
    const float bar = LowerBarTop(box.frame, Bottom(box));
    EXPECT_LE(box.y + Bottom(*box.yesButton.Get()), bar);
    EXPECT_LE(box.y + Bottom(*box.noButton.Get()), bar);
}

class ScreenLayoutRunTest : public GameRunTest
{
};

TEST_F(ScreenLayoutRunTest, TheGreetingAndTheExitQuestionsButtonsStayAboveTheLowerBars)
{
    NameTheFirstPlayer();
    if (HasFatalFailure())
        return;
    // The menu's panel ends at y 740.
    EXPECT_LE(Bottom(*menu->greeting.Get()), LowerBarTop(menu->panel, 740.0f));

    PressAt(OnScreen(*MenuButton(*menu, "button exit")));
    Game::MessageBox* question = nullptr;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            const std::vector<Game::MessageBox*> open = OnTheScreen<Game::MessageBox>();
            question = open.empty() ? nullptr : open.front();
            return question != nullptr && question->openValue >= 1.0f;
        },
        60));
    ExpectButtonsAboveTheBar(*question);
}

// Level 29's description runs to two lines: it ends above the divider, which is drawn above the
// goals' heading, and the goals end above the bar.
TEST_F(ScreenLayoutRunTest, TheBriefingsTextsClearItsDivider)
{
    Game::Map* map = ChooseOnTheMap(29);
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
} // namespace

#include "game/app/GameFrame.h"
#include "game/screens/QuitScreen.h"

#include "core/MemoryManager.h"

#include <gtest/gtest.h>

namespace
{
// Steps of the game's fixed length until the quit flag is set; the seconds it took.
float SecondsUntilQuit(Game::QuitScreen& screen, float pressAt)
{
    float t = 0.0f;
    for (int step = 0; step < 1000 && !QuitFlag; ++step)
    {
        if (pressAt >= 0.0f && t >= pressAt && screen.showing)
            screen.OnMouseDown(FloatPoint{500.0f, 400.0f}, 0);
        screen.Update(0.017f);
        t += 0.017f;
    }
    return QuitFlag ? t : -1.0f;
}

TEST(QuitScreenTest, QuitsAfterTheFadeThatAPressOrTheShowingTimeStarts)
{
    struct Case
    {
        float pressAt;
        float quitAt;
    };
    const Case cases[] = {{2.0f, 3.0f}, {-1.0f, 7.0f}, {0.0f, 1.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pressAt);
        MemoryManager::ResetForTests();
        QuitFlag = 0;
        {
            Handle<Game::QuitScreen> screen = CreateQuitScreen();
            EXPECT_EQ(1.0f, screen->alpha);
            EXPECT_NEAR(c.quitAt, SecondsUntilQuit(*screen.Get(), c.pressAt), 0.05f);
        }
        QuitFlag = 0;
    }
}
} // namespace

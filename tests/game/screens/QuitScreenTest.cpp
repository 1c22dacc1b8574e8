#include "game/app/GameFrame.h"
#include "game/screens/QuitScreen.h"

#include "game/presentation/RenderQueue.h"

#include "game/gui/GuiTestSupport.h"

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

class QuitScreenTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        background = AddImage("data\\images\\quitscreen\\background", 5.0f, 3.0f, 40.0f, 30.0f);
        QuitFlag = 0;
    }
    void TearDown() override
    {
        QuitFlag = 0;
        GuiTest::TearDown();
    }
    AnimationResource* background = nullptr;
};

TEST_F(QuitScreenTest, QuitsAfterTheFadeThatAPressOrTheShowingTimeStarts)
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
        QuitFlag = 0;
        Handle<Game::QuitScreen> screen = CreateQuitScreen();
        EXPECT_EQ(1.0f, screen->alpha);
        EXPECT_NEAR(c.quitAt, SecondsUntilQuit(*screen.Get(), c.pressAt), 0.05f);
    }
}

TEST_F(QuitScreenTest, ThePictureAndTheCentredClosingLineFadeTogether)
{
    game->strings.Insert(PoolString("copyright"), Game::StringInfo(PoolWString(u"ab ab")));
    FontTable.Insert(PoolString("data\\fonts\\condara18bold.font"), font.Get());
    Handle<Game::QuitScreen> screen = CreateQuitScreen();
    // Kept out of the shared atlas.
    EXPECT_EQ(0, background->atlasAllowed);
    // Objects of the screen are not drawn.
    Handle<Game::GameObject> object = CreateObject<Game::GameObject>();
    screen->AddObject(object);
    screen->OnMouseDown(FloatPoint{1.0f, 1.0f}, 0);
    screen->Update(0.5f);
    screen->Draw(*queue);
    const auto boxes = Boxes();
    // The picture at the widest display's left edge plus its offset, then four glyphs: the line is
    // 50 wide and 32 high, centred on 1024 and ending at 748.
    ASSERT_EQ(5u, boxes.size());
    EXPECT_EQ((Box{-166.0f, 3.0f, 40.0f, 30.0f, guitest::Argb(127, 255, 255, 255)}), boxes[0]);
    EXPECT_EQ(487.0f, boxes[1].x);
    EXPECT_EQ(716.0f, boxes[1].y);
    EXPECT_EQ(guitest::Argb(127, 0, 0, 0), boxes[1].colour);
}
} // namespace

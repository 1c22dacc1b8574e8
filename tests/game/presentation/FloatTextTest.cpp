/*
 * Tests the floating labels made by CreateResourceFloatText, which combine the text "ab" with the
 * "wood" icon. ShowAt centres a label on a point and adds it to the game's current screen. Each
 * Update then raises it, and after a while the label stops being shown, fades, and removes itself
 * from the screen. Draw scales the label about its centre using FloatTextShowScaleCurve at the
 * label's `pop` value, and it restores the transform afterwards.
 */
#include "game/presentation/FloatText.h"

#include "game/app/Game.h"
#include "game/app/StartTables.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/TextTestSupport.h"

#include <gtest/gtest.h>

using Game::FloatText;
using prestest::Argb;
using prestest::Rgba;

namespace
{
// The float texts' font is the two-glyph test font; a game object with a current screen.
class FloatTextTest : public prestest::TextDrawTest
{
protected:
    void SetUp() override
    {
        TextDrawTest::SetUp();
        // This builds the curves the labels read, including FloatTextShowScaleCurve, which the
        // draw test evaluates.
        BuildStartCurves();
        folder.Put("Data/Fonts/float_text_font.font", EngineFolder::Read(folder.program + "fonts/two.font"));
        folder.Put("Data/Fonts/float_text_font.png", EngineFolder::Read(folder.program + "fonts/two.png"));
        game = CreateObject<Game::Game>();
        // The labels reach the screen through gGame's currentScreen, so both must be set before
        // any ShowAt.
        gGame = game.Get();
        screen = CreateObject<Game::GameScreen>();
        game->currentScreen = screen;
        AddIcon("wood");
    }
    void TearDown() override
    {
        // These are released before the base TearDown, with the global cleared between them.
        screen = Handle<Game::GameScreen>();
        gGame = nullptr;
        game = Handle<Game::Game>();
        TextDrawTest::TearDown();
    }

    Handle<FloatText> Make() { return CreateResourceFloatText(PoolWString(u"ab"), PoolString("wood"), Rgba(9, 9, 9, 255)); }

    Handle<Game::Game> game;
    Handle<Game::GameScreen> screen;
};
} // namespace

TEST_F(FloatTextTest, NeverShownDrawsNothingAndStays)
{
    Handle<FloatText> label = Make();
    // The width of 20 and height of 32 are those of "ab" in the two-glyph test font.
    EXPECT_EQ(label->layer, 6);
    EXPECT_EQ(label->width, 20.0f);
    EXPECT_EQ(label->height, 32.0f);
    for (int i = 0; i < 200; ++i)
        label->Update(0.017f);
    // A label that was never shown keeps a life of -1 and an alpha of 0, however many updates run.
    EXPECT_EQ(label->life, -1.0f);
    EXPECT_EQ(label->alpha, 0.0f);
    label->Draw(*queue);
    EXPECT_TRUE(Quads().empty());
    EXPECT_EQ(screen->objects.Count(), 0);
}

TEST_F(FloatTextTest, RisesFadesAndLeavesTheScreen)
{
    Handle<FloatText> label = Make();
    // ShowAt centres the 20 x 32 label on the point: x = 50 - 10 = 40 and y = 116 - 16 = 100.
    label->ShowAt(FloatPoint(50.0f, 116.0f));
    EXPECT_EQ(label->x, 40.0f);
    EXPECT_EQ(label->y, 100.0f);
    ASSERT_EQ(screen->objects.Count(), 1);

    int fadingFrom = 0, removedIn = 0;
    float y = 100.0f;
    // The loop stops at the update in which the label leaves the screen.
    for (int update = 1; update <= 200 && removedIn == 0; ++update)
    {
        label->Update(0.017f);
        if (!label->shown && fadingFrom == 0)
            fadingFrom = update;
        if (screen->objects.Count() == 0)
            removedIn = update;
        else
            y -= 20.0f * 0.017f;
    }
    EXPECT_EQ(fadingFrom, 79);
    // Updates 1 to 98 each raise the label, so y = 100 - 98 × 0.34 = 66.68.
    EXPECT_EQ(removedIn, 99);
    EXPECT_EQ(label->y, y);
    EXPECT_NEAR(label->y, 66.68f, 1e-3);
}

TEST_F(FloatTextTest, DrawScalesAboutTheCentreAndRestoresTheTransform)
{
    Handle<FloatText> label = Make();
    label->ShowAt(FloatPoint(50.0f, 116.0f));
    label->Update(0.017f);
    // This is the scale Draw applies about the centre (x + 10, y + 16).
    const float s = FloatTextShowScaleCurve.Evaluate(label->pop);
    const float cx = label->x + 10.0f, cy = label->y + 16.0f;
    label->Draw(*queue);
    // An identity transform after Draw shows that the scaling was undone.
    EXPECT_EQ(queue->transform2D.identity, 1);

    const std::vector<Quad> quads = Quads();
    // There are three quads: the two glyphs, then the icon at index 2.
    ASSERT_EQ(quads.size(), 3u);
    // Glyph "a" stands at (x - 10, y) rounded before the scaling; its alpha is the label's.
    const uint8_t alpha = uint8_t(int(label->alpha * 255.0f) & 255);
    const float ax = RoundHalfDown(label->x - 10.0f), ay = RoundHalfDown(label->y);
    EXPECT_NEAR(quads[0].x, cx + (ax - cx) * s, 1e-3);
    EXPECT_NEAR(quads[0].y, cy + (ay - cy) * s, 1e-3);
    EXPECT_EQ(quads[0].colour, Argb(alpha, 9, 9, 9));
    // The icon 2 pixels right of the text's end, centred on the label's height, in white.
    const float ix = RoundHalfDown(label->x + 10.0f + 2.0f), iy = RoundHalfDown(label->y + (32.0f - 8.0f) * 0.5f);
    EXPECT_NEAR(quads[2].x, cx + (ix - cx) * s, 1e-3);
    EXPECT_NEAR(quads[2].y, cy + (iy - cy) * s, 1e-3);
    EXPECT_EQ(quads[2].colour, Argb(alpha, 255, 255, 255));
}

/*
 * Checks the decorated panel that DialogFrame draws. PanelPieces builds the expected rectangle,
 * rotation, pivot and mirroring of each of the 29 quads over a given rectangle. ExpectPanel
 * compares those pieces, in order, with recorded quads starting at a given index. The first test
 * draws the main menu and then the briefing screen and expects the same pieces over each screen's
 * own rectangle. The second test draws a frame at half alpha and checks that the glow goes out in
 * a batch of its own at reduced alpha while the next batch stays opaque.
 */
#include "game/gui/DialogFrame.h"
#include "game/screens/BriefingScreen.h"
#include "game/screens/MainMenu.h"

#include "game/app/LevelsInfo.h"
#include "game/app/StartTables.h"
#include "game/presentation/DrawState.h"

#include "game/screens/ScreensTestSupport.h"
#include "testkit/ScreenFixture.h"

#include <gtest/gtest.h>

namespace
{
using screentest::Expected;
using screentest::Corners;

// One expected quad: its unrotated rectangle, its rotation in radians, its pivot as a fraction of
// the rectangle, and whether it is drawn flipped.
struct Piece
{
    FloatRect rect;
    float angle;
    FloatPoint pivot;
    bool mirrored;
};

float Snap(float v)
{
    const float f = std::floor(v);
    return v - f > 0.5f ? f + 1.0f : f;
}

// The panel's 29 pieces over a rectangle, from the frame's tables, with the sizes of the fixture:
// glow 35 x 27 (border 12 high), shadow corner 12 x 14 (edge 6), corners 40 x 30 and 42 x 28,
// borders 20 and 18 high, sides 24 and 22 wide, weave 30 x 51.
std::vector<Piece> PanelPieces(FloatRect r)
{
    const float X = r.x, Y = r.y, W = r.width, H = r.height, R = X + W, B = Y + H;
    // Half the glow's size, snapped: 17.5 and 13.5 both round down, giving a = 17 and b = 13.
    const float a = Snap(35 / 2.0f), b = Snap(27 / 2.0f);
    const float q = kPi / 2;
    const FloatPoint bl{0, 1}, tl{0, 0}, mid{0.5f, 0.5f};
    const float weaveY = Snap(Y + (H - 51) / 2);
    // Height left for each side strip once the two corners and the weave are taken out, halved;
    // for the menu's 540-high panel, (540 - 109) / 2 = 215.5 snaps to 215, and weaveY is 200 +
    // 244.5 snapped to 444.
    const float g = Snap((H - 30 - 28 - 51) / 2);
    // Order matters because ExpectPanel matches element i to the i-th recorded quad: the eight
    // glow pieces, eight shadow pieces, the fill, the corners, the borders, the weaves and then
    // the side strips.
    return {
        {{X + a, Y - b, 35, 27}, -q, bl, false},
        {{X + a, B - b - 27, 35, 27}, kPi, bl, false},
        {{R - a, Y - b, 35, 27}, 0, bl, false},
        {{R - a, B - b - 27, 35, 27}, q, bl, false},
        {{X + a, Y - b, W - 35, 12}, 0, tl, false},
        {{R - a, B + b, W - 35, 12}, kPi, tl, false},
        {{R + a, Y + b + 1, H - 27, 12}, q, tl, false},
        {{X - a, B - b, H - 27, 12}, -q, tl, false},
        {{X + 2, Y + 2, 12, 14}, -q, mid, false},
        {{R - 12 - 2, Y + 2, 12, 14}, 0, mid, false},
        {{R - 12 - 2, B - 2 - 14, 12, 14}, q, mid, false},
        {{X + 2, B - 2 - 14, 12, 14}, kPi, mid, false},
        {{X + 2 + 12, Y + 2, W - 28, 6}, 0, mid, false},
        {{R - 2, Y + 2 + 14, H - 32, 6}, q, tl, false},
        {{X + 2 + 12, B - 2 - 14, W - 28, 6}, kPi, mid, false},
        {{X + 2, B - 2 - 14, H - 32, 6}, -q, tl, false},
        {{X + 14, Y + 16, W - 28, H - 32}, 0, tl, false},
        {{X, Y, 40, 30}, 0, tl, false},
        {{R - 40, Y, 40, 30}, 0, tl, true},
        {{X, B - 28, 42, 28}, 0, tl, false},
        {{R - 42, B - 28, 42, 28}, 0, tl, true},
        {{X + 40, Y, W - 80, 20}, 0, tl, false},
        {{X + 42, B - 28 + 4, W - 84, 18}, 0, tl, false},
        {{X - 8, weaveY, 30, 51}, 0, tl, false},
        {{R - 13, weaveY, 30, 51}, 0, tl, true},
        {{X, Y + 30, 24, g}, 0, tl, false},
        {{R - 24, Y + 30, 24, g}, 0, tl, true},
        {{X, Y + 28 + 51 + g, 22, g}, 0, tl, false},
        {{R - 22, Y + 28 + 51 + g, 22, g}, 0, tl, true},
    };
}

class PanelFrameTest : public screentest::ScreensTest
{
protected:
    void ExpectPanel(FloatRect rect, const std::vector<Corners>& quads, size_t first)
    {
        const std::vector<Piece> pieces = PanelPieces(rect);
        // A failed ASSERT leaves only this helper, before any quad is read out of range.
        ASSERT_GE(quads.size(), first + pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i)
        {
            const Piece& p = pieces[i];
            screentest::ExpectQuad(Expected(p.rect, p.angle, p.pivot, p.mirrored), quads[first + i], int(i));
        }
    }
};

TEST_F(PanelFrameTest, MenuAndBriefingLayTheSamePiecesOverTheirRectangles)
{
    BuildGoalTextKeys();
    game->levels.levels.Append(Game::LevelInfo());
    Image("data\\images\\mainmenu\\main_menu", 20, 10);
    Image("data\\images\\BriefingScreen\\background", 20, 10);
    for (const char* name : {"data\\images\\gui\\briefing\\back", "data\\images\\gui\\briefing\\separator",
                             "data\\images\\gui\\menu_achieve\\goal_token",
                             "data\\images\\gui\\large_menu_button\\normal"})
        Image(name, 10, 10);
    for (const char* name : testkit::kTitleScreenAnimations)
        Image(name, 10, 10);

    // Objects draw once updated; before that a screen draws only its own pictures and the panel.
    Handle<Game::MainMenu> menu = CreateMainMenu();
    // Called once to discard what was recorded earlier, so the next call returns only this Draw's
    // quads.
    DrawnCorners();
    menu->Draw(*queue);
    std::vector<Corners> quads = DrawnCorners();
    // One quad comes ahead of the panel's 29, which is why the panel is checked from index 1.
    ASSERT_EQ(30u, quads.size());
    ExpectPanel(FloatRect{337, 200, 350, 540}, quads, 1);
    // The glow goes out alone, added; the default blend is back afterwards.
    EXPECT_EQ(nullptr, queue->SelectedPreset());

    Handle<Game::BriefingScreen> briefing = CreateBriefingScreen(1);
    DrawnCorners();
    briefing->Draw(*queue);
    quads = DrawnCorners();
    // Only the 29 panel quads from index 1 are checked here; the briefing's total is not asserted.
    ExpectPanel(FloatRect{192, 174, 640, 550}, quads, 1);
    ReleaseGoalTextKeys();
}

TEST_F(PanelFrameTest, TheGlowIsFlushedBeforeTheRestAndFadesWithItsAlpha)
{
    Game::DialogFrame frame;
    frame.Load();
    // Flushing and clearing the log first leaves only this frame's draws in device.draws.
    queue->Flush();
    device.ClearLog();
    frame.Draw(*queue, FloatRect{100, 100, 300, 200}, 0.5f);
    queue->Flush();
    grFlush();
    ASSERT_GE(device.draws.size(), 2u);
    // Eight glow quads in a batch of their own, at half alpha.
    EXPECT_EQ(48u, device.draws[0].vertices.size());
    // The top byte of diffuse is the alpha: half of 255 is 127.5, recorded as 127, while the
    // following batch stays at 255.
    EXPECT_EQ(127u, device.draws[0].vertices[0].diffuse >> 24);
    EXPECT_EQ(255u, device.draws[1].vertices[0].diffuse >> 24);
}
} // namespace

#pragma once
// Dialog tests: the widget fixture with a current screen, the start curves, and a dialog frame set
// whose twelve images all have different sizes, so that every piece of the frame lands on
// coordinates of its own.

#include "game/app/Players.h"
#include "game/app/StartTables.h"
#include "game/app/VideoMode.h"
#include "game/gui/Dialog.h"
#include "game/objects/GameScreen.h"
#include "game/screens/Player.h"

#include "testkit/GameFontWriter.h"

#include "GuiTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

namespace guitest
{
struct FrameImage
{
    const char* name;
    float w, h;
};

// Sizes chosen so that no two widths and no two heights agree.
inline constexpr FrameImage kDialogFrame[] = {
    {"dialog_background_shadow_corner", 6, 7},
    {"dialog_background_shadow", 5, 9},
    {"dialog_background", 3, 4},
    {"dialog_corner_top", 30, 26},
    {"dialog_corner_bot", 28, 24},
    {"dialog_border_top", 11, 13},
    {"dialog_border_bot", 12, 15},
    {"dialog_side_top", 16, 10},
    {"dialog_side_bot", 17, 12},
    {"dialog_side_weave", 20, 40},
    {"dialog_corner_light", 22, 18},
    {"dialog_border_light", 9, 14},
};

// One drawn quad by its corners as the queue emits them (top-left, top-right, bottom-right,
// bottom-left of the unturned rectangle) and its colour.
struct FrameQuad
{
    float x[4], y[4];
    uint32_t colour;
};

class DialogTest : public GuiTest
{
public:
    void SetUp() override
    {
        GuiTest::SetUp();
        BuildStartCurves();
        for (const FrameImage& image : kDialogFrame)
            PutImage(std::string("data\\images\\gui\\dialog_window\\") + image.name, image.w, image.h);
        screen = CreateObject<Game::GameScreen>();
        game->currentScreen = screen;
    }

    void TearDown() override
    {
        game->focusObject = Handle<>();
        game->currentScreen = Handle<>();
        screen = Handle<Game::GameScreen>();
        GuiTest::TearDown();
    }

    // An image of one frame whose natural and mirrored draws both cover its size.
    static AnimationResource* PutImage(const std::string& name, float w, float h)
    {
        AnimationResource* r = AddImage(name, 0.0f, 0.0f, w, h);
        r->realWidth = w;
        r->realHeight = h;
        return r;
    }

    // What the dialogs' widgets load: the dialog button (80 x 30), the big check box (24 x 20),
    // the option slider (caps 10, track 100, indicator 12 x 22) and the message and title fonts,
    // Latin letters 10 x 20 each.
    void PutWidgets()
    {
        PutImage("data\\images\\gui\\dialog_button\\normal", 80.0f, 30.0f);
        PutImage("data\\images\\gui\\checkbox\\big\\normal", 24.0f, 20.0f);
        const FrameImage slider[] = {{"slider_begin", 10, 14}, {"slider_end", 10, 14},
                                     {"slider_empty", 100, 8}, {"slider_full", 100, 6},
                                     {"indicator", 12, 22},    {"indicator_over", 12, 22}};
        for (const FrameImage& image : slider)
            PutImage(std::string("data\\images\\gui\\slider\\") + image.name, image.w, image.h);
        const std::string xml = testkit::GameFontXml(127, testkit::LatinGameFont(10, 20));
        const auto page = testkit::LatinGameFontPage(10, 20);
        for (const char* name : {"condara18bold", "georgia", "myriadpro24regular05"})
        {
            folder.Put(std::string("data/fonts/") + name + ".font", xml);
            Put(std::string("data/fonts/") + name + ".png", page);
        }
        fileForgetListings();
    }

    // A current player, the one profile of the game.
    Handle<Game::Player> MakePlayer(const char16_t* name)
    {
        Handle<Game::Player> player = CreatePlayer();
        player->Name = PoolWString(name);
        game->players.Append(player);
        game->currentPlayer = player;
        return player;
    }

    // The first profile of "players.xml" as saved in the user folder; none without the file.
    Handle<Game::Player> SavedPlayer()
    {
        PoolArray<Handle<>> saved;
        const Handle<Game::Player> current = game->currentPlayer;
        Game::LoadPlayers(saved);
        game->currentPlayer = current;
        return saved.Count() > 0 ? Handle<Game::Player>(saved.At(0).Slot(), true) : Handle<Game::Player>();
    }

    // Presses and releases the pointer on the middle of a child of the dialog.
    static void Click(Game::Dialog& dialog, const Game::GameObject& child)
    {
        const FloatPoint p(dialog.x + child.x + child.width / 2.0f, dialog.y + child.y + child.height / 2.0f);
        dialog.OnMouseDown(p, 0);
        dialog.OnMouseUp(p, 0);
    }

    std::vector<FrameQuad> FrameQuads()
    {
        queue->Flush();
        grFlush();
        std::vector<FrameQuad> out;
        for (const auto& draw : device.draws)
            for (size_t i = 0; i + 5 < draw.vertices.size(); i += 6)
            {
                const auto& v = draw.vertices;
                // Emitted as TL, BR, BL, TL, TR, BR.
                out.push_back({{v[i].x, v[i + 4].x, v[i + 1].x, v[i + 2].x},
                               {v[i].y, v[i + 4].y, v[i + 1].y, v[i + 2].y},
                               v[i].diffuse});
            }
        device.ClearLog();
        return out;
    }

    // The quad a rectangle gives when turned by the angle about the pivot (fractions of the
    // rectangle; positive angles clockwise on screen), mirrored left to right when asked.
    static FrameQuad Expected(float x, float y, float w, float h, float px, float py, float angle,
                              bool mirror, uint32_t colour)
    {
        const float cx = x + px * w, cy = y + py * h;
        const float dx[4] = {-px * w, w - px * w, w - px * w, -px * w};
        const float dy[4] = {-py * h, -py * h, h - py * h, h - py * h};
        FrameQuad q{};
        const double c = std::cos(double(angle)), s = std::sin(double(angle));
        for (int k = 0; k < 4; ++k)
        {
            q.x[k] = float(cx + dx[k] * c - dy[k] * s);
            q.y[k] = float(cy + dx[k] * s + dy[k] * c);
        }
        if (mirror)
        {
            std::swap(q.x[0], q.x[1]);
            std::swap(q.y[0], q.y[1]);
            std::swap(q.x[2], q.x[3]);
            std::swap(q.y[2], q.y[3]);
        }
        q.colour = colour;
        return q;
    }

    static void ExpectQuad(const FrameQuad& expected, const FrameQuad& actual, float tolerance = 0.01f)
    {
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_NEAR(expected.x[k], actual.x[k], tolerance) << "corner " << k;
            EXPECT_NEAR(expected.y[k], actual.y[k], tolerance) << "corner " << k;
        }
        EXPECT_EQ(expected.colour, actual.colour);
    }

    static float W(int i) { return kDialogFrame[i].w; }
    static float H(int i) { return kDialogFrame[i].h; }

    Handle<Game::GameScreen> screen;
};
} // namespace guitest

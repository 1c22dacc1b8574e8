#pragma once
// Screen tests: the widget fixture plus the editor registry, the dialog frame's twelve pieces of
// distinct sizes, the fonts the screens name and the user folder the players file goes to.

#include "core/Maths.h"
#include "game/app/Game.h"
#include "game/presentation/RenderQueue.h"
#include "game/screens/Player.h"
#include "game/types/EditorRegistry.h"
#include "host/RecordingDevice.h"

#include "game/gui/GuiTestSupport.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace screentest
{
struct PieceSize
{
    const char* name;
    float w, h;
};

// Distinct sizes, with halves where the panel halves them, so every snap shows.
inline constexpr PieceSize kFramePieces[] = {
    {"dialog_background_shadow_corner", 12, 14}, {"dialog_background_shadow", 10, 6},
    {"dialog_background", 16, 18},               {"dialog_corner_top", 40, 30},
    {"dialog_corner_bot", 42, 28},               {"dialog_border_top", 8, 20},
    {"dialog_border_bot", 9, 18},                {"dialog_side_top", 24, 11},
    {"dialog_side_bot", 22, 13},                 {"dialog_side_weave", 30, 51},
    {"dialog_corner_light", 35, 27},             {"dialog_border_light", 7, 12},
};

inline std::string Lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Four corners of a drawn quad: top-left, top-right, bottom-right, bottom-left as laid out before
// any turn (a mirrored piece has its left and right swapped).
struct Corners
{
    std::array<FloatPoint, 4> c;
};

class ScreensTest : public guitest::GuiTest
{
public:
    void SetUp() override
    {
        GuiTest::SetUp();
        Game::EditorRegistry::Create();
        for (const PieceSize& p : kFramePieces)
            Image(std::string("data\\images\\gui\\dialog_window\\") + p.name, p.w, p.h);
        Image("data\\images\\gui\\logo\\main_menu_logo", 300, 100, 6, 4);
        for (const char* name : {"Data\\Fonts\\condara18bold.font", "Data\\Fonts\\arial17.font",
                                 "Data\\Fonts\\myriadpro24regular05.font", "Data\\Fonts\\georgia.font"})
            FontTable.Insert(PoolString(Lower(name).c_str()), font.Get());
    }

    void TearDown() override
    {
        Game::EditorRegistry::Destroy();
        GuiTest::TearDown();
    }

    // An image of one frame, its real width its own, so a mirrored draw covers the same place.
    static AnimationResource* Image(const std::string& name, float w, float h, float x = 0, float y = 0)
    {
        if (ResourceTableRef<AnimationResource> found = GetAnimation(PoolString(name.c_str())))
            return found.Get();
        AnimationResource* r = AddImage(Lower(name), x, y, w, h);
        r->realWidth = x + w;
        r->realHeight = y + h;
        return r;
    }

    Game::Player& AddPlayer(const char16_t* name, bool current)
    {
        Handle<Game::Player> player = CreatePlayer();
        player->Name = PoolWString(name);
        game->players.Append(player);
        if (current)
            game->currentPlayer = player;
        return *player.Get();
    }

    // Every quad drawn since the last call, as its corners.
    std::vector<Corners> DrawnCorners()
    {
        queue->Flush();
        grFlush();
        std::vector<Corners> out;
        for (const auto& draw : device.draws)
            for (size_t i = 0; i + 5 < draw.vertices.size(); i += 6)
            {
                const auto& v = draw.vertices;
                Corners q;
                q.c = {FloatPoint{v[i].x, v[i].y}, FloatPoint{v[i + 4].x, v[i + 4].y},
                       FloatPoint{v[i + 1].x, v[i + 1].y}, FloatPoint{v[i + 2].x, v[i + 2].y}};
                out.push_back(q);
            }
        device.ClearLog();
        return out;
    }
};

// The corners of a rectangle turned by the angle (clockwise on screen) about its pivot, given as
// fractions of the rectangle; a mirrored piece swaps its left and right corners.
inline Corners Expected(FloatRect r, float angle, FloatPoint pivot, bool mirrored)
{
    const double px = r.x + pivot.x * r.width, py = r.y + pivot.y * r.height;
    const double xs[4] = {r.x, r.x + r.width, r.x + r.width, r.x};
    const double ys[4] = {r.y, r.y, r.y + r.height, r.y + r.height};
    const double c = std::cos(double(angle)), s = std::sin(double(angle));
    Corners q;
    for (int k = 0; k < 4; ++k)
    {
        const double dx = xs[k] - px, dy = ys[k] - py;
        q.c[k] = FloatPoint{float(px + dx * c - dy * s), float(py + dx * s + dy * c)};
    }
    if (mirrored)
    {
        std::swap(q.c[0], q.c[1]);
        std::swap(q.c[2], q.c[3]);
    }
    return q;
}

inline void ExpectQuad(const Corners& want, const Corners& got, int index)
{
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_NEAR(want.c[k].x, got.c[k].x, 0.01f) << "piece " << index << " corner " << k;
        EXPECT_NEAR(want.c[k].y, got.c[k].y, 0.01f) << "piece " << index << " corner " << k;
    }
}
} // namespace screentest

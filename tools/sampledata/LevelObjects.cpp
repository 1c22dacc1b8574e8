#include "tools/sampledata/LevelObjects.h"

#include "testkit/ParticleFileWriter.h"
#include "testkit/ParticleSample.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/TreeWriter.h"

#include <string>
#include <vector>

namespace sampledata
{
namespace
{
// One emitter of rising, growing blobs of the colour, fanning out a little as they go up.
std::vector<uint8_t> BlobEffect(uint32_t rgba, float rate, float life, float size)
{
    return pyrotest::Write({"blobs",
                            "blobs",
                            "blob",
                            8,
                            rgba,
                            {{0, pyrotest::Flat(rate)},
                             {1, pyrotest::Flat(life)},
                             {2, pyrotest::Flat(30.0f)},
                             {3, pyrotest::Line(0, size, 1, size * 2.0f)},
                             {11, pyrotest::Flat(0.5f)}}});
}

struct Picture
{
    std::string name;
    int width;
    int height;
    Rgba colour;
    int x;
    int y;
    // Drawn mirrored too, in the plain one's place.
    bool mirrors = false;
};

std::vector<Picture> Pictures()
{
    const Rgba leaf{60, 130, 50, 255};
    const Rgba bark{110, 80, 50, 255};
    const Rgba shade{20, 20, 20, 110};
    const Rgba ash{60, 55, 50, 255};
    const Rgba snow{245, 245, 250, 230};
    const Rgba wood{150, 110, 70, 255};
    const Rgba water{70, 120, 200, 160};
    std::vector<Picture> out = {
        {"data\\images\\gui\\icons\\chop_load", 24, 24, {200, 160, 90, 255}, -12, -12},
        {"data\\images\\objects\\trees\\bush\\bush_empty", 40, 30, leaf, -20, -30},
        {"data\\images\\objects\\trees\\bush\\bush_berry", 40, 30, {170, 40, 70, 255}, -20, -30},
        {"data\\images\\objects\\trees\\bush\\snow", 40, 12, snow, -20, -30},
        {"data\\images\\objects\\trees\\bush\\shadow", 44, 10, shade, -22, -5},
        {"data\\images\\objects\\nest\\nest_empty", 30, 16, wood, -15, -16},
        {"data\\images\\objects\\nest\\eggs", 20, 10, {240, 235, 220, 255}, -10, -18},
        {"data\\images\\objects\\nest\\nest_shadow", 34, 8, shade, -17, -4},
        {"data\\images\\objects\\trees\\mushrooms\\field", 40, 20, {90, 110, 60, 255}, -20, -20},
        {"data\\images\\objects\\trees\\mushrooms\\mushrooms", 36, 16, {200, 170, 140, 255}, -18, -20},
        {"data\\images\\FireDecor\\fdecor_70", 40, 40, {230, 120, 40, 220}, -20, -40},
        {"data\\images\\objects\\boat_wave", 30, 12, water, 0, 0},
        {"data\\images\\objects\\boat_wave_2", 10, 12, water, 0, 0},
        {"data\\images\\ShuttleStation\\broken", 80, 50, ash, 0, 0},
        {"data\\images\\ShuttleStation\\station", 80, 50, wood, 0, 0},
        {"data\\images\\ShuttleStation\\boat", 40, 20, bark, -20, -10},
    };
    // Trees: a fir, the burning manstera and a palm, with their charred layers.
    for (const char* folder : {"fir", "tree_manstera", "palm1"})
    {
        const std::string base = std::string("data\\images\\objects\\trees\\") + folder + "\\";
        out.push_back({base + "trunk", 12, 40, bark, -6, -40});
        out.push_back({base + "crown_1", 60, 50, leaf, -30, -90});
        out.push_back({base + "crown_2", 44, 36, {70, 150, 60, 255}, -22, -110});
        out.push_back({base + "shadow", 60, 14, shade, -30, -7});
        out.push_back({base + "trunk_burning", 12, 40, ash, -6, -40});
        out.push_back({base + "crown_1_burning", 60, 50, ash, -30, -90});
        out.push_back({base + "crown_2_burning", 44, 36, ash, -22, -110});
        out.push_back({base + "shadow_burning", 60, 14, {10, 10, 10, 140}, -30, -7});
    }
    // The nets of both directions, each lying around its placement point. The south-east set is the
    // fishing bonus's too, whose rings ripple round its platform.
    for (const char* side : {"ne", "se"})
    {
        const bool bonus = std::string(side) == "se";
        const std::string lower = std::string("data\\images\\objects\\fishingnet\\") + side + "\\";
        out.push_back({lower + "platform", 50, 20, wood, -25, -10, true});
        // The bonus net's idle net and rings are drawn by WriteLevelObjects.
        if (!bonus)
        {
            out.push_back({lower + "idle", 40, 20, {180, 180, 160, 200}, -20, -20, true});
            out.push_back({lower + "idle_rings", 50, 16, water, -25, -8, true});
        }
        for (const char* file : {"ready_fish", "ready_fish_winter", "full", "full_fish", "full_fish_winter", "full_rings"})
            out.push_back({std::string("data\\images\\objects\\FishingNet\\") + side + "\\" + file,
                           40,
                           20,
                           {160, 170, 190, 220},
                           -20,
                           -20,
                           true});
    }
    // The boat station's two folders; the broken station is charred, the mended one new wood.
    for (const char* side : {"sw", "se"})
        for (const char* file : {"broken_station", "boat_0", "boat_1", "fence", "snow_broken_0", "snow_broken_1",
                                 "snow_broken", "ready_station", "snow"})
            out.push_back(
                {std::string("data\\images\\objects\\buildings\\boatStation\\") + side + "\\" + file, 70, 40,
                 std::string(file).find("snow") == 0     ? snow
                 : std::string(file) == "broken_station" ? ash
                                                         : wood,
                 0, 0});
    return out;
}

// The bonus net's water rings, one ripple spreading and fading frame by frame. The net draws the
// picture about its placement point, and each ring in play scaled down into a small square about its
// own place; a ring in play shows for as many frames as the ripple takes before it starts again
// elsewhere.
constexpr int kBonusRingFrames = 6;
constexpr int kBonusRingsWidth = 100, kBonusRingsHeight = 56;
Canvas BonusNetRing(int frame)
{
    Canvas c(kBonusRingsWidth, kBonusRingsHeight);
    const double middleX = kBonusRingsWidth / 2.0, middleY = kBonusRingsHeight / 2.0;
    const double grown = double(frame + 1) / kBonusRingFrames;
    const double rx = 16.0 + 32.0 * grown, ry = rx * 0.55, rim = 0.3;
    const int alpha = int(230 * (1.0 - 0.6 * grown));
    for (int py = 0; py < c.height; ++py)
        for (int px = 0; px < c.width; ++px)
        {
            const double dx = (px + 0.5 - middleX) / rx, dy = (py + 0.5 - middleY) / ry;
            const double d = dx * dx + dy * dy;
            if (d > 1.0 || d < (1.0 - rim) * (1.0 - rim))
                continue;
            uint8_t* p = &c.pixels[(size_t(py) * size_t(c.width) + size_t(px)) * 4];
            p[0] = 210;
            p[1] = 235;
            p[2] = 250;
            p[3] = uint8_t(alpha);
        }
    return c;
}

// The bonus net in the water: a mesh of rope between two floats, bobbing a pixel up and down.
Canvas BonusNet(int frame)
{
    Canvas c(44, 26);
    const int lift = frame == 1 ? -1 : frame == 3 ? 1 : 0;
    const Rgba rope{90, 70, 45, 230};
    for (int k = 0; k <= 5; ++k)
        c.Rect(4 + k * 7, 6 + lift, 1, 14, rope);
    for (int k = 0; k <= 2; ++k)
        c.Rect(4, 6 + lift + k * 7, 36, 1, rope);
    c.Ellipse(4, 6 + lift, 3, 3, {220, 80, 50, 255});
    c.Ellipse(39, 6 + lift, 3, 3, {220, 80, 50, 255});
    return c;
}
} // namespace

bool WriteLevelObjects(TreeWriter& tree)
{
    for (const Picture& p : Pictures())
        if (!PutPictureAnimation(tree, p.name, p.width, p.height, p.colour, p.x, p.y, p.mirrors))
            return false;
    std::vector<Canvas> rings, net;
    for (int f = 0; f < kBonusRingFrames; ++f)
        rings.push_back(BonusNetRing(f));
    for (int f = 0; f < 4; ++f)
        net.push_back(BonusNet(f));
    if (!PutFramesAnimation(tree, "data\\images\\objects\\fishingnet\\se\\idle_rings", rings,
                            -kBonusRingsWidth / 2, -kBonusRingsHeight / 2, true) ||
        !PutFramesAnimation(tree, "data\\images\\objects\\fishingnet\\se\\idle", net, -22, -13, true))
        return false;
    const struct
    {
        const char* file;
        uint32_t rgba;
        float rate;
        float life;
        float size;
    } effects[] = {{"burn_tree", 0xFF9030E0u, 40.0f, 0.7f, 6.0f},
                   {"burn_tree_plus", 0xFFD060C0u, 20.0f, 0.5f, 4.0f},
                   {"smoke_tree", 0x50505090u, 12.0f, 1.5f, 8.0f},
                   // Chimney smoke rises in pale wisps over the roof.
                   {"house_smoke", 0xC8C8C0A0u, 6.0f, 1.6f, 5.0f},
                   {"build_dust", 0xC8B090A0u, 25.0f, 0.8f, 6.0f}};
    for (const auto& e : effects)
        if (!tree.Put(std::string("data/particles/") + e.file + ".pyro", BlobEffect(e.rgba, e.rate, e.life, e.size)))
            return false;
    return true;
}
} // namespace sampledata

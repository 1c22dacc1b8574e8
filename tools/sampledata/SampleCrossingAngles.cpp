#include "tools/sampledata/SampleCrossingAngles.h"

#include "game/obstacles/Bridge.h"
#include "tools/sampledata/TreeWriter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace sampledata
{
namespace
{
using Game::Bridge;

struct Picture
{
    std::string name;
    bool broken;
    bool snow;
};

// What the bridge code loads for a look: its picture; the broken one, but for the stone fences
// (drawn the same whole or broken); the snow over the bridges of wood and stone; and the pair a
// "stone" placement takes instead where the kind has one.
std::vector<Picture> PicturesOf(const Bridge::Look& look)
{
    const std::string image = look.image;
    std::vector<Picture> pictures{{image, false, false}};
    if (look.family != Bridge::Family::StoneFence)
        pictures.push_back({image + "_broken", true, false});
    if (look.family == Bridge::Family::Bridge || look.family == Bridge::Family::StoneBridge ||
        look.family == Bridge::Family::SmallStoneBridge)
        pictures.push_back({image + "_snow", false, true});
    if (Bridge::HasStoneVariant(look.kind))
    {
        pictures.push_back({image + "_2", false, false});
        pictures.push_back({image + "_2_broken", true, false});
    }
    return pictures;
}

// The angle is the picture's file name's first number after an underscore ("fence2_135",
// "ship_place_45_2"); a stone fence's number counts its piece, and the fence lies flat.
int AngleOf(const Bridge::Look& look)
{
    if (look.family == Bridge::Family::StoneFence)
        return 0;
    const std::string image = look.image;
    const std::string file = image.substr(image.find_last_of('\\') + 1);
    for (size_t at = file.find('_'); at != std::string::npos; at = file.find('_', at + 1))
        if (at + 1 < file.size() && std::isdigit(static_cast<unsigned char>(file[at + 1])))
            return std::atoi(file.c_str() + at + 1);
    return 0;
}

// The deck a kind without a look falls back to.
constexpr int kFallbackAngle = 60;
const Picture kFallbacks[] = {{"data\\images\\objects\\deck_60", false, false},
                              {"data\\images\\objects\\deck_broken_60", true, false}};

// The picture turned about its middle by the degrees (counter-clockwise as seen on the screen), on a
// canvas just large enough to hold it.
Canvas Turned(const Canvas& flat, int degrees)
{
    const double a = degrees * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
    const int w = std::max(1, int(std::lround(flat.width * std::abs(c) + flat.height * std::abs(s))));
    const int h = std::max(1, int(std::lround(flat.width * std::abs(s) + flat.height * std::abs(c))));
    Canvas out(w, h);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
        {
            // Each pixel from the flat picture's pixel under it, the turn undone.
            const double x = px + 0.5 - w / 2.0, y = py + 0.5 - h / 2.0;
            const int u = int(std::floor(x * c - y * s + flat.width / 2.0));
            const int v = int(std::floor(x * s + y * c + flat.height / 2.0));
            if (u < 0 || v < 0 || u >= flat.width || v >= flat.height)
                continue;
            std::copy_n(&flat.pixels[(size_t(v) * size_t(flat.width) + size_t(u)) * 4], 4,
                        &out.pixels[(size_t(py) * size_t(w) + size_t(px)) * 4]);
        }
    return out;
}

bool PutTurned(TreeWriter& tree, const Picture& picture, int degrees)
{
    return tree.ListsAnimation(picture.name) ||
           PutFramesAnimation(tree, picture.name, {Turned(Planks(picture.broken, picture.snow), degrees)}, 0, 0);
}
} // namespace

bool WriteCrossingAngles(TreeWriter& tree)
{
    for (const Bridge::Look& look : Bridge::kLooks)
        for (const Picture& picture : PicturesOf(look))
            if (!PutTurned(tree, picture, AngleOf(look)))
                return false;
    for (const Picture& picture : kFallbacks)
        if (!PutTurned(tree, picture, kFallbackAngle))
            return false;
    return true;
}
} // namespace sampledata

#include "tools/sampledata/Villagers.h"

#include "testkit/VillagerAnimations.h"
#include "tools/sampledata/Canvas.h"

#include <set>
#include <string>
#include <vector>

namespace sampledata
{
namespace
{
constexpr int kWidth = 28;
constexpr int kHeight = 48;
// A villager's pictures stand him on the middle of his square, feet (2 pixels above the picture's
// bottom) on that point.
// Work sounds fall on frames up to 9.
constexpr int kFrames = 12;

bool Has(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Which way the picture faces, from the name's last component: -1 left, 1 right, 0 front or back.
int Facing(const std::string& name)
{
    const std::string last = name.substr(name.find_last_of('\\') + 1);
    if (last == "w" || last == "nw" || last == "sw")
        return -1;
    if (last == "e" || last == "ne" || last == "se")
        return 1;
    return 0;
}

bool FromBehind(const std::string& name)
{
    const std::string last = name.substr(name.find_last_of('\\') + 1);
    return last == "n" || last == "nw" || last == "ne";
}

// A small figure: legs that step, a body, arms that swing and a head turned the set's way.
Canvas Figure(const std::string& name, int frame)
{
    const bool druid = Has(name, "druid");
    const bool moves = Has(name, "run") || Has(name, "walk") || Has(name, "carry") || Has(name, "move");
    const Rgba skin{232, 190, 150, 255};
    const Rgba body = druid ? Rgba{215, 230, 200, 255} : Rgba{185, 110, 45, 255};
    const Rgba legs = druid ? Rgba{190, 205, 175, 255} : Rgba{90, 70, 50, 255};
    const Rgba hair = druid ? Rgba{235, 235, 235, 255} : Rgba{70, 45, 25, 255};
    Canvas c(kWidth, kHeight);
    c.Ellipse(14, 45, 10, 3, {0, 0, 0, 70});
    const int step = moves ? (frame % 4 < 2 ? 2 : -2) : 0;
    const int bob = moves ? frame % 2 : 0;
    c.Rect(9 + step, 34, 4, 11, legs);
    c.Rect(15 - step, 34, 4, 11, legs);
    c.Rect(7, 18 - bob, 14, 18, body);
    if (druid)
        c.Roof(14, 16 - bob, 6, 22, 38 - bob, body);
    // Arms: up and down while working, swinging while walking.
    const int lift = moves ? step : (frame % 6 < 3 ? -6 : 0);
    c.Rect(4, 20 - bob + (lift < 0 ? lift : 0), 3, 12, skin);
    c.Rect(21, 20 - bob + (moves ? -step : 0), 3, 12, skin);
    if (Has(name, "carry"))
        c.Rect(5, 12 - bob, 18, 8, {150, 110, 60, 255});
    c.Ellipse(14, 11 - bob, 6, 7, skin);
    c.Ellipse(14, 7 - bob, 6, 4, hair);
    if (druid)
        c.Rect(11, 14 - bob, 6, 6, hair); // the beard
    if (FromBehind(name))
        c.Ellipse(14, 11 - bob, 6, 6, hair);
    else
    {
        const int look = Facing(name) * 3;
        c.Rect(11 + look, 10 - bob, 2, 2, {40, 30, 20, 255});
        c.Rect(15 + look, 10 - bob, 2, 2, {40, 30, 20, 255});
    }
    return c;
}

// A villager cheering: arms up and a hop, the two sets a little apart in their rhythm.
Canvas Cheering(int set, int frame)
{
    const Rgba skin{232, 190, 150, 255}, body{185, 110, 45, 255}, legs{90, 70, 50, 255}, hair{70, 45, 25, 255};
    const int phase = (frame + set * 2) % 6;
    const int hop = phase < 3 ? phase * 2 : (6 - phase) * 2;
    Canvas c(kWidth, kHeight);
    c.Ellipse(14, 45, 10 - hop / 2, 3, {0, 0, 0, 70});
    c.Rect(9, 34 - hop, 4, 10, legs);
    c.Rect(15, 34 - hop, 4, 10, legs);
    c.Rect(7, 18 - hop, 14, 18, body);
    // Both arms high; the second set waves one of them.
    const int wave = set == 2 && phase % 2 == 1 ? 3 : 0;
    c.Rect(3, 6 - hop, 3, 14, skin);
    c.Rect(22 + wave, 6 - hop + wave, 3, 14, skin);
    c.Ellipse(14, 11 - hop, 6, 7, skin);
    c.Ellipse(14, 7 - hop, 6, 4, hair);
    c.Rect(11, 10 - hop, 2, 2, {40, 30, 20, 255});
    c.Rect(15, 10 - hop, 2, 2, {40, 30, 20, 255});
    // The open mouth.
    c.Ellipse(14, 15 - hop, 2, 1, {120, 40, 30, 255});
    return c;
}

// The boat under a pouring worker and the druid's cast: shapes of their own.
Canvas Boat(int frame)
{
    Canvas c(kWidth, kHeight);
    c.Ellipse(14, 42 + frame % 2, 13, 5, {120, 80, 40, 255});
    return c;
}

Canvas Sparkles(int frame)
{
    Canvas c(kWidth, kHeight);
    for (int i = 0; i < 5; ++i)
    {
        const int x = 4 + (i * 7 + frame * 3) % 20, y = 6 + (i * 11 + frame * 5) % 30;
        c.Ellipse(x, y, 2, 2, {200, 255, 200, 220});
    }
    return c;
}
} // namespace

bool WriteVillagers(TreeWriter& tree)
{
    // Two sets may share their pictures (building and demolishing): each is written once.
    std::set<std::string> written;
    for (const std::string& name : testkit::VillagerAnimationNames())
    {
        if (!written.insert(name).second)
            continue;
        const std::string last = name.substr(name.find_last_of('\\') + 1);
        std::vector<Canvas> frames;
        for (int f = 0; f < kFrames; ++f)
            frames.push_back(Has(name, "only_boat") ? Boat(f)
                             : Has(name, "magika")  ? Sparkles(f)
                             : last == "happy1"     ? Cheering(1, f)
                             : last == "happy2"     ? Cheering(2, f)
                                                    : Figure(name, f));
        // The game mirrors many of them: mirrored about the square's width, they stay on the spot.
        if (!PutFramesAnimation(tree, name, frames, kWalkerMiddle - kWidth / 2, kWalkerMiddle - kHeight + 2, true))
            return false;
    }
    return true;
}
} // namespace sampledata

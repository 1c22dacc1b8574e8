// What sits on the roads at the top of the village: a polar bear the workers drive away, a spider a
// druid drives off, and a druid wrapped in a cocoon waiting to be freed. Their pictures, rows and
// texts go under the names the game's own tables give.
#include "game/obstacles/BearObstacle.h"
#include "game/obstacles/Cocoon.h"
#include "game/obstacles/SpiderObstacle.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/SampleLevel.h"
#include "tools/sampledata/Villagers.h"

#include <string>
#include <vector>

namespace sampledata
{
namespace
{
using testkit::EditorElement;
using testkit::EditorsNode;

constexpr int kBearWidth = 56, kBearHeight = 40;
constexpr int kSpiderWidth = 44, kSpiderHeight = 30;
constexpr int kCocoonWidth = 26, kCocoonHeight = 44;
// The growl passes frame 14, where its sound starts.
constexpr int kGrowlFrames = 16;

// A white bear sitting, rocking a little; growling it lifts its head and opens its mouth.
Canvas Bear(int rock, int growl)
{
    Canvas c(kBearWidth, kBearHeight);
    const Rgba fur{240, 240, 235, 255}, shade{200, 205, 210, 255};
    c.Ellipse(28, 37, 24, 3, {0, 0, 0, 60});
    c.Ellipse(30, 25 + rock, 20, 13, fur);
    c.Ellipse(22, 30 + rock, 8, 6, shade);
    c.Ellipse(14, 14 + rock - growl, 9, 8, fur);
    c.Ellipse(9, 8 + rock - growl, 3, 3, shade);
    c.Rect(10, 12 + rock - growl, 2, 2, {20, 20, 20, 255});
    if (growl > 0)
        c.Rect(6, 18 + rock - growl, 6, growl, {150, 40, 40, 255});
    return c;
}

// A hairy spider with eight legs that bend with its breath.
Canvas Spider(int lift)
{
    Canvas c(kSpiderWidth, kSpiderHeight);
    const Rgba body{60, 45, 40, 255}, legs{40, 30, 25, 255};
    c.Ellipse(22, 27, 18, 3, {0, 0, 0, 60});
    for (int leg = 0; leg < 4; ++leg)
    {
        c.Rect(2 + leg * 4, 12 + leg * 3 - lift, 10, 2, legs);
        c.Rect(32 - leg * 4, 12 + leg * 3 - lift, 10, 2, legs);
    }
    c.Ellipse(22, 16 - lift, 9, 7, body);
    c.Ellipse(22, 8 - lift, 5, 4, body);
    c.Rect(20, 7 - lift, 1, 1, {220, 40, 40, 255});
    c.Rect(23, 7 - lift, 1, 1, {220, 40, 40, 255});
    return c;
}

// The white silk wrapped round a druid; opened, its halves lie on the ground.
Canvas Silk(bool opened)
{
    Canvas c(kCocoonWidth, kCocoonHeight);
    const Rgba silk{235, 235, 225, 255}, strand{200, 200, 190, 255};
    c.Ellipse(13, 41, 11, 3, {0, 0, 0, 60});
    if (opened)
    {
        c.Ellipse(7, 38, 6, 4, silk);
        c.Ellipse(19, 38, 6, 4, silk);
        return c;
    }
    c.Ellipse(13, 22, 10, 19, silk);
    for (int y = 8; y < 40; y += 6)
        c.Rect(5, y, 16, 1, strand);
    return c;
}

std::vector<Canvas> Frames(int count, Canvas (*draw)(int))
{
    std::vector<Canvas> frames;
    for (int f = 0; f < count; ++f)
        frames.push_back(draw(f));
    return frames;
}

// The frames turned to face east when the name's direction does: the drawings face west.
std::vector<Canvas> Facing(const std::string& name, std::vector<Canvas> frames)
{
    const std::string direction = name.substr(name.find_last_of('\\') + 1);
    if (direction.find('e') != std::string::npos)
        for (Canvas& frame : frames)
            frame = Mirrored(frame);
    return frames;
}

bool WriteCreaturePictures(TreeWriter& tree)
{
    const auto seat = Frames(4, [](int f) { return Bear(f % 2, 0); });
    const auto growl = Frames(kGrowlFrames, [](int f) { return Bear(0, f < 8 ? f / 2 : 8 - f / 2); });
    const auto idle = Frames(4, [](int f) { return Spider(f % 2); });
    const auto action = Frames(4, [](int f) { return Spider(f + 1); });
    // The bear and the spider draw at their rectangle's corner plus the frame's offset, so their
    // sheets keep the corner at the placement point; the cocoon draws from the point itself.
    for (const Game::BearObstacle::Look& bear : Game::BearObstacle::kLooks)
        if (!PutFramesAnimation(tree, bear.seat, Facing(bear.seat, seat), 0, 0) ||
            !PutFramesAnimation(tree, bear.growl, Facing(bear.growl, growl), 0, 0))
            return false;
    for (const Game::SpiderObstacle::SpiderLook& spider : Game::SpiderObstacle::kLooks)
        if (!PutFramesAnimation(tree, spider.idle, idle, 0, 0) ||
            !PutFramesAnimation(tree, spider.action, action, 0, 0))
            return false;
    // The druid inside is the druid's own standing picture, which puts his feet 64 pixels right of
    // and below its point (the middle of a walking druid's square): the silk is wrapped round him
    // there, its bottom middle at his feet.
    constexpr int kCocoonX = kWalkerMiddle - kCocoonWidth / 2, kCocoonY = kWalkerMiddle + 2 - kCocoonHeight;
    return PutFramesAnimation(tree, Game::Cocoon::kClosed, {Silk(false)}, kCocoonX, kCocoonY) &&
           PutFramesAnimation(tree, Game::Cocoon::kOpened, {Silk(true)}, kCocoonX, kCocoonY);
}
} // namespace

SampleLevelGroup CreatureSamples()
{
    const char* const bear = Game::BearObstacle::kLooks[0].prototype;
    const char* const spider = Game::SpiderObstacle::kLooks[0].prototype;
    const char* const cocoon = "Objects\\Cocoon";
    SampleLevelGroup group;
    // Each is driven off or freed from just beside it, feet on the line of its foot: the bear and the
    // cocoon from their right, the spider from its left, as on level 2 a fir stands at its right
    // whose middle the druid would hide there.
    group.kinds = {WorkedKind(bear, 52, kBearWidth + 6, kBearHeight - 4),
                   WorkedKind(spider, 104, -14, kSpiderHeight - 4), WorkedKind(cocoon, 192, 46, 54)};
    // The cocoon's dust rises from its middle.
    group.placements = {At(Game::Cocoon::kDustSettings, 0, 0)};
    // Along the top of the village, away from the places and the paths to them: the bear left of the
    // first fir's crown (from x 80), the cocoon below the wood, where no crown hides them.
    group.levelObjects = {At(bear, 14, 108), At(spider, 250, 70),
                          At(cocoon, 345 - kWalkerMiddle, 195 - kWalkerMiddle)};
    // wood, stone, food, people costs, level, time.
    group.balanceRows = {{"bear", "0", "0", "2", "1", "0", "3", "0", "0", "0"},
                         {"spider obstacle", "1", "0", "0", "1", "0", "2", "0", "0", "0"},
                         {"cocoon_open_price", "0", "0", "0", "1", "0", "4", "0", "0", "0"}};
    group.sounds = {"animal_bear", "spider_idle"};
    group.strings = {{"bear info", "A polar bear sits on the road. Workers drive it away.",
                      "Ein Eisbaer sitzt auf dem Weg. Arbeiter vertreiben ihn."},
                     {"spider obstacle info", "A big spider. A druid drives it off.",
                      "Eine grosse Spinne. Ein Druide vertreibt sie."},
                     {"cocoon info", "A druid caught in a cocoon. Free him.",
                      "Ein Druide in einem Kokon. Befreie ihn."}};
    group.write = WriteCreaturePictures;
    return group;
}
} // namespace sampledata

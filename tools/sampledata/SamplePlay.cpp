// The level's play: goals, time limits and tips.
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/SampleLevel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace sampledata
{
namespace
{
using testkit::EditorElement;
using testkit::EditorsNode;

// The zone of the level's one tip and the berry bush it points at, south-east of the main building.
constexpr int kTipZone = 1;
constexpr int kBushX = 570, kBushY = 455;

EditorsNode Placed(const std::string& kind, int x, int y)
{
    return EditorElement(kind, 3).Attr("x", std::to_string(x), I).Attr("y", std::to_string(y), I);
}

// A soft oval of the colour, fading out towards its rim.
Canvas Glow(int w, int h, Rgba colour)
{
    Canvas c(w, h);
    for (int ring = 0; ring < 8; ++ring)
        c.Ellipse(w / 2, h / 2, w / 2 - 1 - ring * w / 20, h / 2 - 1 - ring * h / 20,
                  {colour.r, colour.g, colour.b, uint8_t(colour.a / 8)});
    return c;
}

// The shadow a tip lays over the rectangle it lights: clear in an oval in the middle, darkening
// outwards to the dim the tip lays over the rest of the level (black at half opacity) at the oval's
// rim and in the corners, so the light has no edge.
Canvas LitOval(int w, int h)
{
    Canvas c(w, h);
    const double rx = w / 2.0, ry = h / 2.0;
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
        {
            const double dx = (px + 0.5 - rx) / rx, dy = (py + 0.5 - ry) / ry;
            const double out = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.5) / 0.5, 0.0, 1.0);
            c.pixels[(size_t(py) * size_t(w) + size_t(px)) * 4 + 3] = uint8_t(std::lround(out * 128.0));
        }
    return c;
}

// What a tip on the level shows: the light over its object and the shadow under it, the pop-up's
// close button and its "no more tips" box, the shop tips' lights and the info window's pieces. The
// light and the shadow take the ring's size: the tip stands its light on the object's ring.
bool WriteTipPictures(TreeWriter& tree)
{
    const std::string tutorial = "data\\images\\gui\\tutorial\\";
    for (const auto& [suffix, w] : {std::pair{"", kRingWidth}, std::pair{"_big", kBigRingWidth}})
        if (!PutFramesAnimation(tree, tutorial + "light_circle" + suffix,
                                {Glow(w, kRingHeight, {255, 250, 220, 255})}, 0, 0) ||
            !PutFramesAnimation(tree, tutorial + "light_circle_shadow" + suffix, {LitOval(w, kRingHeight)}, 0, 0))
            return false;
    for (const auto& [look, colour] : {std::pair{"normal", Rgba{190, 80, 60, 255}}, std::pair{"over", Rgba{220, 100, 80, 255}},
                                       std::pair{"pressed", Rgba{160, 60, 40, 255}},
                                       std::pair{"innactive", Rgba{150, 140, 130, 255}}})
        if (!PutPictureAnimation(tree, tutorial + "close_button\\" + look, 22, 22, colour))
            return false;
    // The shop's tips: the lit tab header, and the frame around the card a tip names.
    for (const auto& [name, w, h, colour] :
         {std::tuple{"shop_tab_shadow", 48, 32, Rgba{255, 245, 200, 90}},
          std::tuple{"shop_item_tutorial_corner", 12, 12, Rgba{250, 210, 90, 255}},
          std::tuple{"shop_item_tutorial_border", 12, 12, Rgba{240, 190, 70, 255}}})
        if (!PutPictureAnimation(tree, tutorial + name, w, h, colour))
            return false;
    // The info window's tip: the zone it keeps at the screen's lower right, and the plate its
    // text is written on, which slides out from behind the tip's picture.
    const std::string info = "data\\images\\gui\\infowindows\\";
    if (!PutPictureAnimation(tree, info + "infozone", 420, 160, {255, 250, 235, 40}) ||
        !PutPictureAnimation(tree, info + "plahca", 360, 150, {240, 225, 190, 240}))
        return false;
    for (const auto& [look, colour] : {std::pair{"normal", Rgba{200, 180, 140, 255}}, std::pair{"over", Rgba{225, 205, 160, 255}},
                                       std::pair{"checked", Rgba{120, 160, 80, 255}}})
        if (!PutPictureAnimation(tree, std::string("data\\images\\gui\\checkbox\\small\\") + look, 18, 18, colour))
            return false;
    return true;
}

// The small resource icons of the info windows an object shows while pointed at.
bool WriteInfoIcons(TreeWriter& tree)
{
    for (const auto& [name, colour] :
         {std::pair{"food", Rgba{210, 60, 60, 255}}, std::pair{"wood", Rgba{150, 100, 50, 255}},
          std::pair{"stone", Rgba{150, 150, 160, 255}}, std::pair{"silver", Rgba{215, 215, 230, 255}},
          std::pair{"water", Rgba{70, 130, 220, 255}}, std::pair{"peoples", Rgba{230, 190, 140, 255}},
          std::pair{"druid", Rgba{200, 230, 190, 255}}})
        if (!PutPictureAnimation(tree, std::string("data\\images\\gui\\resource_icons\\") + name, 16, 16, colour))
            return false;
    // The growth row of a snowdrift's or rock's window: the two stages before it is grown.
    for (const auto& [name, colour] :
         {std::pair{"snow_grow_0", Rgba{200, 225, 245, 255}}, std::pair{"snow_grow_1", Rgba{235, 245, 255, 255}},
          std::pair{"stone_grow_0", Rgba{120, 120, 125, 255}}, std::pair{"stone_grow_1", Rgba{165, 165, 170, 255}}})
        if (!PutPictureAnimation(tree, std::string("data\\images\\gui\\progress_bar\\") + name, 32, 16, colour))
            return false;
    return true;
}

// One tip field of the level's metadata.
std::string Simple(const std::string& name, const std::string& value)
{
    return "<SimpleField Name=\"" + name + "\" Value=\"" + value + "\"/>";
}

// The tip: once the pointer may act, the bush in the zone is shown with the tip's text.
std::string TutorialMetadata()
{
    return "<List Name=\"Tutorial\"><Field>" + Simple("Text", "tip level 2 berries") + Simple("Type", "Click") +
           Simple("ZoneID", std::to_string(kTipZone)) + Simple("Delay", "1") + Simple("Trigger", "None") +
           Simple("TriggerValue", "0") + Simple("WaitObject", "false") + Simple("WaitClickable", "false") +
           Simple("IsImportant", "false") + "</Field></List>";
}
} // namespace

SampleLevelGroup PlaySamples()
{
    SampleLevelGroup group;
    group.kinds = {EditorElement("Objects\\Tutorial\\Tutorial_Zone", 45)};
    // The zone's corner lies on the bush's touch box, over the bush's foot.
    group.levelObjects = {Placed("Objects\\bush", kBushX, kBushY),
                          Placed("Objects\\Tutorial\\Tutorial_Zone", kBushX - 10, kBushY - 20)
                              .Attr("order", std::to_string(kTipZone), I)};
    group.levelMetadata = TutorialMetadata();
    // The time band's warnings and its ice.
    group.sounds = {"20sec_to_star", "time_bar_freeze", "time_bar_ice_break"};
    group.strings = {{"food goal", "Food", "Nahrung"},
                     {"wood goal", "Wood", "Holz"},
                     {"goals summary", "goals", "Ziele"},
                     {"time bar mode tip", "Mode:", "Modus:"},
                     {"time bar level bonus execute", "Time left:", "Restzeit:"},
                     {"tip level 2 berries", "Click the berry bush: a worker gathers food.",
                      "Klick auf den Beerenstrauch: ein Arbeiter sammelt Nahrung."},
                     {"disable tips", "No more tips", "Keine Tipps mehr"}};
    group.write = [](TreeWriter& tree) { return WriteTipPictures(tree) && WriteInfoIcons(tree); };
    return group;
}

} // namespace sampledata

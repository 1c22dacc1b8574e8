#include "tools/sampledata/HudPictures.h"

#include "tools/sampledata/Canvas.h"

#include <string>

namespace sampledata
{
namespace
{
// The hint arrow over what a tip points at: a shaft and a head pointing down at it, clear around it
// so that it never reads as a plate over the ground. Its frame starts at the point it is drawn at,
// with no offset of its own: the tips and the chests take its size off the point they aim at.
Canvas HintArrow()
{
    Canvas c(kHintArrowWidth, kHintArrowHeight);
    const Rgba edge{150, 100, 40, 255}, fill{250, 225, 130, 255};
    c.Rect(7, 0, 10, 18, edge);
    c.Rect(9, 2, 6, 16, fill);
    for (int y = 16; y < 32; ++y)
    {
        const int half = 11 * (31 - y) / 15;
        c.Rect(12 - half, y, 2 * half + 1, 1, edge);
        if (half > 2 && y < 30)
            c.Rect(14 - half, y, 2 * half - 3, 1, fill);
    }
    return c;
}
} // namespace

bool WriteHudPictures(TreeWriter& tree)
{
    const std::string achieve = "data\\images\\gui\\menu_achieve\\";
    const std::string window = "data\\images\\gui\\dialog_window\\";
    const struct
    {
        std::string name;
        int width, height;
        Rgba colour;
        int x, y;
    } pictures[] = {
        // The strip spans the widest display from x -171; its top stands 40 above the bottom.
        {achieve + "panel_jobs", 1366, 40, {60, 45, 30, 230}, -171, 728},
        {achieve + "experience_band", 120, 12, {90, 160, 220, 255}, 0, 0},
        {achieve + "expirience_panel", 140, 30, {70, 55, 40, 255}, 0, 0},
        {achieve + "experience_star", 16, 16, {250, 220, 90, 255}, 0, 0},
        {achieve + "time_panel", 360, 44, {70, 55, 40, 255}, 640, 0},
        {achieve + "time_band", 300, 14, {120, 200, 90, 255}, 670, 14},
        {achieve + "time_band_frozen", 300, 14, {150, 200, 240, 255}, 670, 14},
        {achieve + "time_band_green", 300, 14, {60, 230, 60, 255}, 670, 14},
        {achieve + "time_band_ice", 300, 30, {200, 230, 255, 200}, 0, 0},
        {achieve + "time_star1", 20, 20, {250, 220, 90, 255}, 0, 0},
        {achieve + "star", 14, 14, {250, 220, 90, 255}, 0, 0},
        {"data\\images\\gui\\icons\\star", 18, 18, {250, 220, 90, 255}, 0, 0},
        // The time tip's light, drawn at the time panel's place at the panel's size.
        {"data\\images\\gui\\tutorial\\time_bar", 360, 44, {255, 240, 170, 110}, 0, 0},
        // The result dialog (its text field pieces come with the menu dialogs): separator, the star
        // and its slot, the next button.
        {window + "separator_horizontal", 420, 6, {120, 90, 60, 255}, 0, 0},
        {window + "star", 48, 48, {250, 220, 90, 255}, 0, 0},
        {window + "star_slot", 56, 56, {90, 70, 50, 255}, 0, 0},
        {"data\\images\\gui\\extra_large_menu_button\\normal", 300, 60, {170, 120, 60, 255}, 0, 0},
    };
    for (const auto& p : pictures)
        if (!PutPictureAnimation(tree, p.name, p.width, p.height, p.colour, p.x, p.y))
            return false;
    return PutFramesAnimation(tree, "data\\images\\gui\\tutorial\\arrow", {HintArrow()}, 0, 0) &&
           WriteResourcePanelPictures(tree);
}

bool WriteResourcePanelPictures(TreeWriter& tree)
{
    const std::string gui = "data\\images\\gui\\";
    // The menu and demolition buttons, one colour per look.
    const struct
    {
        const char* look;
        Rgba colour;
    } looks[] = {{"normal", {150, 110, 60, 255}},
                 {"over", {180, 140, 80, 255}},
                 {"pressed", {110, 80, 40, 255}},
                 {"innactive", {120, 120, 120, 255}}};
    for (const char* button : {"menu_button", "demolition_button"})
        for (const auto& l : looks)
            if (!PutPictureAnimation(tree, gui + button + "\\" + l.look, 64, 40, l.colour))
                return false;
    // The resource band along the top, its six icon places under an overlay, and the counters'
    // worker icons.
    if (!PutPictureAnimation(tree, gui + "resources", 520, 44, {70, 55, 40, 235}, 80, 0) ||
        !PutPictureAnimation(tree, gui + "resources_icons", 520, 44, {255, 255, 255, 40}, 80, 0))
        return false;
    const char* const kinds[] = {"food", "wood", "stone", "silver", "water", "peoples"};
    const Rgba tints[] = {{220, 120, 60, 255}, {150, 100, 50, 255}, {150, 150, 150, 255},
                          {210, 210, 230, 255}, {80, 140, 230, 255}, {230, 190, 140, 255}};
    for (int i = 0; i < 6; ++i)
        if (!PutPictureAnimation(tree, gui + "resource_icons\\blank_" + kinds[i], 32, 32, tints[i], 88 + 86 * i, 6))
            return false;
    if (!PutPictureAnimation(tree, gui + "resource_icons\\worker_busy", 10, 18, {140, 100, 70, 255}) ||
        !PutPictureAnimation(tree, gui + "resource_icons\\worker_free", 10, 18, {120, 220, 90, 255}))
        return false;
    // The bonus bar along the bottom, and the bonuses' load buttons with their grey looks.
    const std::string bar = gui + "progress_bar\\bonus_bar\\";
    if (!PutPictureAnimation(tree, bar + "progress_bar_side_empty", 8, 24, {60, 50, 40, 255}) ||
        !PutPictureAnimation(tree, bar + "progress_bar_side_full", 8, 24, {90, 170, 220, 255}) ||
        !PutPictureAnimation(tree, bar + "progress_bar_shine", 12, 24, {255, 255, 255, 120}) ||
        !PutPictureAnimation(tree, bar + "progress_bar_empty", 400, 24, {60, 50, 40, 255}) ||
        !PutPictureAnimation(tree, bar + "progress_bar_full", 400, 24, {90, 170, 220, 255}))
        return false;
    const std::string load = gui + "load_button\\";
    const struct
    {
        const char* icon;
        Rgba colour;
    } bonuses[] = {{"speed", {90, 200, 90, 255}},  {"work", {200, 160, 60, 255}},  {"house", {200, 90, 60, 255}},
                   {"x2", {230, 210, 80, 255}},    {"morlan", {160, 110, 70, 255}}, {"time", {140, 200, 240, 255}}};
    // The icons and the charge shade inside the button's frame.
    const int icon = kBonusButtonSize - 4, iconX = 2, iconY = kBonusButtonTop + 2;
    for (const auto& b : bonuses)
        if (!PutPictureAnimation(tree, load + b.icon, icon, icon, b.colour, iconX, iconY) ||
            !PutPictureAnimation(tree, load + b.icon + "_gray", icon, icon, {128, 128, 128, 255}, iconX,
                                 iconY))
            return false;
    // The bonus and demolition tips' light, scaled to its own size over the button.
    return PutPictureAnimation(tree, load + "load", icon, icon, {0, 0, 0, 120}, iconX, iconY) &&
           PutPictureAnimation(tree, load + "tutor", kBonusButtonSize + 4, kBonusButtonSize + 4,
                               {255, 235, 140, 120});
}
} // namespace sampledata

#include "tools/sampledata/HudPictures.h"

#include <string>

namespace sampledata
{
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
        {"data\\images\\gui\\tutorial\\arrow", 24, 32, {250, 240, 200, 255}, -12, -32},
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
    return true;
}
} // namespace sampledata

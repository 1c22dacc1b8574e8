#include "tools/sampledata/TitleScreens.h"

#include "testkit/ImageWriters.h"
#include "tools/sampledata/TreeWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace sampledata
{
namespace
{
// A logo for the splash screen: two bands of colour across a dark field.
std::vector<unsigned char> LogoJpeg(int width, int height, uint8_t red, uint8_t green, uint8_t blue)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 3];
            const bool band = (y > height / 3 && y < height / 2) || (y > 3 * height / 5 && y < 2 * height / 3);
            p[0] = band ? red : 20;
            p[1] = band ? green : 24;
            p[2] = band ? blue : 30;
        }
    const std::vector<uint8_t> jpeg = imgtest::writeJpeg(width, height, 3, pixels, 85);
    return std::vector<unsigned char>(jpeg.begin(), jpeg.end());
}

// The wide pictures cover the widest display: 1366 pixels from x -171.
constexpr int kWideWidth = 1366;
constexpr int kWideLeft = -171;

bool WriteLogos(TreeWriter& tree)
{
    return tree.Put("data/logo/varnoke.jpg", LogoJpeg(kWideWidth, 768, 200, 160, 60)) &&
           tree.Put("data/logo/publisher.jpg", LogoJpeg(kWideWidth, 768, 60, 140, 200));
}

// The hit mask of a picture's sheet: one bit a pixel of the sheet, rows top down, lowest bit first; set
// inside the ellipse that fills the picture.
std::string EllipseMask(int width, int height)
{
    const int sheetWidth = SheetSize(width);
    std::string bits(size_t((int64_t(sheetWidth) * SheetSize(height) + 7) / 8), '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const double dx = (x + 0.5 - width / 2.0) / (width / 2.0);
            const double dy = (y + 0.5 - height / 2.0) / (height / 2.0);
            if (dx * dx + dy * dy <= 1.0)
            {
                const int64_t p = int64_t(y) * sheetWidth + x;
                bits[size_t(p >> 3)] = char(uint8_t(bits[size_t(p >> 3)]) | (1u << (p & 7)));
            }
        }
    return bits;
}

bool WriteStartScreen(TreeWriter& tree)
{
    const std::string bar = "data\\images\\StartScreen\\start_screen_bar\\";
    if (!PutPictureAnimation(tree, "data\\images\\StartScreen\\background", kWideWidth, 768,
                             {70, 110, 60, 255}, kWideLeft) ||
        // The logo stands at the top of every screen that shows it; the pause menu adds its offset
        // twice, so a lower logo would cover the top of its frame.
        !PutPictureAnimation(tree, "data\\images\\gui\\logo\\main_menu_logo", 420, 150, {190, 150, 70, 255},
                             0, 0) ||
        !tree.Put("data/images/gui/logo/main_menu_logo_00.alpha", EllipseMask(420, 150)) ||
        !PutPictureAnimation(tree, bar + "progress_bar_side_empty", 12, 32, {90, 70, 50, 255}) ||
        // The bar's caption is black: a pale fill keeps "press any key" readable on the full bar.
        !PutPictureAnimation(tree, bar + "progress_bar_side_full", 12, 32, {200, 170, 100, 255}) ||
        !PutPictureAnimation(tree, bar + "progress_bar_shine", 16, 32, {255, 255, 240, 120}) ||
        !PutPictureAnimation(tree, bar + "progress_bar_empty", 600, 32, {60, 50, 40, 255}) ||
        !PutPictureAnimation(tree, bar + "progress_bar_full", 600, 24, {245, 232, 190, 255}, 0, 4))
        return false;
    // A few numbered pictures per prefix to preload; the gap after gui_02 ends that prefix, so
    // gui_04 is never loaded.
    const struct
    {
        const char* prefix;
        std::vector<int> numbers;
    } lists[] = {{"morlan", {0, 1, 2}}, {"druid", {0, 1}}, {"gui", {0, 1, 2, 4}}, {"objects", {0, 1}}};
    for (const auto& list : lists)
        for (int n : list.numbers)
        {
            char name[64];
            std::snprintf(name, sizeof name, "data/images/%s_%02d.png", list.prefix, n);
            if (!tree.Put(name, PicturePng(64, 64, {uint8_t(40 * n + 60), 120, 90, 255})))
                return false;
        }
    return true;
}
// The main menu: its background, the twelve pieces of its panel, the large button's four looks and
// the two pictures of each of the five comics pages.
bool WriteMainMenu(TreeWriter& tree)
{
    if (!PutPictureAnimation(tree, "data\\images\\mainmenu\\main_menu", kWideWidth, 768, {40, 80, 50, 255}))
        return false;
    const std::string panel = "data\\images\\gui\\dialog_window\\";
    const struct
    {
        const char* name;
        int width, height;
        Rgba colour;
    } pieces[] = {
        // The paper begins inside the shadow ring, so the ring is as thin as the frame over it: the
        // main menu's greeting, placed at y 708, and the questions' buttons, ending 20 pixels above
        // the box's bottom, stand on the paper and not on a dark band below it.
        {"dialog_background_shadow_corner", 8, 8, {0, 0, 0, 90}},
        {"dialog_background_shadow", 24, 8, {0, 0, 0, 90}},
        // The dialogs' titles are white and their texts black: a mid brown reads with both.
        {"dialog_background", 32, 32, {150, 108, 66, 255}},
        // A thin frame: the dialogs' lowest buttons and texts end as little as 14 pixels above the
        // lower edge, and the lower bar is drawn 4 pixels below the corners' top. Corners of one
        // height leave no gap between the side pieces.
        {"dialog_corner_top", 48, 14, {80, 52, 26, 255}},
        {"dialog_corner_bot", 48, 14, {80, 52, 26, 255}},
        {"dialog_border_top", 32, 10, {95, 62, 32, 255}},
        {"dialog_border_bot", 32, 10, {95, 62, 32, 255}},
        {"dialog_side_top", 16, 32, {95, 62, 32, 255}},
        {"dialog_side_bot", 16, 32, {95, 62, 32, 255}},
        {"dialog_side_weave", 24, 80, {110, 75, 40, 255}},
        {"dialog_corner_light", 40, 40, {255, 240, 200, 120}},
        {"dialog_border_light", 32, 16, {255, 240, 200, 100}},
    };
    for (const auto& piece : pieces)
        if (!PutPictureAnimation(tree, panel + piece.name, piece.width, piece.height, piece.colour))
            return false;
    const std::string button = "data\\images\\gui\\large_menu_button\\";
    const struct
    {
        const char* look;
        Rgba colour;
    } looks[] = {{"normal", {200, 150, 80, 255}},
                 {"over", {230, 180, 100, 255}},
                 {"pressed", {170, 120, 60, 255}},
                 {"innactive", {150, 140, 130, 255}}};
    for (const auto& look : looks)
        if (!PutPictureAnimation(tree, button + look.look, 260, 60, look.colour))
            return false;
    for (int page = 1; page <= 5; ++page)
    {
        const std::string folder = "data\\images\\mainmenu\\0" + std::to_string(page) + "_comics\\";
        const uint8_t shade = uint8_t(60 + 30 * page);
        if (!PutPictureAnimation(tree, folder + "image", 90, 120, {shade, 100, 140, 255}) ||
            !PutPictureAnimation(tree, folder + "light", 90, 120, {255, 250, 210, 110}))
            return false;
    }
    return true;
}
} // namespace

bool WriteTitleScreens(TreeWriter& tree)
{
    return WriteLogos(tree) && WriteStartScreen(tree) && WriteMainMenu(tree) &&
           PutPictureAnimation(tree, "data\\images\\QuitScreen\\background", kWideWidth, 768, {50, 60, 90, 255});
}
} // namespace sampledata

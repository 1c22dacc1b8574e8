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

bool WriteStartScreen(TreeWriter& tree)
{
    const std::string bar = "data\\images\\StartScreen\\start_screen_bar\\";
    if (!PutPictureAnimation(tree, "data\\images\\StartScreen\\background", kWideWidth, 768, {70, 110, 60, 255},
                             kWideLeft) ||
        !PutPictureAnimation(tree, "data\\images\\gui\\logo\\main_menu_logo", 420, 150, {190, 150, 70, 255}, 0, 40) ||
        !PutPictureAnimation(tree, bar + "progress_bar_side_empty", 12, 32, {90, 70, 50, 255}) ||
        !PutPictureAnimation(tree, bar + "progress_bar_side_full", 12, 32, {200, 160, 60, 255}) ||
        !PutPictureAnimation(tree, bar + "progress_bar_shine", 16, 32, {255, 255, 230, 160}) ||
        !PutPictureAnimation(tree, bar + "progress_bar_empty", 600, 32, {60, 50, 40, 255}) ||
        !PutPictureAnimation(tree, bar + "progress_bar_full", 600, 24, {220, 180, 70, 255}, 0, 4))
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
} // namespace

bool WriteTitleScreens(TreeWriter& tree)
{
    return WriteLogos(tree) && WriteStartScreen(tree) &&
           PutPictureAnimation(tree, "data\\images\\QuitScreen\\background", kWideWidth, 768, {50, 60, 90, 255});
}
} // namespace sampledata

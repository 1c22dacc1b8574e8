/*
 * Builds cursor files in memory. CursorFile lays out a 40-byte bitmap header with doubled height,
 * followed by the caller's palette and rows. It then prefixes the six-byte directory and one
 * sixteen-byte entry pointing at that bitmap. ArrowCursorFile makes the colour and mask rows of a
 * fixed arrow and passes them through.
 */
#include "testkit/CursorWriter.h"

namespace testkit
{
namespace
{
void Put16(std::vector<std::uint8_t>& v, unsigned x)
{
    v.push_back(x & 0xFF);
    v.push_back((x >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& v, unsigned x)
{
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}
} // namespace

std::vector<std::uint8_t> CursorFile(int width, int height, int bits, int hotX, int hotY,
                                     const std::vector<std::uint8_t>& palette,
                                     const std::vector<std::uint8_t>& rows)
{
    std::vector<std::uint8_t> bmp;
    Put32(bmp, 40);
    Put32(bmp, unsigned(width));
    // The height counts colour and mask rows together, so it is twice the picture's.
    Put32(bmp, unsigned(height * 2));
    Put16(bmp, 1);
    Put16(bmp, unsigned(bits));
    // Compression, image size, both resolutions and both colour counts, all zero.
    for (int i = 0; i < 6; ++i)
        Put32(bmp, 0);
    bmp.insert(bmp.end(), palette.begin(), palette.end());
    bmp.insert(bmp.end(), rows.begin(), rows.end());

    std::vector<std::uint8_t> file;
    Put16(file, 0);
    Put16(file, 2);
    Put16(file, 1);
    file.push_back(std::uint8_t(width));
    file.push_back(std::uint8_t(height));
    file.push_back(0);
    file.push_back(0);
    Put16(file, unsigned(hotX));
    Put16(file, unsigned(hotY));
    Put32(file, unsigned(bmp.size()));
    // Offset 22: six directory bytes plus the sixteen-byte entry.
    Put32(file, 22);
    file.insert(file.end(), bmp.begin(), bmp.end());
    return file;
}

std::vector<std::uint8_t> ArrowCursorFile()
{
    constexpr int kSize = 32;
    std::vector<std::uint8_t> rows;
    // Colour rows, bottom-up: a white arrow with a black rim, clear around it.
    for (int row = kSize - 1; row >= 0; --row)
        for (int x = 0; x < kSize; ++x)
        {
            // Row counts from the top: row 10 covers x 0 to 6, and row 19 is the bottom edge.
            const bool inside = row < 20 && x <= row / 2 + 1;
            const bool rim = inside && (x == 0 || x == row / 2 + 1 || row == 19);
            const std::uint8_t c = rim ? 0 : 255;
            rows.push_back(c);
            rows.push_back(c);
            rows.push_back(c);
            rows.push_back(inside ? 255 : 0);
        }
    // The mask rows: all shown, the alpha decides.
    rows.insert(rows.end(), std::size_t(kSize) * 4, 0);
    return CursorFile(kSize, kSize, 32, 0, 0, {}, rows);
}
} // namespace testkit

/*
 * Decodes PNG files from a memory buffer through libpng into the shared pixel store.
 * LoadFromMemory checks the signature, then decodePng reads through readFromBuffer, converts every
 * colour type to 8-bit samples, and keeps a blue-green-red copy of any palette. Errors inside
 * libpng long-jump back to the setjmp in decodePng, which frees the structs and any partial
 * buffer. The size-only path reads the file head with stb_image instead.
 */
#include "engine/image/PngImage.h"

#include <png.h>
#include <stb_image.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

namespace
{

struct PngDecode
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    uint8_t* pixels = nullptr; // malloc'd: it may be dropped by a long jump
    // Up to 256 entries of 3 bytes each, stored blue, green, red to match the palette order that
    // cPixelImage uses.
    uint8_t palette[768] = {};
    bool hasPalette = false;
    int width = 0, height = 0, channels = 0;
};

void readFromBuffer(png_structp png, png_bytep out, png_size_t count)
{
    auto* d = static_cast<PngDecode*>(png_get_io_ptr(png));
    // Written as a subtraction because pos never passes size; png_error long-jumps and never
    // returns here.
    if (d->size - d->pos < count)
        png_error(png, "Read error");
    std::memcpy(out, d->data + d->pos, count);
    d->pos += count;
}

// Kept free of objects with destructors: libpng leaves it by a long jump on any error.
bool decodePng(PngDecode& d)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Every later error lands here, so nothing above the jump may need a destructor.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(d.pixels);
        d.pixels = nullptr;
        return false;
    }
    png_set_read_fn(png, &d, readFromBuffer);
    png_read_info(png, info);

    int depth = png_get_bit_depth(png, info);
    int type = png_get_color_type(png, info);
    // Bring every file to 8-bit samples: grey, palette indices, RGB or RGBA.
    if (depth == 16)
        png_set_strip_16(png);
    // Palette files under 8 bits get one index per byte.
    if (type == PNG_COLOR_TYPE_PALETTE && depth < 8)
        png_set_packing(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    // Grey with alpha becomes RGBA with 4 channels; plain grey stays 1 channel.
    if (type == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Gives 7 for an interlaced file and 1 otherwise; each pass reads every row into the same
    // buffer, which fills it in.
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    d.width = int(png_get_image_width(png, info));
    d.height = int(png_get_image_height(png, info));
    d.channels = png_get_channels(png, info);
    // A row size other than width times channels means the file was not brought to 8-bit samples,
    // so the packed buffer below would not fit it.
    if (d.width <= 0 || d.height <= 0 || int64_t(d.width) * d.height * d.channels > kImgMaxPixelBytes ||
        png_get_rowbytes(png, info) != size_t(d.width) * size_t(d.channels))
        png_error(png, "Unsupported image size");

    if (type == PNG_COLOR_TYPE_PALETTE)
    {
        png_colorp entries = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &entries, &count))
        {
            // Any entries past 256 are dropped.
            for (int i = 0; i < std::min(count, 256); ++i)
            {
                d.palette[i * 3] = entries[i].blue;
                d.palette[i * 3 + 1] = entries[i].green;
                d.palette[i * 3 + 2] = entries[i].red;
            }
            d.hasPalette = true;
        }
    }

    size_t pitch = size_t(d.width) * size_t(d.channels);
    d.pixels = static_cast<uint8_t*>(std::malloc(pitch * size_t(d.height)));
    if (!d.pixels)
        png_error(png, "Out of memory");
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < d.height; ++y)
            png_read_row(png, d.pixels + pitch * size_t(y), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

cPNGImage::cPNGImage()
{
    imgDefaultPalette();
}

int cPNGImage::LoadFromMemory(imgFileBuffer data, size_t size)
{
    Free();
    if (!data || size < 1)
        return 1;
    // A file shorter than 8 bytes has only the bytes it holds compared.
    if (png_sig_cmp(data.get(), 0, std::min<size_t>(size, 8)) != 0)
        return 1;
    PngDecode d;
    d.data = data.get();
    d.size = size;
    if (!decodePng(d))
        return 1;
    Adopt(d.pixels, d.width, d.height, d.channels);
    if (d.hasPalette)
    {
        // Only palette files get one; for the others m_palette stays null after Free.
        m_palette.reset(new uint8_t[768]);
        std::memcpy(m_palette.get(), d.palette, 768);
    }
    return 0;
}

bool imgPngInfoFromHead(const uint8_t* head, size_t size, int& width, int& height)
{
    int w = 0, h = 0, comp = 0;
    // The caller passes a small head buffer here, so size fits an int.
    if (size < 1 || !stbi_info_from_memory(head, int(size), &w, &h, &comp))
        return false;
    width = w;
    height = h;
    return true;
}

int cPNGImage::ReadInfo(const char* fileName)
{
    uint8_t head[2048];
    size_t got = imgReadFileHead(fileName, head, sizeof(head));
    // Returns 1 on success, unlike LoadFromMemory, which returns 0 on success.
    return imgPngInfoFromHead(head, got, m_width, m_height) ? 1 : 0;
}

int cPNGImage::Save(const char*, const void*, int, int, int)
{
    return 0;
}

int cPNGImage::BlitAlpha(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int, int bpp, int pitch,
                         int bits, int shift)
{
    return imgBlitAlpha(Source(), sx, sy, w, h, dst, dx, dy, bpp, pitch, bits, shift);
}

int cPNGImage::BlitAlphaScaled(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int dw, int dh,
                               int, int bpp, int pitch, int bits, int shift)
{
    return imgBlitAlphaScaled(Source(), sx, sy, w, h, dst, dx, dy, dw, dh, bpp, pitch, bits, shift);
}

void cPNGImage::Dither(int bits0, int bits1, int bits2)
{
    DitherFrom(24, 32, bits0, bits1, bits2);
}

/*
 * Moves pixels between CPU memory and device textures and dumps textures to TGA files for
 * inspection. grLockTexture and grUnlockTexture must be paired around any direct access to texture
 * memory. grUploadPixels and grDumpTexture each make one lock/unlock pair internally.
 * grCopyImageToTexture expects memory the caller has already locked. grDumpTextureRegistry walks
 * the registry and hands each texture to grDumpTexture.
 */
#include "engine/texture/TextureUpload.h"

#include "engine/image/Blit.h"
#include "engine/render/RenderServices.h"
#include "engine/texture/TextureRegistry.h"
#include "engine/image/TgaImage.h"

#include <string>
#include <vector>

uint8_t* grLockTexture(CBaseTexture* texture, int* pitch)
{
    int p = 0;
    host::GpuDevice* device = grGetDevice();
    // The device hands out texture levels only; surfaces are drawn into, never locked.
    uint8_t* bits = texture && texture->deviceObject && !texture->IsSurface() && device && device->IsCreated()
                        ? static_cast<uint8_t*>(device->LockTexture(texture->deviceObject, p))
                        : nullptr;
    // The pitch is reported as 0 whenever no memory was locked, so a caller never keeps a stale
    // pitch.
    if (pitch)
        *pitch = bits ? p : 0;
    return bits;
}

void grUnlockTexture(CBaseTexture* texture)
{
    host::GpuDevice* device = grGetDevice();
    // The checks match the lock's, so an unlock is issued only where a lock could have been made.
    if (texture && texture->deviceObject && !texture->IsSurface() && device && device->IsCreated())
        device->UnlockTexture(texture->deviceObject);
}

void grCopyImageToTexture(const grPixelFormat* f, cFileImage* image, cFileImage* alpha, int dstX, int dstY,
                          int width, int height, uint8_t* bits, int srcX, int srcY, int bytesPerPixel,
                          int pitch)
{
    if (!f || !image || !bits)
        return;
    image->BlitColor(srcX, srcY, width, height, bits, dstX, dstY, 0, bytesPerPixel, pitch, f->bits[0],
                     f->bits[1], f->bits[2], f->bits[3], f->shifts[0], f->shifts[1], f->shifts[2],
                     f->shifts[3]);
    // A mask image takes precedence over the colour key as the source of alpha.
    if (alpha)
        alpha->BlitAlpha(srcX, srcY, width, height, bits, dstX, dstY, 0, bytesPerPixel, pitch, f->bits[3],
                         f->shifts[3]);
    else if (image->TestFlags(IMG_FLAG_COLOR_KEY))
        image->BlitIndexMask(srcX, srcY, width, height, bits, dstX, dstY, 0, bytesPerPixel, pitch, f->bits[3],
                             f->shifts[3]);
}

namespace
{

// Each 8-bit channel keeps its top bits[c] bits, shifted into place; for example, red of 0xFF with
// 5 bits at shift 11 gives 31 << 11 = 0xF800. Channels of 0 bits, or of more than 8, are left out.
uint32_t packRgba(const grPixelFormat& f, const uint8_t* px)
{
    uint32_t v = 0;
    for (int c = 0; c < 4; ++c)
        if (f.bits[c] > 0 && f.bits[c] <= 8)
            v |= uint32_t(px[c] >> (8 - f.bits[c])) << f.shifts[c];
    return v;
}

} // namespace

void grUploadPixels(CBaseTexture* texture, const CSpritePiece& piece, const uint8_t* rgba)
{
    if (!texture || !texture->m_format || !rgba)
        return;
    const grPixelFormat& f = *texture->m_format;
    int pitch = 0;
    uint8_t* bits = grLockTexture(texture, &pitch);
    if (!bits)
        return;
    int w = piece.tx1 - piece.tx0, h = piece.ty1 - piece.ty0;
    int bpp = f.bytesPerPixel;
    auto put = [&](int x, int y, int sx, int sy)
    {
        // Clipping to the texture keeps the padding of a piece that touches the texture's edge
        // inside the texture's memory.
        if (x < 0 || y < 0 || x >= texture->width || y >= texture->height)
            return;
        imgWritePixel(bits + size_t(y) * pitch + size_t(x) * bpp, bpp,
                      packRgba(f, rgba + (size_t(sy) * w + sx) * 4));
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            put(piece.tx0 + x, piece.ty0 + y, x, y);
    // Either padding flag adds a one-pixel ring that copies the nearest edge pixel. tx1 and ty1
    // are exclusive, so a piece spanning x 4..8 gets its left copy at x 3 and its right copy at x
    // 8.
    if ((piece.padX || piece.padY) && w > 0 && h > 0)
    {
        int left = piece.tx0 - 1, right = piece.tx1, top = piece.ty0 - 1, bottom = piece.ty1;
        for (int y = 0; y < h; ++y)
        {
            put(left, piece.ty0 + y, 0, y);
            put(right, piece.ty0 + y, w - 1, y);
        }
        for (int x = 0; x < w; ++x)
        {
            put(piece.tx0 + x, top, x, 0);
            put(piece.tx0 + x, bottom, x, h - 1);
        }
        // The corners of the ring repeat the piece's corner pixels.
        put(left, top, 0, 0);
        put(right, top, w - 1, 0);
        put(left, bottom, 0, h - 1);
        put(right, bottom, w - 1, h - 1);
    }
    grUnlockTexture(texture);
}

void grDumpTexture(CBaseTexture* texture, const char* fileName)
{
    if (!texture)
        return;
    if (!texture->m_format)
    {
        grServices().errorLog(("File " + std::string(fileName ? fileName : "") +
                               ": unable to dump the file, because format is unknown!\n")
                                  .c_str());
        return;
    }
    const grPixelFormat& f = *texture->m_format;
    int w = texture->width, h = texture->height;
    int channels = f.bits[3] > 0 ? 4 : 3;
    // The buffer starts zeroed, so a texture that cannot be locked still saves a black image of
    // its size.
    std::vector<uint8_t> out(size_t(w) * h * channels, 0);
    int pitch = 0;
    const uint8_t* bits = grLockTexture(texture, &pitch);
    if (bits)
    {
        // Blue, green, red (and alpha) bytes with the rows bottom-up, as TGA stores them.
        static const int order[4] = {2, 1, 0, 3};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                uint32_t px =
                    imgReadPixel(bits + size_t(y) * pitch + size_t(x) * f.bytesPerPixel, f.bytesPerPixel);
                // Row y lands in row h-1-y, so the top row of the texture is written last.
                uint8_t* o = out.data() + (size_t(h - 1 - y) * w + x) * channels;
                for (int k = 0; k < channels; ++k)
                {
                    int c = order[k], b = f.bits[c];
                    uint32_t field = b > 0 ? (px >> f.shifts[c]) & ((1u << b) - 1u) : 0;
                    // Fields narrower than 8 bits are shifted up, so a 5-bit value of 31 becomes
                    // 248. Wider fields keep their top 8 bits.
                    o[k] = uint8_t(b >= 8 ? field >> (b - 8) : field << (8 - b));
                }
            }
        grUnlockTexture(texture);
    }
    cTGAImage writer;
    writer.Save(fileName, out.data(), channels * 8, w, h);
}

void grDumpTextureRegistry()
{
    int index = 0;
    grForEachTexture(
        [&](CBaseTexture* t)
        {
            std::string text = "TextureLib[" + std::to_string(index) + "]: " + std::to_string(t->width) +
                               "x" + std::to_string(t->height);
            // Only grFormatOpaque is labelled RGB; every other known format is labelled RGBA.
            text += !t->m_format ? " UNK\n" : t->m_format == &grFormatOpaque ? " RGB\n" : " RGBA\n";
            grServices().errorLog(text.c_str());
            // Index 7 gives "007.tga". Only the last three digits are used, so index 1007 reuses
            // that same name.
            std::string name = std::to_string(index / 100 % 10) + std::to_string(index / 10 % 10) +
                               std::to_string(index % 10) + ".tga";
            grDumpTexture(t, name.c_str());
            ++index;
        });
}

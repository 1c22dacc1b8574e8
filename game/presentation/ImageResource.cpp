/*
 * Loads a file image with its optional 1-bit hit mask, or builds a render-target image, and
 * remakes a render target whose sprite has lost its frames. Load first confines the name, then
 * loads the sprite and copies the mask file that ImageMaskPath names. InitRenderTarget pairs a new
 * target with a sprite over it. Draws should take the sprite from GetSprite rather than from the
 * field, because GetSprite is where a lost target is made again.
 */
#include "game/presentation/ImageResource.h"

#include "engine/app/Log.h"
#include "engine/app/MemAlloc.h"
#include "engine/files/FileManager.h"
#include "engine/render/RenderTarget.h"
#include "engine/sprite/Sprite.h"

#include <cstring>

namespace
{

uint8_t IsPowerOfTwoPair(int32_t w, int32_t h)
{
    // x & (x - 1) clears the lowest set bit, so it is 0 only when at most one bit is set: 64 & 63
    // is 0, while 48 & 47 is 32.
    return (w & (w - 1)) == 0 && (h & (h - 1)) == 0;
}

} // namespace

ImageResource::ImageResource()
{
    ResourceTable::Register(this);
}

ImageResource::~ImageResource()
{
    mask.reset();
    sprRelease(sprite);
    if (renderTarget)
        grReleaseRenderTarget(renderTarget);
    // The record leaves the table only after its mask, sprite and render target are released.
    ResourceTable::Unregister(this);
}

PoolString ImageMaskPath(const PoolString& path)
{
    const int32_t dot = path.LastIndexOf('.');
    PoolString base = dot < 0 ? path : path.Substring(0, dot);
    return PoolString::Concat(base, PoolString(".alpha"));
}

void ImageResource::Load(const PoolString& path)
{
    // Image names come from data files: nothing outside the program folder and the pack.
    if (!fileIsConfinedName(path.CStr()))
    {
        appLog("Refused an image name outside the game folder: %s", path.CStr());
        throw 0;
    }
    sprite = sprLoadByName(path.CStr(), nullptr);
    if (!sprite)
        throw 0;
    width = sprite->width;
    height = sprite->height;
    uvScaleX = 1.0f;
    uvScaleY = 1.0f;

    // One bit per pixel, rounded up to whole bytes: a 10 x 3 image has 30 pixels and needs (30 +
    // 7) / 8 = 4 bytes. The 64-bit product keeps large sizes from overflowing int.
    const int64_t need = (int64_t(width) * height + 7) / 8;
    const PoolString maskPath = ImageMaskPath(path);
    void* bytes = nullptr;
    const uint32_t size = fileLoadConfined(maskPath.CStr(), &bytes);
    // When no bytes come back, the image simply keeps no mask.
    if (bytes)
    {
        // A short mask file leaves the image without a mask; extra bytes are not used.
        if (need > 0 && int64_t(size) >= need)
        {
            mask.reset(new uint8_t[size_t(need)]);
            std::memcpy(mask.get(), bytes, size_t(need));
        }
        // The loaded buffer is freed either way; only the copy is kept.
        memFree(bytes);
    }
    isRenderTarget = 0;
    powerOfTwo = IsPowerOfTwoPair(width, height);
}

void ImageResource::InitRenderTarget(int32_t w, int32_t h)
{
    isRenderTarget = 1;
    width = w;
    height = h;
    // A render target never has a mask, so any earlier one is dropped.
    mask.reset();
    uvScaleX = 1.0f;
    uvScaleY = 1.0f;
    renderTarget = grCreateRenderTarget(w, h);
    sprite = sprCreateFromRenderTarget(renderTarget);
    powerOfTwo = IsPowerOfTwoPair(w, h);
}

CBaseSprite* ImageResource::GetSprite()
{
    // A sprite count of zero frames is the sign that a render target's contents were lost.
    if (!isRenderTarget || sprGetFrameCount(sprite) != 0)
        return sprite;
    sprRelease(sprite);
    if (renderTarget)
        grReleaseRenderTarget(renderTarget);
    // The size comes from width and height as InitRenderTarget set them.
    renderTarget = grCreateRenderTarget(width, height);
    sprite = sprCreateFromRenderTarget(renderTarget);
    return sprite;
}

ImageRef CreateRenderTargetImage(int32_t w, int32_t h)
{
    auto* image = new ImageResource();
    image->InitRenderTarget(w, h);
    return ImageRef(image);
}

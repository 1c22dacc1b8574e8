#pragma once
// The game's shared record of one drawable image: a file loaded through the engine, or an
// off-screen render target that game code draws into, with an optional 1-bit hit mask.

#include "core/PoolString.h"
#include "core/ResourceRef.h"

#include <cstdint>
#include <memory>

class CBaseSprite;
class CRenderTarget;

class ImageResource : public SharedRecord
{
public:
    // Registers the record in the resource table (a full table throws the int 0); Load or
    // InitRenderTarget fills it.
    ImageResource();
    ~ImageResource();

    // Fills the record from an image file and its ".alpha" mask. A name outside the program folder
    // and the pack, or an image the engine cannot load, throws the int 0.
    void Load(const PoolString& path);
    // Fills the record with a new render target of the size and a sprite over it.
    void InitRenderTarget(int32_t w, int32_t h);
    // The engine sprite to draw with. A render target whose sprite has become unusable (its
    // contents went with a lost device) is made again, empty, at the same size.
    CBaseSprite* GetSprite();

    // Whether pixel (x, y) is marked opaque in the mask; the caller checks there is a mask and that
    // the pixel lies inside the image.
    bool MaskBit(int32_t x, int32_t y) const
    {
        const int64_t p = int64_t(y) * width + x;
        return (mask[size_t(p >> 3)] >> (p & 7)) & 1;
    }

    CBaseSprite* sprite = nullptr;       // owned
    CRenderTarget* renderTarget = nullptr; // owned; none for a file image
    std::unique_ptr<uint8_t[]> mask;     // ceil(width x height / 8) bytes, or none
    uint8_t powerOfTwo = 0;              // width and height are both powers of two (0 counts as one)
    int32_t width = 0;
    int32_t height = 0;
    float uvScaleX = 1.0f; // multiply the texture coordinates of batched draws
    float uvScaleY = 1.0f;
    uint8_t isRenderTarget = 0;
};

// A game reference to an image (game count); ImageTableRef counts in the table count.
using ImageRef = ResourceRef<ImageResource>;
using ImageTableRef = ResourceTableRef<ImageResource>;

// The mask file of an image path: the path cut before its last '.' (the whole path without one),
// followed by ".alpha".
PoolString ImageMaskPath(const PoolString& path);

// A new render-target image of the size, held by the returned game reference.
ImageRef CreateRenderTargetImage(int32_t w, int32_t h);

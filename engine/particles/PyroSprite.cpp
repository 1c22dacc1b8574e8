/*
 * Packs particle images into shared atlas pages. Each page is pushed onto one intrusive list when
 * constructed. A sprite's Load walks that list and places its copied pixels on the first page with
 * room, or else on a fresh page of the renderer's page size, then uploads them. A page leaves the
 * list when its references reach zero or when it is deleted.
 */
#include "engine/particles/PyroSprite.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderBatch.h"
#include "engine/texture/TextureRegistry.h"
#include "engine/texture/TextureUpload.h"

#include <algorithm>

CPyroBitmapTexture* CPyroBitmapTexture::s_first = nullptr;

CPyroBitmapTexture::CPyroBitmapTexture(int width, int height, const grPixelFormat* format)
    : CBitmapTexture(width, height, format), m_next(s_first)
{
    s_first = this;
}

CPyroBitmapTexture::~CPyroBitmapTexture()
{
    Unlink();
}

void CPyroBitmapTexture::OnZeroRefs()
{
    Unlink();
    CBitmapTexture::OnZeroRefs();
}

// The walk holds a pointer to each link, so the head and an inner link are unlinked the same way.
// For a page not in the list, only m_next is cleared.
void CPyroBitmapTexture::Unlink()
{
    for (CPyroBitmapTexture** p = &s_first; *p; p = &(*p)->m_next)
        if (*p == this)
        {
            *p = m_next;
            break;
        }
    m_next = nullptr;
}

// The byte count is formed in size_t, so w * h * 4 is never computed in int.
CPyroSprite::CPyroSprite(const uint8_t* rgba, int w, int h) : m_pixels(rgba, rgba + size_t(w) * size_t(h) * 4)
{
    sprRegisterSized(this, w, h);
    loaded = false;
}

void CPyroSprite::Load(int q)
{
    if (loaded)
        return;
    quality = q;
    FreeFrames(frames, true);
    const grPixelFormat* format = grChooseFormat(true, false);
    const grRect area{0, 0, width, height};
    bool placed = false;
    for (CPyroBitmapTexture* page = CPyroBitmapTexture::First(); page && !placed; page = page->Next())
        placed = page->m_slots.HasBitmap() && grPlacePiece(page, frames, 0, -1, format, area, 1, 1, true);
    if (!placed)
    {
        int size = grGetTexturePageSize();
        auto* page = new CPyroBitmapTexture(size, size, format);
        page->m_slots.Create(size, size);
        if (!grAttachTexture(page)) // deletes the page on failure
            return;
        placed = grPlacePiece(page, frames, 0, -1, format, area, 1, 1, true);
        if (!placed)
        {
            // Larger than a page: nothing can hold it.
            grReleaseTexture(page);
            return;
        }
    }
    CSpritePiece& piece = frames[0].pieces[0];
    grUploadPixels(piece.texture, piece, m_pixels.data());
    loaded = true;
}

const CSpritePiece* CPyroSprite::Piece() const
{
    return loaded && !frames.empty() && !frames[0].pieces.empty() ? &frames[0].pieces[0] : nullptr;
}

#include "engine/particles/PyroSprite.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderBatch.h"
#include "engine/texture/TextureRegistry.h"
#include "engine/texture/TextureUpload.h"

#include <algorithm>

CPyroBitmapTexture* CPyroBitmapTexture::s_first = nullptr;

namespace
{

std::vector<CPyroSprite*>& Sprites()
{
    static std::vector<CPyroSprite*> list;
    return list;
}

} // namespace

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

CPyroSprite::CPyroSprite(const uint8_t* rgba, int width, int height)
    : m_pixels(rgba, rgba + size_t(width) * size_t(height) * 4), m_width(width), m_height(height)
{
    Sprites().push_back(this);
}

CPyroSprite::~CPyroSprite()
{
    Unload();
    std::erase(Sprites(), this);
}

bool CPyroSprite::EnsureLoaded()
{
    return m_loaded || Load();
}

bool CPyroSprite::Load()
{
    if (m_loaded)
        return true;
    m_frames.clear();
    const grPixelFormat* format = grChooseFormat(true, false);
    const grRect area{0, 0, m_width, m_height};
    bool placed = false;
    for (CPyroBitmapTexture* page = CPyroBitmapTexture::First(); page && !placed; page = page->Next())
        placed = page->m_slots.HasBitmap() && grPlacePiece(page, m_frames, 0, -1, format, area, 1, 1, true);
    if (!placed)
    {
        int size = grGetTexturePageSize();
        auto* page = new CPyroBitmapTexture(size, size, format);
        page->m_slots.Create(size, size);
        if (!grAttachTexture(page)) // deletes the page on failure
            return false;
        placed = grPlacePiece(page, m_frames, 0, -1, format, area, 1, 1, true);
        if (!placed)
        {
            // Larger than a page: nothing can hold it.
            grReleaseTexture(page);
            return false;
        }
    }
    CSpritePiece& piece = m_frames[0].pieces[0];
    grUploadPixels(piece.texture, piece, m_pixels.data());
    m_loaded = true;
    return true;
}

void CPyroSprite::Unload()
{
    if (!m_loaded)
        return;
    grFlush(); // pending quads may still read the area
    for (auto& frame : m_frames)
        for (auto& piece : frame.pieces)
            grReleasePiece(piece);
    m_frames.clear();
    m_loaded = false;
}

const CSpritePiece* CPyroSprite::Piece() const
{
    return m_loaded ? &m_frames[0].pieces[0] : nullptr;
}

void CPyroSprite::UnloadAll()
{
    for (CPyroSprite* s : Sprites())
        s->Unload();
}

void CPyroSprite::ReloadAll()
{
    for (CPyroSprite* s : Sprites())
        s->Load();
}

int CPyroSprite::Count()
{
    return int(Sprites().size());
}

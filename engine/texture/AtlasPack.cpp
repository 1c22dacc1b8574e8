/*
 * Packs rectangles of sprite frame pictures into atlas pages and records each placement as a
 * CSpritePiece. grAddAtlasPieces is the entry point. A rectangle that fits a page goes through
 * packFitting, which tries the first registered page of the same format with room and otherwise
 * makes a new page; a larger rectangle is cut into page-sized tiles. grPlacePiece writes the
 * piece's coordinates and moves its page reference, and grReleasePiece undoes both.
 */
#include "engine/texture/AtlasPack.h"

#include "engine/texture/TextureRegistry.h"

#include <algorithm>

namespace
{

// Frames and pieces grow on demand, and a negative pieceIndex appends. The returned reference
// stays valid only until those vectors grow again.
CSpritePiece& pieceFor(CSpriteFrames& frames, int frame, int pieceIndex)
{
    if (frames.size() <= size_t(frame))
        frames.resize(size_t(frame) + 1);
    std::vector<CSpritePiece>& pieces = frames[size_t(frame)].pieces;
    if (pieceIndex < 0)
        return pieces.emplace_back();
    if (pieces.size() <= size_t(pieceIndex))
        pieces.resize(size_t(pieceIndex) + 1);
    return pieces[size_t(pieceIndex)];
}

// Packs one rectangle that fits a page: the first registered page of the format with room,
// else a new page.
void packFitting(CSpriteFrames& frames, int frame, int pieceIndex, const grPixelFormat* format,
                 const grRect& rect, int padX, int padY, bool occupy)
{
    // Padding counts on both sides, so a 30 x 20 rectangle with padding 1 needs 32 x 22.
    int needW = rect.x1 - rect.x0 + 2 * padX, needH = rect.y1 - rect.y0 + 2 * padY;
    CBaseTexture* found = grFindTextureIf(
        [&](CBaseTexture* t)
        {
            grRect probe{0, 0, needW, needH};
            // The probe is a local copy, so Find's move is thrown away; grPlacePiece searches
            // again.
            return t->m_slots.HasBitmap() && t->m_format == format && t->m_slots.Find(probe);
        });
    if (found && grPlacePiece(found, frames, frame, pieceIndex, format, rect, padX, padY, occupy))
        return;
    int page = grGetTexturePageSize();
    CSoftwareAtlasTexture* fresh = grCreateAtlasTexture(page, page, format);
    // When page creation fails, no piece is made and nothing reports it.
    if (!fresh)
        return;
    // The new page gets a cell map before placement, so the search and the marking below take
    // effect.
    fresh->m_slots.Create(page, page);
    grPlacePiece(fresh, frames, frame, pieceIndex, format, rect, padX, padY, occupy);
}

} // namespace

bool grPlacePiece(CBaseTexture* page, CSpriteFrames& frames, int frame, int pieceIndex, const grPixelFormat*,
                  const grRect& rect, int padX, int padY, bool occupy)
{
    int needW = rect.x1 - rect.x0 + 2 * padX;
    int needH = rect.y1 - rect.y0 + 2 * padY;
    grRect place{0, 0, needW, needH};
    // A page without a bitmap takes the piece at (0, 0) with no room check.
    if (page->m_slots.HasBitmap())
    {
        if (!page->m_slots.Find(place))
            return false;
        // Without occupy the cells stay free, so a later search can return the same place.
        if (occupy)
            page->m_slots.Occupy(place);
    }
    CSpritePiece& piece = pieceFor(frames, frame, pieceIndex);
    piece.padX = uint8_t(padX);
    piece.padY = uint8_t(padY);
    piece.x = int16_t(rect.x0);
    piece.y = int16_t(rect.y0);
    // Placed at (16, 8) with padding 1 and a need of 32 x 22, the texels run from (17, 9) to (47,
    // 29).
    piece.tx0 = uint16_t(place.x0 + padX);
    piece.ty0 = uint16_t(place.y0 + padY);
    piece.tx1 = uint16_t(place.x0 + needW - padX);
    piece.ty1 = uint16_t(place.y0 + needH - padY);
    // AddRef comes before Release, so placing a piece again on its own page never drops that page
    // to zero references.
    page->AddRef();
    CBaseTexture* previous = piece.texture;
    piece.texture = page;
    if (previous)
        previous->Release();
    return true;
}

void grAddAtlasPieces(CSpriteFrames& frames, int frame, int pieceIndex, const grPixelFormat* format,
                      const grRect& rect, int padX, int padY, bool occupy)
{
    int page = grGetTexturePageSize();
    // A 256-pixel page with padding 2 leaves 252 usable pixels per tile side.
    int usableW = page - 2 * padX, usableH = page - 2 * padY;
    int w = rect.x1 - rect.x0, h = rect.y1 - rect.y0;
    if (usableW <= 0 || usableH <= 0)
        return;
    if (w <= usableW && h <= usableH)
    {
        packFitting(frames, frame, pieceIndex, format, rect, padX, padY, occupy);
        return;
    }
    // Each tile is appended as a new piece, so pieceIndex is used only when the whole rectangle
    // fits. For example, a width of 600 with 252 usable pixels gives tiles 252, 252 and 96 pixels
    // wide.
    for (int ty = rect.y0; ty < rect.y1; ty += usableH)
        for (int tx = rect.x0; tx < rect.x1; tx += usableW)
        {
            grRect tile{tx, ty, std::min(tx + usableW, rect.x1), std::min(ty + usableH, rect.y1)};
            if (tile.x1 - tile.x0 == usableW && tile.y1 - tile.y0 == usableH)
            {
                // A full-size tile fills a page of its own, which needs no cell map.
                if (CSoftwareAtlasTexture* own = grCreateAtlasTexture(page, page, format))
                    grPlacePiece(own, frames, frame, -1, format, tile, padX, padY, occupy);
            }
            else
                packFitting(frames, frame, -1, format, tile, padX, padY, occupy);
        }
}

void grReleasePiece(CSpritePiece& piece)
{
    CBaseTexture* texture = piece.texture;
    if (!texture)
        return;
    // Freeing the padded rectangle returns the same cells that Occupy marked. On a page without a
    // bitmap, Free does nothing.
    texture->m_slots.Free(
        {piece.tx0 - piece.padX, piece.ty0 - piece.padY, piece.tx1 + piece.padX, piece.ty1 + piece.padY});
    // The pointer is cleared before Release, so the piece never points at a page that Release may
    // delete.
    piece.texture = nullptr;
    texture->Release();
}

#pragma once

#include "engine/texture/Texture.h"

#include <cstdint>
#include <vector>

// One piece of a sprite frame: a texel rectangle of a texture placed at an offset in the
// frame, with its padding and mirror flags. A piece holds one reference to its texture.
struct CSpritePiece
{
    uint8_t padX = 0;
    uint8_t padY = 0;
    uint8_t mirrorX = 0;
    uint8_t mirrorY = 0;
    int16_t x = 0;
    int16_t y = 0;
    uint16_t tx0 = 0;
    uint16_t ty0 = 0;
    uint16_t tx1 = 0;
    uint16_t ty1 = 0;
    CBaseTexture* texture = nullptr;
};

struct CSpriteFrame
{
    std::vector<CSpritePiece> pieces;
};

using CSpriteFrames = std::vector<CSpriteFrame>;

// Places a rectangle (x0, y0)-(x1, y1) of a frame's picture on a page, with padding on each
// side; pieceIndex -1 appends a piece. Pages without a bitmap take it at (0, 0). With
// `occupy` the cells are marked taken. False when the page has no room.
bool grPlacePiece(CBaseTexture* page, CSpriteFrames& frames, int frame, int pieceIndex,
                  const grPixelFormat* format, const grRect& rect, int padX, int padY, bool occupy);

// Packs a rectangle of a frame's picture into atlas pages of that format, cut into tiles when
// it is larger than a page; every tile becomes its own piece. New pages are made as needed.
void grAddAtlasPieces(CSpriteFrames& frames, int frame, int pieceIndex, const grPixelFormat* format,
                      const grRect& rect, int padX, int padY, bool occupy);

// Gives a packed piece's cells back to its page and drops the page reference.
void grReleasePiece(CSpritePiece& piece);

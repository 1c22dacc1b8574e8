#pragma once
// What the drawing primitives need of a sprite: its size, frames and the pieces of a frame.
// Sprites implement it.

#include "engine/render/RenderTexture.h"

struct grSpritePiece
{
    int offsetX = 0; // place of the piece in the frame, sprite pixels
    int offsetY = 0;
    int tx0 = 0, ty0 = 0, tx1 = 0, ty1 = 0; // texel rectangle in the texture
    bool mirrorX = false;
    bool mirrorY = false;
    const grDeviceTexture* texture = nullptr;
};

class grDrawableSprite
{
public:
    virtual ~grDrawableSprite() = default;
    virtual void LoadForDrawing() = 0; // makes the frames and their textures ready
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual int FrameCount() const = 0;
    virtual int Period() const = 0; // animation period in milliseconds, 0 for a still sprite
    virtual int PieceCount(int frame) const = 0;
    virtual grSpritePiece Piece(int frame, int index) const = 0;
};

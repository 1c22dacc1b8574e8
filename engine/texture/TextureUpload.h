#pragma once

#include "engine/texture/AtlasPack.h"
#include "engine/image/FileImage.h"
#include "engine/texture/Texture.h"

#include <cstdint>

// The pixels of level 0 (or of the surface), locked whole; null when there are none.
uint8_t* grLockTexture(CBaseTexture* texture, int* pitch);
void grUnlockTexture(CBaseTexture* texture);

// Converts a rectangle of an image into locked texture memory: the colour channels in the
// format's layout, then the alpha channel from the mask image or, without one, from the
// image's colour key.
void grCopyImageToTexture(const grPixelFormat* format, cFileImage* image, cFileImage* alpha, int dstX,
                          int dstY, int width, int height, uint8_t* bits, int srcX, int srcY,
                          int bytesPerPixel, int pitch);

// Writes 8-bit R, G, B, A pixels (the piece's size, rows packed) into the piece's rectangle
// and repeats the edge pixels into its padding.
void grUploadPixels(CBaseTexture* texture, const CSpritePiece& piece, const uint8_t* rgba);

// Writes the texture's pixels to a 24- or 32-bit TGA file.
void grDumpTexture(CBaseTexture* texture, const char* fileName);

// The texture lines of the statistics dump: one line per registered texture to the error log,
// each texture dumped to "%d%d%d.tga" from the digits of its index.
void grDumpTextureRegistry();

#pragma once
// The drawing entry points on top of the render batch. All of them do nothing outside a scene.

#include "engine/render/BlendPreset.h"
#include "engine/render/RenderBatch.h"

#include <cstdint>

class grDrawableSprite;

struct grPointF
{
    float x = 0.0f;
    float y = 0.0f;
};

struct grSpriteParams
{
    BlendPreset state;
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f; // a negative width or height mirrors
    grDrawableSprite* sprite = nullptr;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0; // sprite pixels
    uint32_t diffuse[4] = {};                   // top-left, top-right, bottom-right, bottom-left
    uint32_t specular[4] = {};                  // the same order
    int time = 0;                               // milliseconds, chooses the frame
};

void grDrawPolygons(const BlendPreset& state, int vertexCount, const float* positions,
                    const uint32_t* colours, int triangleCount, const uint16_t* indices);
void grDrawTexturedPolygons(const BlendPreset& state, grDrawableSprite* sprite, int vertexCount,
                            const float* positions, const uint32_t* colours, const float* texCoords,
                            int triangleCount, const uint16_t* indices);
void grDrawSpriteEx(const grSpriteParams& params);
void grDrawSprite(const BlendPreset& state, float x, float y, float w, float h, grDrawableSprite* sprite,
                  int srcX, int srcY, int srcW, int srcH, uint32_t colour, int time);
void grDrawSpriteInt(const BlendPreset& state, int x, int y, int w, int h, grDrawableSprite* sprite, int srcX,
                     int srcY, int srcW, int srcH, uint32_t colour, int time);
void grDrawSpritePlain(float x, float y, float w, float h, grDrawableSprite* sprite, int srcX, int srcY,
                       int srcW, int srcH, int time);
void grDrawSpriteQuad(const BlendPreset& state, grPointF c0, grPointF c1, grPointF c2, grPointF c3,
                      grDrawableSprite* sprite, grPointF s0, grPointF s1, grPointF s2, grPointF s3,
                      uint32_t d0, uint32_t d1, uint32_t d2, uint32_t d3, uint32_t p0, uint32_t p1,
                      uint32_t p2, uint32_t p3, int time);
void grFillRect(int x1, int y1, int x2, int y2, uint32_t colour);
void grPushVertices(const sVertexArrayTemplate<sVertexXYZDST2>& vertices, int primType, int primCount,
                    const BlendPreset& state, const grDeviceTexture* tex0, const grDeviceTexture* tex1);

// Frame of a sprite shown at a time: (|time| mod period) × frames / period.
int grFrameForTime(const grDrawableSprite* sprite, int time);
// Colour c moved toward other by t (per byte of ARGB).
uint32_t grMoveColour(uint32_t c, uint32_t other, float t);

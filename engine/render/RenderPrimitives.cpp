/*
 * Turns sprites, rectangles and polygon meshes into vertices for the shared render batch. Sprite
 * drawing picks the animation frame from the time, then for each piece of that frame clips it
 * against the source area, maps it to screen and texture coordinates and appends one quad. Meshes
 * go as expanded triangle lists or as one flushed strip. Each drawing entry does nothing unless a
 * scene is open.
 */
#include "engine/render/RenderPrimitives.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{

int Nint(float v)
{
    return int(std::lround(v));
}

int Channel(uint32_t c, int shift)
{
    return int((c >> shift) & 0xFFu);
}

uint32_t Bilinear(const uint32_t c[4], int fx, int fy)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        int64_t v = int64_t(Channel(c[0], shift)) * (256 - fx) * (256 - fy) +
                    int64_t(Channel(c[1], shift)) * fx * (256 - fy) +
                    int64_t(Channel(c[2], shift)) * fx * fy + int64_t(Channel(c[3], shift)) * (256 - fx) * fy;
        v >>= 16;
        out |= uint32_t(std::clamp<int64_t>(v, 0, 255)) << shift;
    }
    return out;
}

bool AllEqual(const uint32_t c[4])
{
    return c[0] == c[1] && c[1] == c[2] && c[2] == c[3];
}

void AppendQuad(const sVertexXYZDST1 q[4], const BlendPreset& state, const grDeviceTexture* tex)
{
    grBatch().Append28(q, 4, grPrimQuadList, 1, state, tex, nullptr);
}

sVertexXYZDST2 Wide(float x, float y, uint32_t colour, float u, float v)
{
    return {x, y, 0.0f, colour, 0u, u, v, 0.0f, 0.0f};
}

// Indexed triangles go as triangle lists, split so that no call exceeds the batch's vertex buffer.
void PushIndexed(const BlendPreset& state, const grDeviceTexture* tex, int vertexCount,
                 const float* positions, const uint32_t* colours, const float* texCoords, int triangleCount,
                 const uint16_t* indices)
{
    for (int t = 0; t < triangleCount * 3; ++t)
    {
        if (indices[t] >= vertexCount)
            return; // an index past the vertices would read outside the caller's arrays
    }
    // 682 triangles, 2046 vertices, per call, staying below the 2048 Capacity that Prepare
    // requires; 1000 triangles go as calls of 682 and 318.
    constexpr int perCall = (grRenderBatch::Capacity - 1) / 3;
    // One buffer for every call, filled in place: the level's water comes this way every frame.
    static sVertexXYZDST2 out[perCall * 3];
    for (int first = 0; first < triangleCount; first += perCall)
    {
        int n = std::min(perCall, triangleCount - first);
        sVertexXYZDST2* to = out;
        // The indices are expanded: each triangle gets its own three vertices, so the batch never
        // needs the caller's index list.
        for (int i = first * 3; i < (first + n) * 3; ++i)
        {
            int k = indices[i];
            float u = texCoords ? texCoords[2 * k] : 0.0f;
            float v = texCoords ? texCoords[2 * k + 1] : 0.0f;
            *to++ = Wide(positions[2 * k], positions[2 * k + 1], colours[k], u, v);
        }
        grBatch().Append36(out, n * 3, host::gpu::PrimTriangleList, n, state, tex, nullptr);
    }
}

void DrawStrip(const BlendPreset& state, const grDeviceTexture* tex, int vertexCount, const float* positions,
               const uint32_t* colours, const float* texCoords, int triangleCount)
{
    // The strip's length is limited to one batch run; triangleCount is only checked, and the
    // strip's primitive count is vertexCount - 2.
    if (triangleCount > 1024 || vertexCount > grRenderBatch::Capacity || vertexCount < 3)
        return;
    std::vector<sVertexXYZDST1> out(static_cast<size_t>(vertexCount));
    for (int k = 0; k < vertexCount; ++k)
    {
        float u = texCoords ? texCoords[2 * k] : 0.0f;
        float v = texCoords ? texCoords[2 * k + 1] : 0.0f;
        out[size_t(k)] = {positions[2 * k], positions[2 * k + 1], 0.0f, colours[k], 0u, u, v};
    }
    grBatch().Append28(out.data(), vertexCount, host::gpu::PrimTriangleStrip, vertexCount - 2, state, tex,
                       nullptr);
    // Flushed at once so that a following strip with the same preset is not joined to this one,
    // which would add triangles between them.
    grBatch().Flush();
}

} // namespace

int grFrameForTime(const grDrawableSprite* sprite, int time)
{
    int64_t period = sprite->Period();
    if (period <= 0)
        return 0;
    // Negative times use their absolute value. With period 1000, 8 frames and time 1250, the
    // remainder 250 gives frame 250 * 8 / 1000 = 2; time -250 gives frame 2 too.
    int64_t t = std::llabs(int64_t(time));
    return int((t % period) * sprite->FrameCount() / period);
}

uint32_t grMoveColour(uint32_t c, uint32_t other, float t)
{
    // t is scaled to 256ths: t = 0.5 gives f = 128, and a channel going from 0 toward 255 becomes
    // 0 + (255 * 128 >> 8) = 127.
    int f = Nint(t * 256.0f);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        int a = Channel(c, shift);
        int b = Channel(other, shift);
        int v = a + (((b - a) * f) >> 8);
        out |= uint32_t(v & 0xFF) << shift;
    }
    return out;
}

void grDrawPolygons(const BlendPreset& state, int vertexCount, const float* positions,
                    const uint32_t* colours, int triangleCount, const uint16_t* indices)
{
    if (!grIsSceneOpen() || !positions || !colours || vertexCount <= 0 || triangleCount <= 0)
        return;
    // With indices the mesh goes as triangle lists; without, the vertices are taken as one
    // triangle strip.
    if (indices)
        PushIndexed(state, nullptr, vertexCount, positions, colours, nullptr, triangleCount, indices);
    else
        DrawStrip(state, nullptr, vertexCount, positions, colours, nullptr, triangleCount);
}

void grDrawTexturedPolygons(const BlendPreset& state, grDrawableSprite* sprite, int vertexCount,
                            const float* positions, const uint32_t* colours, const float* texCoords,
                            int triangleCount, const uint16_t* indices)
{
    if (!grIsSceneOpen() || !sprite || !positions || !colours || !texCoords || vertexCount <= 0 ||
        triangleCount <= 0)
        return;
    sprite->LoadForDrawing();
    // Only a sprite whose first frame is a single piece is used, and the caller's texture
    // coordinates are passed on unchanged.
    if (sprite->FrameCount() < 1 || sprite->PieceCount(0) != 1)
        return;
    const grDeviceTexture* tex = sprite->Piece(0, 0).texture;
    if (indices)
        PushIndexed(state, tex, vertexCount, positions, colours, texCoords, triangleCount, indices);
    else
        DrawStrip(state, tex, vertexCount, positions, colours, texCoords, triangleCount);
}

void grDrawSpriteEx(const grSpriteParams& p)
{
    grDrawableSprite* sprite = p.sprite;
    if (!sprite || !grIsSceneOpen() || p.width == 0.0f || p.height == 0.0f)
        return;
    // Wide sums: source rectangles may come from font files.
    if (p.srcX < 0 || p.srcY < 0 || p.srcW <= 0 || p.srcH <= 0 || int64_t(p.srcX) + p.srcW > sprite->Width() ||
        int64_t(p.srcY) + p.srcH > sprite->Height())
        return;
    sprite->LoadForDrawing();
    int frame = grFrameForTime(sprite, p.time);
    if (frame >= sprite->FrameCount())
        return;

    bool flatDiffuse = AllEqual(p.diffuse);
    bool flatSpecular = AllEqual(p.specular);
    float absW = std::fabs(p.width), absH = std::fabs(p.height);
    // dx and dy are screen units per source pixel, and the origin is where source pixel (0, 0)
    // lands; a negative size mirrors, putting column 0 at p.x + absW. For p.x = 10, width 64, srcW
    // 32, srcX 0: dx = 2 and originX = 10; with width -64, dx = -2 and originX = 74.
    float dx = p.width / float(p.srcW);
    float dy = p.height / float(p.srcH);
    float originX = (p.width > 0 ? 0.0f : absW) + p.x - float(p.srcX) * dx;
    float originY = (p.height > 0 ? 0.0f : absH) + p.y - float(p.srcY) * dy;

    auto corner = [&](const uint32_t c[4], bool flat, float qx, float qy)
    {
        if (flat)
            return c[0];
        // Colours are weighted by the vertex's place in the screen rectangle, so a mirrored sprite
        // keeps its colours on the same screen corners.
        int fx = Nint((qx - p.x) * 256.0f / absW);
        int fy = Nint((qy - p.y) * 256.0f / absH);
        return Bilinear(c, fx, fy);
    };

    int pieces = sprite->PieceCount(frame);
    for (int i = 0; i < pieces; ++i)
    {
        grSpritePiece piece = sprite->Piece(frame, i);
        if (!piece.texture || piece.texture->width == 0 || piece.texture->height == 0)
            continue;
        int pw = piece.tx1 - piece.tx0, ph = piece.ty1 - piece.ty0;
        // The piece covers sprite pixels offsetX to offsetX + pw; only its overlap with the source
        // rectangle is drawn. A piece at offset 16, 32 wide, with source 0..32, gives columns
        // 16..32.
        int ix0 = std::max(p.srcX, piece.offsetX), ix1 = std::min(piece.offsetX + pw, p.srcX + p.srcW);
        int iy0 = std::max(p.srcY, piece.offsetY), iy1 = std::min(piece.offsetY + ph, p.srcY + p.srcH);
        if (ix1 <= ix0 || iy1 <= iy0)
            continue;
        // Mirrored columns are taken in reverse so xl stays the left screen edge: with dx = -2 and
        // originX = 74, column 32 gives xl = 10 and column 16 gives xr = 42.
        int leftCol = dx > 0 ? ix0 : ix1, rightCol = dx > 0 ? ix1 : ix0;
        int topRow = dy > 0 ? iy0 : iy1, bottomRow = dy > 0 ? iy1 : iy0;
        float xl = originX + float(leftCol) * dx, xr = originX + float(rightCol) * dx;
        float yt = originY + float(topRow) * dy, yb = originY + float(bottomRow) * dy;
        // Sprite columns become texel columns by moving from the piece's offset to its place tx0
        // in the texture, then are divided by the texture size.
        float tl = float(piece.tx0 + leftCol - piece.offsetX),
              tr = float(piece.tx0 + rightCol - piece.offsetX);
        float tt = float(piece.ty0 + topRow - piece.offsetY),
              tb = float(piece.ty0 + bottomRow - piece.offsetY);
        if (piece.mirrorX)
            std::swap(tl, tr);
        if (piece.mirrorY)
            std::swap(tt, tb);
        float tw = float(piece.texture->width), th = float(piece.texture->height);
        tl /= tw;
        tr /= tw;
        tt /= th;
        tb /= th;

        // Vertices go top-left, top-right, bottom-left, bottom-right, the order the quad list
        // expects.
        sVertexXYZDST1 q[4] = {
            {xl, yt, 0.0f, corner(p.diffuse, flatDiffuse, xl, yt), corner(p.specular, flatSpecular, xl, yt),
             tl, tt},
            {xr, yt, 0.0f, corner(p.diffuse, flatDiffuse, xr, yt), corner(p.specular, flatSpecular, xr, yt),
             tr, tt},
            {xl, yb, 0.0f, corner(p.diffuse, flatDiffuse, xl, yb), corner(p.specular, flatSpecular, xl, yb),
             tl, tb},
            {xr, yb, 0.0f, corner(p.diffuse, flatDiffuse, xr, yb), corner(p.specular, flatSpecular, xr, yb),
             tr, tb},
        };
        AppendQuad(q, p.state, piece.texture);
    }
}

void grDrawSprite(const BlendPreset& state, float x, float y, float w, float h, grDrawableSprite* sprite,
                  int srcX, int srcY, int srcW, int srcH, uint32_t colour, int time)
{
    grSpriteParams p;
    p.state = state;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    p.sprite = sprite;
    p.srcX = srcX;
    p.srcY = srcY;
    p.srcW = srcW;
    p.srcH = srcH;
    std::fill(p.diffuse, p.diffuse + 4, colour);
    p.time = time;
    grDrawSpriteEx(p);
}

void grDrawSpriteInt(const BlendPreset& state, int x, int y, int w, int h, grDrawableSprite* sprite, int srcX,
                     int srcY, int srcW, int srcH, uint32_t colour, int time)
{
    grDrawSprite(state, float(x), float(y), float(w), float(h), sprite, srcX, srcY, srcW, srcH, colour, time);
}

void grDrawSpritePlain(float x, float y, float w, float h, grDrawableSprite* sprite, int srcX, int srcY,
                       int srcW, int srcH, int time)
{
    grDrawSprite(grMakePreset(2, 2, 1, 0x65), x, y, w, h, sprite, srcX, srcY, srcW, srcH, 0xFFFFFFFFu, time);
}

void grDrawSpriteQuad(const BlendPreset& state, grPointF c0, grPointF c1, grPointF c2, grPointF c3,
                      grDrawableSprite* sprite, grPointF s0, grPointF s1, grPointF s2, grPointF s3,
                      uint32_t d0, uint32_t d1, uint32_t d2, uint32_t d3, uint32_t p0, uint32_t p1,
                      uint32_t p2, uint32_t p3, int time)
{
    if (!grIsSceneOpen() || !sprite)
        return;
    sprite->LoadForDrawing();
    int frame = grFrameForTime(sprite, time);
    if (frame >= sprite->FrameCount())
        return;
    // Corners go clockwise from top-left: 0 to 1 is the top edge, 0 to 3 the left, and s0 and s2
    // are the top-left and bottom-right source points.
    const grPointF C[4] = {c0, c1, c2, c3};
    const grPointF S[4] = {s0, s1, s2, s3};
    const uint32_t D[4] = {d0, d1, d2, d3};
    const uint32_t P[4] = {p0, p1, p2, p3};

    int pieces = sprite->PieceCount(frame);
    for (int i = 0; i < pieces; ++i)
    {
        grSpritePiece piece = sprite->Piece(frame, i);
        if (!piece.texture || piece.texture->width == 0 || piece.texture->height == 0)
            continue;
        // px, py, w and h are the piece's rectangle in sprite pixels; the piece is skipped when it
        // lies outside the box from s0 to s2.
        float px = float(piece.offsetX), py = float(piece.offsetY);
        float w = float(piece.tx1 - piece.tx0), h = float(piece.ty1 - piece.ty0);
        if (!(px < s2.x && py < s2.y && s0.x < px + w && s0.y < py + h))
            continue;
        grPointF a[4], c[4];
        uint32_t d[4], sp[4];
        for (int k = 0; k < 4; ++k)
        {
            a[k] = {S[k].x - px, S[k].y - py};
            c[k] = C[k];
            d[k] = D[k];
            sp[k] = P[k];
        }
        // Corner k is cut back along the edge toward corner o by fraction f (f negative here).
        auto cut = [&](int k, int o, float f)
        {
            // With f = -0.25 the corner moves a quarter of the way toward corner o, and its
            // colours a quarter toward o's.
            c[k].x = c[k].x - (C[o].x - C[k].x) * f;
            c[k].y = c[k].y - (C[o].y - C[k].y) * f;
            d[k] = grMoveColour(d[k], D[o], -f);
            sp[k] = grMoveColour(sp[k], P[o], -f);
        };
        // An edge is clipped only when both its corners lie outside the piece; the fraction is the
        // overshoot over the edge's source length. For S0.x = -8 and S1.x = 24 on a piece at 0, f
        // = -8 / 32 = -0.25.
        if (a[0].x < 0 && a[3].x < 0)
        {
            cut(0, 1, a[0].x / (S[1].x - S[0].x));
            a[0].x = 0;
            cut(3, 2, a[3].x / (S[2].x - S[3].x));
            a[3].x = 0;
        }
        if (a[1].x > w && a[2].x > w)
        {
            cut(1, 0, (a[1].x - w) / (S[0].x - S[1].x));
            a[1].x = w;
            cut(2, 3, (a[2].x - w) / (S[3].x - S[2].x));
            a[2].x = w;
        }
        if (a[0].y < 0 && a[1].y < 0)
        {
            cut(0, 3, a[0].y / (S[3].y - S[0].y));
            a[0].y = 0;
            cut(1, 2, a[1].y / (S[2].y - S[1].y));
            a[1].y = 0;
        }
        if (a[2].y > h && a[3].y > h)
        {
            cut(2, 1, (a[2].y - h) / (S[1].y - S[2].y));
            a[2].y = h;
            cut(3, 0, (a[3].y - h) / (S[0].y - S[3].y));
            a[3].y = h;
        }
        float tw = float(piece.texture->width), th = float(piece.texture->height);
        auto vertex = [&](int k)
        {
            return sVertexXYZDST1{c[k].x,
                                  c[k].y,
                                  0.0f,
                                  d[k],
                                  sp[k],
                                  (float(piece.tx0) + a[k].x) / tw,
                                  (float(piece.ty0) + a[k].y) / th};
        };
        // Clockwise corners 0, 1, 3, 2 become the quad list's top-left, top-right, bottom-left,
        // bottom-right.
        sVertexXYZDST1 q[4] = {vertex(0), vertex(1), vertex(3), vertex(2)};
        AppendQuad(q, state, piece.texture);
    }
}

void grFillRect(int x1, int y1, int x2, int y2, uint32_t colour)
{
    if (!grIsSceneOpen())
        return;
    // Untextured fill; the alpha operation depends on whether the colour's alpha is below 255.
    BlendPreset state = grMakePreset(3, (colour >> 24) < 255 ? 3 : 1, 1, 0x65);
    float l = float(x1), t = float(y1), r = float(x2), b = float(y2);
    sVertexXYZDST1 q[4] = {
        {l, t, 0.0f, colour, 0u, 0.0f, 0.0f},
        {r, t, 0.0f, colour, 0u, 0.0f, 0.0f},
        {l, b, 0.0f, colour, 0u, 0.0f, 0.0f},
        {r, b, 0.0f, colour, 0u, 0.0f, 0.0f},
    };
    AppendQuad(q, state, nullptr);
}

void grPushVertices(const sVertexArrayTemplate<sVertexXYZDST2>& vertices, int primType, int primCount,
                    const BlendPreset& state, const grDeviceTexture* tex0, const grDeviceTexture* tex1)
{
    if (!grIsSceneOpen() || !vertices.data)
        return;
    // The array's own count is used as the vertex count; primType and primCount pass straight to
    // the batch.
    grBatch().Append36(vertices.data, vertices.count, primType, primCount, state, tex0, tex1);
}

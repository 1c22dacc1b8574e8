/*
 * Batches 2D triangles into fixed arrays of positions, packed colours and texture coordinates, and
 * hands them to the graphics layer on Flush. Each vertex is transformed by transform2D and tinted
 * as it is queued. Setting a new texture, blend preset, render target, viewport or transform
 * flushes first, so queued vertices are drawn under the state they were queued with. Quads, lines,
 * frames, ellipses and text glyphs all become triangles through AddTriangles, except
 * non-power-of-two images, which are drawn at once as sprite quads. BeginFrame and EndFrame
 * bracket a frame, and GetFrameAtlas creates the atlas on the global queue when it is first
 * needed.
 */
#include "game/presentation/RenderQueue.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderPrimitives.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Transform.h"
#include "engine/sprite/Sprite.h"
#include "game/app/VideoMode.h"
#include "game/presentation/FormattedText.h"

#include <algorithm>

RenderQueue* gRenderQueue = nullptr;

namespace
{
bool IsWhite(const Color& c)
{
    return c.bytes[0] == 255 && c.bytes[1] == 255 && c.bytes[2] == 255 && c.bytes[3] == 255;
}

int32_t ScreenOffset()
{
    return WideScreenFlag ? WideScreenOffset : 0;
}
} // namespace

// The index list counts up from 0, so Flush draws the queued vertices as consecutive triangles.
RenderQueue::RenderQueue()
    : positions(new float[2 * kBatchVertices]()), colours(new uint32_t[kBatchVertices]()),
      texCoords(new float[2 * kBatchVertices]()), indexList(new uint16_t[kBatchVertices])
{
    for (int32_t i = 0; i < kBatchVertices; ++i)
        indexList[i] = uint16_t(i);
    Reset();
}

RenderQueue::~RenderQueue()
{
    frameAtlas.reset();
    renderTargetImage.Reset();
    texture.Reset();
}

void RenderQueue::Reset()
{
    frameAtlas.reset();
    texture.Reset();
    preset = nullptr;
    renderTargetImage.Reset();
    count = 0;
    transform2D = Transform2D::Identity();
    tint = kWhite;
    gradientMode = 0;
    gradientA = kWhite;
    gradientB = kWhite;
    viewportX = -171;
    viewportY = 0;
    viewportW = 1366;
    viewportH = 768;
    targetWidth = 1024;
    targetHeight = 768;
    transform = Matrix4::Identity();
}

bool RenderQueue::BeginFrame()
{
    if (!frameAtlas)
        frameAtlas = std::make_unique<FrameAtlas>();
    CurrentDrawState = DefaultDrawState;
    // Keeps the current target before switching to the default one.
    backBuffer = grGetRenderTarget();
    grSetRenderTarget(nullptr);
    const int32_t o = WideScreenOffset;
    // The viewport widens by the offset on both sides; with an offset of 0 it is 1024 by 768.
    SetViewport(-o, 0, 1024 + 2 * o, 768);
    grBeginScene();
    transform2D = Transform2D::Identity();
    return true;
}

void RenderQueue::EndFrame(int32_t)
{
    Flush();
}

void RenderQueue::DrawBatch(const uint16_t* indices, int32_t triangles)
{
    if (ImageResource* image = texture.Get())
        grDrawTexturedPolygons(CurrentDrawState, image->GetSprite(), count, positions.get(), colours.get(),
                               texCoords.get(), triangles, indices);
    else
        grDrawPolygons(CurrentDrawState, count, positions.get(), colours.get(), triangles, indices);
    // Both paths empty the batch, including DrawIndexed with its own indices.
    count = 0;
}

void RenderQueue::Flush()
{
    if (count == 0)
        return;
    // count / 3 triangles; a full batch of 2,004 vertices gives 668.
    DrawBatch(indexList.get(), count / 3);
}

void RenderQueue::SetTexture(ImageResource* image)
{
    // The same texture needs no flush; a null image means untextured drawing through
    // grDrawPolygons.
    if (image == texture.Get())
        return;
    Flush();
    texture = ImageRef(image);
}

void RenderQueue::SetBlendPreset(const BlendPreset* slot)
{
    if (slot == preset)
        return;
    Flush();
    preset = slot;
    // A null preset restores the default draw state.
    CurrentDrawState = slot ? *slot : DefaultDrawState;
}

void RenderQueue::SetRenderTarget(ImageResource* image)
{
    if (image == renderTargetImage.Get())
        return;
    // An image that is not a render target is ignored, with nothing flushed or changed.
    if (image && !image->isRenderTarget)
        return;
    Flush();
    renderTargetImage = ImageRef(image);
    if (image)
        grSetRenderTarget(image->renderTarget);
    else
    {
        grSetRenderTarget(nullptr);
        const int32_t o = WideScreenOffset;
        // Going back to the screen also restores the full-screen viewport.
        SetViewport(-o, 0, 1024 + 2 * o, 768);
    }
    // The stored matrix is derived again for the new target's size.
    SetTransform(transform);
}

void RenderQueue::SetViewport(int32_t x, int32_t y, int32_t w, int32_t h)
{
    Flush();
    viewportX = x;
    viewportY = y;
    viewportW = w;
    viewportH = h;
    const int32_t o = ScreenOffset();
    // grSetViewport takes corner coordinates, shifted by the widescreen offset when the flag is
    // set.
    grSetViewport(x + o, y, x + w + o, y + h);
}

void RenderQueue::SetTransform(const Matrix4& m)
{
    Flush();
    transform = m;
    const ImageResource* target = renderTargetImage.Get();
    const float hw = target ? float(target->width) * 0.5f : 512.0f;
    const float hh = target ? float(target->height) * 0.5f : 384.0f;
    // From the -1..1 square with y up to the target's pixels with y down.
    Matrix4 toPixels = MultiplyMatrix4(Matrix4::ScaleXYZ(1.0f, -1.0f, 1.0f), Matrix4::TranslationXYZ(1.0f, 1.0f, 0.0f));
    toPixels = MultiplyMatrix4(toPixels, Matrix4::ScaleXYZ(hw, hh, 1.0f));
    Matrix4 result = MultiplyMatrix4(m, toPixels);
    if (!target && WideScreenFlag)
        result = MultiplyMatrix4(result, Matrix4::TranslationXYZ(float(WideScreenOffset), 0.0f, 0.0f));
    grSetTransform(result);
}

FloatPoint RenderQueue::Transform(float x, float y) const
{
    const Transform2D& t = transform2D;
    if (t.identity)
        return {x, y};
    // Homogeneous row-vector form: w comes from the third column, and the result is divided by it.
    const float w = x * t.m[0][2] + y * t.m[1][2] + t.m[2][2];
    // A perspective divisor of exactly 0 puts the vertex at the origin.
    if (w == 0.0f)
        return {0.0f, 0.0f};
    return {(x * t.m[0][0] + y * t.m[1][0] + t.m[2][0]) / w, (x * t.m[0][1] + y * t.m[1][1] + t.m[2][1]) / w};
}

uint32_t RenderQueue::Pack(Color c) const
{
    // A white tint is skipped; otherwise a byte of 200 with a tint byte of 128 becomes 200 * 128 /
    // 255 = 100.
    if (!IsWhite(tint))
        for (int k = 0; k < 4; ++k)
            c.bytes[k] = uint8_t(int32_t(c.bytes[k]) * tint.bytes[k] / 255);
    return PackArgb(c);
}

void RenderQueue::QueueVertex(const RenderVertex& v)
{
    const FloatPoint p = Transform(v.x, v.y);
    positions[2 * count] = p.x;
    positions[2 * count + 1] = p.y;
    colours[count] = Pack(v.colour);
    texCoords[2 * count] = v.u;
    texCoords[2 * count + 1] = v.v;
    // No bounds check here; AddVertices caps how many vertices reach this.
    ++count;
}

int32_t RenderQueue::AddVertices(const RenderVertex* vertices, int32_t n)
{
    // The batch arrays end at 2,004 entries: what would run past them is not queued.
    n = std::min(n, kBatchVertices - count);
    if (n <= 0)
        return 0;
    for (int32_t i = 0; i < n; ++i)
        QueueVertex(vertices[i]);
    // The count actually queued, which can be less than asked.
    return n;
}

int32_t RenderQueue::AddTriangles(const RenderVertex* vertices, int32_t n)
{
    if (n <= 0)
        return 0;
    const int32_t total = n;
    // Splits only on whole triangles. With 2,000 queued and 9 new, k is 3 * (4 / 3) = 3; after the
    // flush the other 6 go into the empty batch.
    while (count + n > kBatchVertices)
    {
        const int32_t k = 3 * ((kBatchVertices - count) / 3);
        AddVertices(vertices, k);
        Flush();
        vertices += k;
        n -= k;
    }
    AddVertices(vertices, n);
    // The full request, since every vertex gets queued across the flushes.
    return total;
}

void RenderQueue::DrawIndexed(const RenderVertex* vertices, int32_t n, const uint16_t* indices, int32_t m)
{
    Flush();
    // A vertex list larger than one batch draws nothing, after the flush; the caller's indices
    // address the n vertices just queued.
    if (n > kBatchVertices || n <= 0)
        return;
    AddVertices(vertices, n);
    DrawBatch(indices, m / 3);
}

void RenderQueue::DrawImageRect(ImageResource* image, const FloatRect& dest, const FloatRect& tex, Color colour)
{
    // Null and power-of-two images go through the batch; any other image is drawn at once as a
    // sprite quad.
    if (!image || image->powerOfTwo)
    {
        DrawImageBatched(image, dest, tex, colour);
        return;
    }
    Flush();
    // Only two corners are transformed, so this path stays axis-aligned; texture coordinates
    // become pixels and the colour skips the queue's tint.
    const FloatPoint p0 = Transform(dest.x, dest.y);
    const FloatPoint p1 = Transform(dest.x + dest.width, dest.y + dest.height);
    const float w = float(image->width), h = float(image->height);
    const float u0 = tex.x * w, u1 = (tex.x + tex.width) * w;
    const float v0 = tex.y * h, v1 = (tex.y + tex.height) * h;
    const uint32_t c = PackArgb(colour);
    grDrawSpriteQuad(CurrentDrawState, {p0.x, p0.y}, {p1.x, p0.y}, {p1.x, p1.y}, {p0.x, p1.y}, image->GetSprite(),
                     {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, c, c, c, c, 0, 0, 0, 0, 0);
}

// Corners in the order TL, TR, BR, BL; six vertices TL, BR, BL, TL, TR, BR.
void RenderQueue::QueueQuad(ImageResource* image, const FloatPoint corners[4], const FloatRect& tex, Color colour,
                            bool scaleGradientAlpha)
{
    const float sx = image ? image->uvScaleX : 1.0f;
    const float sy = image ? image->uvScaleY : 1.0f;
    const float uL = tex.x * sx, uR = (tex.x + tex.width) * sx;
    const float vT = tex.y * sy, vB = (tex.y + tex.height) * sy;
    const float us[4] = {uL, uR, uR, uL};
    const float vs[4] = {vT, vT, vB, vB};
    Color cs[4] = {colour, colour, colour, colour};
    // Mode 1 runs from a on the left corners to b on the right, mode 2 from a at the top to b at
    // the bottom; any other mode keeps the single colour.
    if (gradientMode == 1 || gradientMode == 2)
    {
        Color a = gradientA, b = gradientB;
        // Only the batched image path asks for this; DrawQuad and lines keep the gradient's own
        // alpha.
        if (scaleGradientAlpha)
        {
            a.bytes[3] = uint8_t(int32_t(a.bytes[3]) * colour.bytes[3] / 255);
            b.bytes[3] = uint8_t(int32_t(b.bytes[3]) * colour.bytes[3] / 255);
        }
        if (gradientMode == 1)
        {
            cs[0] = cs[3] = a;
            cs[1] = cs[2] = b;
        }
        else
        {
            cs[0] = cs[1] = a;
            cs[2] = cs[3] = b;
        }
    }
    // Triangles (TL, BR, BL) and (TL, TR, BR).
    static constexpr int kOrder[6] = {0, 2, 3, 0, 1, 2};
    RenderVertex quad[6];
    for (int i = 0; i < 6; ++i)
    {
        const int k = kOrder[i];
        quad[i] = {corners[k].x, corners[k].y, cs[k], us[k], vs[k]};
    }
    // Setting the texture first flushes anything queued under another texture.
    SetTexture(image);
    AddTriangles(quad, 6);
}

void RenderQueue::DrawImage(ImageRef image, FloatPoint at, Color colour)
{
    if (image.Get() == nullptr)
        return;
    // Draws the whole texture at the image's own size.
    DrawImageBatched(image.Get(), {at.x, at.y, float(image->width), float(image->height)}, {0.0f, 0.0f, 1.0f, 1.0f},
                     colour);
}

void RenderQueue::DrawImageBatched(ImageResource* image, const FloatRect& dest, const FloatRect& tex, Color colour)
{
    const float x = dest.x, y = dest.y, r = dest.x + dest.width, b = dest.y + dest.height;
    const FloatPoint corners[4] = {{x, y}, {r, y}, {r, b}, {x, b}};
    QueueQuad(image, corners, tex, colour, true);
}

namespace
{
// The corners TL, TR, BR, BL of a rectangle turned by angle about its pivot.
void RotatedCorners(const FloatRect& rect, float angle, FloatPoint pivot, FloatPoint out[4])
{
    // The pivot is a fraction of the rectangle's size; (0.5, 0.5) turns it about its centre.
    const float px = rect.x + pivot.x * rect.width;
    const float py = rect.y + pivot.y * rect.height;
    const float left = -pivot.x * rect.width, right = rect.width - pivot.x * rect.width;
    const float top = -pivot.y * rect.height, bottom = rect.height - pivot.y * rect.height;
    const float c = mathCos(angle), s = mathSin(angle);
    const float dx[4] = {left, right, right, left};
    const float dy[4] = {top, top, bottom, bottom};
    for (int k = 0; k < 4; ++k)
        out[k] = {px + dx[k] * c - dy[k] * s, py + dx[k] * s + dy[k] * c};
}
} // namespace

void RenderQueue::DrawQuad(ImageResource* image, const FloatRect& rect, const FloatRect& tex, float angle,
                           FloatPoint pivot, Color colour)
{
    FloatPoint corners[4];
    RotatedCorners(rect, angle, pivot, corners);
    QueueQuad(image, corners, tex, colour, false);
}

void RenderQueue::DrawLine(FloatPoint from, FloatPoint to, Color colour, float width, ImageResource* image,
                           const FloatRect& tex)
{
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = mathSqrt(dx * dx + dy * dy);
    // The clamp keeps acos defined despite rounding; a positive dy picks the other half-turn. For
    // a segment from (0, 0) to (0, 10), b is 3*pi/2, and turning by -b points the quad down along
    // +y.
    float b = mathAcos(std::clamp(dx / length, -1.0f, 1.0f));
    if (dy > 0.0f)
        b = kTwoPi - b;
    // The pivot, half-way down the quad's left side, sits on `from`, so the line is centred across
    // the segment.
    DrawQuad(image, {from.x, from.y - width * 0.5f, length, width}, tex, -b, {0.0f, 0.5f}, colour);
}

void RenderQueue::DrawRectFrame(const FloatRect& rect, Color colour, float width)
{
    const FloatRect whole{0.0f, 0.0f, 1.0f, 1.0f};
    const float x = rect.x, y = rect.y, r = rect.x + rect.width, b = rect.y + rect.height;
    DrawLine({x, y}, {r, y}, colour, width, nullptr, whole);
    DrawLine({r, y}, {r, b}, colour, width, nullptr, whole);
    DrawLine({r, b}, {x, b}, colour, width, nullptr, whole);
    DrawLine({x, b}, {x, y}, colour, width, nullptr, whole);
}

void RenderQueue::DrawRotatedRectFrame(float angle, const FloatRect& rect, FloatPoint pivot, Color colour,
                                       float width)
{
    const FloatRect whole{0.0f, 0.0f, 1.0f, 1.0f};
    FloatPoint c[4];
    RotatedCorners(rect, angle, pivot, c);
    for (int k = 0; k < 4; ++k)
        DrawLine(c[k], c[(k + 1) % 4], colour, width, nullptr, whole);
}

void RenderQueue::DrawEllipse(ImageResource* image, const FloatRect& rect, Color colour)
{
    const float w = rect.width, h = rect.height;
    // For a 100 by 100 rectangle: 100 * pi * 100 * 4 / 200 / 10 is about 62.8, so 62 triangles.
    const float estimate = ((w * kPi) * h + (w - h) * (w - h)) * 4.0f / (w + h) / 10.0f;
    // Fewer than three, or no number at all (an empty rectangle), gives a triangle.
    int32_t n = 3;
    if (estimate >= 3.0f)
        n = estimate < 2147483520.0f ? int32_t(estimate) : 2147483520;
    const float step = kTwoPi / float(n);
    const float cx = rect.x + w / 2.0f, cy = rect.y + h / 2.0f;
    const float rx = w / 2.0f, ry = h / 2.0f;
    SetTexture(image);
    float a0 = 0.0f;
    for (int32_t i = 0; i < n; ++i)
    {
        // The last triangle closes exactly at angle 0 instead of at the summed steps.
        const float a1 = i == n - 1 ? 0.0f : a0 + step;
        // Angles run clockwise from the top: angle 0 puts a vertex at (cx, cy - ry).
        const RenderVertex tri[3] = {
            {cx, cy, colour, 0.0f, 0.0f},
            {cx + mathSin(a0) * rx, cy - mathCos(a0) * ry, colour, 0.0f, 0.0f},
            {cx + mathSin(a1) * rx, cy - mathCos(a1) * ry, colour, 0.0f, 0.0f},
        };
        AddTriangles(tri, 3);
        a0 = a1;
    }
}

void RenderQueue::ReleaseImageReferences()
{
    // Drops the references without flushing; the frame atlas is kept.
    renderTargetImage.Reset();
    texture.Reset();
}

FrameAtlas* GetFrameAtlas()
{
    // Before the game has made its queue there is nowhere to keep an atlas.
    if (!gRenderQueue)
        return nullptr;
    // Created on first use, as BeginFrame also does.
    if (!gRenderQueue->frameAtlas)
        gRenderQueue->frameAtlas = std::make_unique<FrameAtlas>();
    return gRenderQueue->frameAtlas.get();
}

void RenderQueue::DrawText(const Handle<Game::FormattedText>& text, FloatPoint point, Color colour)
{
    Game::FormattedText* t = text.Get();
    const Color black{{0, 0, 0, 38}};
    const Color glowWhite{{255, 255, 255, 127}};
    const Color white{{255, 255, 255, 255}};
    for (int32_t i = 0; i < t->GlyphCount(); ++i)
    {
        const FormattedGlyph& g = t->GetGlyph(i);
        // A negative texture x marks a glyph that is skipped.
        if (g.textureRect[0] < 0.0f)
            continue;
        ImageResource* page = g.image.Get();
        const FloatRect tex{g.textureRect[0], g.textureRect[1], g.textureRect[2], g.textureRect[3]};
        const FloatRect base{point.x + float(g.x), point.y + float(g.y), float(g.w), float(g.h)};

        // The effects are drawn flat; the glyph itself takes the caller's gradient.
        const int32_t savedMode = gradientMode;
        const Color savedA = gradientA;
        const Color savedB = gradientB;
        // Mode 0 leaves the gradient colours unused by the effects drawn next.
        gradientMode = 0;
        gradientA = white;
        // The shadow sits 2 pixels down and right; the glow shifts 1 pixel left and grows by 1.5
        // in each direction.
        if (t->shadow)
            DrawImageRect(page, {base.x + 2.0f, base.y + 2.0f, base.width, base.height}, tex, black);
        if (t->glow)
            DrawImageRect(page, {base.x - 1.0f, base.y, base.width + 1.5f, base.height + 1.5f}, tex, glowWhite);
        const float o = float(t->outlineWidth);
        if (t->outlineWidth > 0)
        {
            // Eight copies at the outline width: four along the axes and four on the diagonals.
            const float offsets[8][2] = {{o, 0}, {-o, 0}, {0, o}, {0, -o}, {o, o}, {-o, -o}, {o, -o}, {-o, o}};
            for (const auto& d : offsets)
                DrawImageRect(page, {base.x + d[0], base.y + d[1], base.width, base.height}, tex, t->outlineColour);
        }
        gradientMode = savedMode;
        gradientA = savedA;
        gradientB = savedB;
        // The glyph is drawn last, so it covers its effects.
        DrawImageRect(page, base, tex, colour);
    }
}

void RenderQueue::DrawTextAt(const Handle<Game::FormattedText>& text, Game::IntPoint point, Color colour)
{
    DrawText(text, FloatPoint(float(point.x), float(point.y)), colour);
}

void RenderQueue::DrawGlyphAt(const Handle<Game::FormattedText>& text, int32_t index, FloatPoint point, Color colour)
{
    // A single glyph is drawn without shadow, glow or outline.
    const FormattedGlyph& g = text->GetGlyph(index);
    if (g.textureRect[0] < 0.0f)
        return;
    DrawImageRect(g.image.Get(), {point.x + float(g.x), point.y + float(g.y), float(g.w), float(g.h)},
                  {g.textureRect[0], g.textureRect[1], g.textureRect[2], g.textureRect[3]}, colour);
}

void RenderQueue::DrawGlyphAtInt(const Handle<Game::FormattedText>& text, int32_t index, Game::IntPoint point,
                                 Color colour)
{
    DrawGlyphAt(text, index, FloatPoint(float(point.x), float(point.y)), colour);
}

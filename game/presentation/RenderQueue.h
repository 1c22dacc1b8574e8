#pragma once
// The game's one road to the screen: triangles that share a texture, a draw state and a render
// target are gathered into one batch and handed to the engine in one call; every change of
// texture, preset, render target, transform or viewport first draws what is queued.

#include "core/Color.h"
#include "core/Maths.h"
#include "core/Matrix.h"
#include "core/Handle.h"
#include "game/objects/IntPoint.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/FrameAtlas.h"
#include "game/presentation/ImageResource.h"

#include <cstdint>
#include <memory>

class CRenderTarget;

namespace Game
{
class FormattedText;
}

// What callers hand the queue: a position in logical pixels, a colour and texture fractions.
struct RenderVertex
{
    float x = 0.0f;
    float y = 0.0f;
    Color colour; // r, g, b, a
    float u = 0.0f;
    float v = 0.0f;
};

class RenderQueue
{
public:
    // 668 triangles.
    static constexpr int32_t kBatchVertices = 2004;

    RenderQueue();
    ~RenderQueue();
    RenderQueue(const RenderQueue&) = delete;
    RenderQueue& operator=(const RenderQueue&) = delete;

    void Reset();

    bool BeginFrame();
    void EndFrame(int32_t flag = 0);
    void Flush();

    ImageRef GetTexture() const { return texture; }
    // Binds the image (none: untextured); only a change flushes.
    void SetTexture(ImageResource* image);
    // Selects a preset slot (none: the default state); only a change flushes.
    void SetBlendPreset(const BlendPreset* slot);
    // Draws into a render-target image from now on, or into the back buffer for none. An image
    // loaded from a file is ignored.
    void SetRenderTarget(ImageResource* image);
    void SetTransform(const Matrix4& m);
    void SetViewport(int32_t x, int32_t y, int32_t w, int32_t h);
    // Lets go of the render-target and bound-texture images (the data release); nothing is drawn.
    void ReleaseImageReferences();

    // Queues whole triangles, drawing the batch whenever the next ones would not fit.
    int32_t AddTriangles(const RenderVertex* vertices, int32_t n);
    // Queues vertices as they are, transformed and tinted; what does not fit in the batch is dropped.
    int32_t AddVertices(const RenderVertex* vertices, int32_t n);
    // Draws the vertices at once as an indexed triangle list; more than a batch draws nothing.
    void DrawIndexed(const RenderVertex* vertices, int32_t n, const uint16_t* indices, int32_t m);

    // Images whose sides are both powers of two are batched; any other flushes and is drawn by
    // the engine on its own, without tint, gradient or UV scale.
    void DrawImageRect(ImageResource* image, const FloatRect& dest, const FloatRect& tex, Color colour);
    void DrawImageBatched(ImageResource* image, const FloatRect& dest, const FloatRect& tex, Color colour);
    // The whole image at its own size with its top left at the point; the reference is held for the call.
    void DrawImage(ImageRef image, FloatPoint at, Color colour);
    // A quad turned by angle (radians) about a pivot given in fractions of the rectangle.
    void DrawQuad(ImageResource* image, const FloatRect& rect, const FloatRect& tex, float angle, FloatPoint pivot,
                  Color colour);
    // A quad of the width from `from` to `to`, centred across the segment.
    void DrawLine(FloatPoint from, FloatPoint to, Color colour, float width, ImageResource* image,
                  const FloatRect& tex);
    void DrawRectFrame(const FloatRect& rect, Color colour, float width);
    void DrawRotatedRectFrame(float angle, const FloatRect& rect, FloatPoint pivot, Color colour, float width);
    // A filled ellipse from the top, clockwise.
    void DrawEllipse(ImageResource* image, const FloatRect& rect, Color colour);

    // Laid-out texts, glyph by glyph at the point plus each glyph's place; blank glyphs are skipped.
    // DrawText first draws the text's shadow, glow and outline copies of every glyph.
    void DrawText(const Handle<Game::FormattedText>& text, FloatPoint point, Color colour);
    void DrawTextAt(const Handle<Game::FormattedText>& text, Game::IntPoint point, Color colour);
    // One glyph by its index, without effects.
    void DrawGlyphAt(const Handle<Game::FormattedText>& text, int32_t index, FloatPoint point, Color colour);
    void DrawGlyphAtInt(const Handle<Game::FormattedText>& text, int32_t index, Game::IntPoint point, Color colour);

    int32_t QueuedCount() const { return count; }
    const BlendPreset* SelectedPreset() const { return preset; }
    ImageResource* RenderTargetImage() const { return renderTargetImage.Get(); }
    const Matrix4& StoredTransform() const { return transform; }

    // Owned; made by the first frame (or by GetFrameAtlas).
    std::unique_ptr<FrameAtlas> frameAtlas;

    // Set by callers around their own drawing and put back afterwards.
    Color tint;               // multiplied into every vertex colour; white leaves them
    int32_t gradientMode = 0; // 0 off, 1 horizontal (left A, right B), 2 vertical (top A, bottom B)
    Color gradientA;
    Color gradientB;
    Transform2D transform2D; // applied to every queued position

    int32_t viewportX = -171, viewportY = 0, viewportW = 1366, viewportH = 768;
    int32_t targetWidth = 1024;
    int32_t targetHeight = 768;

private:
    void QueueVertex(const RenderVertex& v);
    void DrawBatch(const uint16_t* indices, int32_t triangles);
    FloatPoint Transform(float x, float y) const;
    uint32_t Pack(Color c) const;
    void QueueQuad(ImageResource* image, const FloatPoint corners[4], const FloatRect& tex, Color colour,
                   bool scaleGradientAlpha);

    std::unique_ptr<float[]> positions;
    std::unique_ptr<uint32_t[]> colours;
    std::unique_ptr<float[]> texCoords;
    std::unique_ptr<uint16_t[]> indexList;
    CRenderTarget* backBuffer = nullptr;
    int32_t count = 0;
    ImageRef texture;
    const BlendPreset* preset = nullptr;
    ImageRef renderTargetImage;
    Matrix4 transform;
};

// The one queue, made by the game's initialisation.
extern RenderQueue* gRenderQueue;

// The queue's atlas, made on first use; none while there is no queue.
FrameAtlas* GetFrameAtlas();

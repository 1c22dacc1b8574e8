/*
 * Keeps the world transform, a fixed-size stack of saved transforms and the viewport in game
 * coordinates, and sends them to the device. Each change of transform or viewport flushes the
 * batch first, so queued geometry is drawn with the state it was recorded under. grSetViewportRaw
 * stores the game rectangle and maps it through the letterbox scale and offset when the back
 * buffer is the target. It then builds an orthographic projection whose y axis runs downward,
 * shifted by half a unit.
 */
#include "engine/render/Transform.h"

#include "engine/render/RenderBatch.h"
#include "engine/render/RenderGlobals.h"
#include "engine/render/RenderServices.h"
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cmath>

namespace
{

struct TransformState
{
    Matrix4 current = Matrix4::Identity();
    Matrix4 previous = Matrix4::Identity();
    Matrix4 stack[grTransformStackSize] = {};
    int depth = 0;
    host::Viewport game{0, 0, 0, 0, 0.0f, 1.0f};
};

TransformState& T()
{
    static TransformState t;
    return t;
}

int Nint(float v)
{
    return int(std::lround(v));
}

} // namespace

int grSetTransform(const Matrix4& m)
{
    // Outside a scene nothing changes and 0 is returned, so a pop outside a scene only lowers the
    // stack depth.
    if (!grIsSceneOpen())
        return 0;
    grFlush();
    TransformState& t = T();
    t.previous = t.current;
    t.current = m;
    grR().device->SetTransform(host::gpu::TransformWorld, &m.m[0][0]);
    return 1;
}

void grGetTransform(Matrix4& m)
{
    m = T().current;
}

void grMultTransform(const Matrix4& m)
{
    // With row vectors, m is applied first and then the current transform.
    grSetTransform(MultiplyMatrix4(m, T().current));
}

void grPushTransform()
{
    TransformState& t = T();
    // A push past the last slot would write outside the stack: refused.
    if (t.depth >= grTransformStackSize)
    {
        grServices().errorLog("grPushTransform: transform stack is full\n");
        return;
    }
    // Saves a copy only; the device transform is not touched.
    t.stack[t.depth++] = t.current;
}

void grPopTransform()
{
    TransformState& t = T();
    if (t.depth <= 0)
    {
        grServices().errorLog("grPopTransform: transform stack is empty\n");
        return;
    }
    --t.depth;
    grSetTransform(t.stack[t.depth]);
}

int grGetTransformDepth()
{
    return T().depth;
}

int grSetViewport(int x1, int y1, int x2, int y2)
{
    // Inverted rectangles are refused before any flush.
    if (x2 < x1 || y2 < y1)
        return 0;
    grFlush();
    return grSetViewportRaw(x1, y1, x2, y2, true);
}

int grSetViewportRaw(int x1, int y1, int x2, int y2, bool clamp)
{
    CRenderTarget* target = grGetRenderTarget();
    // Having no current target counts as the back buffer.
    bool backBuffer = target == nullptr || target == grGetBackBufferTarget();
    if (clamp)
    {
        int w = 0, h = 0;
        if (backBuffer)
            grGetMode(&w, &h, nullptr, nullptr);
        else
        {
            w = target->width;
            h = target->height;
        }
        // Clamps into the target; for example, (-10, 0, 900, 600) on an 800×600 mode becomes (0,
        // 0, 800, 600).
        x1 = std::clamp(x1, 0, w);
        x2 = std::clamp(x2, 0, w);
        y1 = std::clamp(y1, 0, h);
        y2 = std::clamp(y2, 0, h);
    }
    TransformState& t = T();
    // Stored even when the device is lost, so grGetViewport still reports it.
    t.game = {x1, y1, x2 - x1, y2 - y1, 0.0f, 1.0f};
    if (!grHasDevice())
        return grErrDeviceLost;
    int status = grStatusCode(grR().device->TestCooperativeLevel());
    if (status != 0)
        return status;

    host::Viewport vp = t.game;
    if (backBuffer)
    {
        const grLetterBox& b = grR().box;
        // Example: a scale of 1.5, an offset of 40 and a game x of 100 give a device x of 190.
        vp.x = Nint(float(t.game.x) * b.scaleX + float(b.offsetX));
        vp.y = Nint(float(t.game.y) * b.scaleY + float(b.offsetY));
        vp.width = Nint(float(t.game.width) * b.scaleX);
        vp.height = Nint(float(t.game.height) * b.scaleY);
    }
    grR().device->SetViewport(vp);

    // Bottom is y+height and top is y, so y grows downward; the translation moves everything by
    // half a unit up and left before the projection.
    Matrix4 proj =
        MultiplyMatrix4(Matrix4::TranslationXYZ(-0.5f, -0.5f, 0.0f),
                        grOrthoMatrix(float(t.game.x), float(t.game.x + t.game.width),
                                      float(t.game.y + t.game.height), float(t.game.y), 0.0f, 1.0f));
    grR().device->SetTransform(host::gpu::TransformProjection, &proj.m[0][0]);
    return 0;
}

void grGetViewport(int* x1, int* y1, int* x2, int* y2)
{
    const host::Viewport& g = T().game;
    if (x1)
        *x1 = g.x;
    if (y1)
        *y1 = g.y;
    if (x2)
        *x2 = g.x + g.width;
    if (y2)
        *y2 = g.y + g.height;
}

Matrix4 grOrthoMatrix(float l, float r, float b, float t, float n, float f)
{
    Matrix4 m{};
    // Example: l=0 and r=800 give m[0][0]=0.0025 and m[3][0]=-1, mapping x 0..800 to -1..1; z maps
    // n..f to 0..1.
    m.m[0][0] = 2.0f / (r - l);
    m.m[1][1] = 2.0f / (t - b);
    m.m[2][2] = 1.0f / (f - n);
    m.m[3][0] = -(l + r) / (r - l);
    m.m[3][1] = -(t + b) / (t - b);
    m.m[3][2] = -n / (f - n);
    m.m[3][3] = 1.0f;
    return m;
}

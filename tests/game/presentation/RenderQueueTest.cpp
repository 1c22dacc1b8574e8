/*
 * Tests of the game's render queue against the recording device. Most tests open a frame, queue
 * triangles, images, ellipses or lines, then flush and compare the vertices the device received.
 * They cover how batches split, which state changes flush, colour packing with tint and gradients,
 * the 2D vertex transform, and how the standard transform and the wide-screen band reach the
 * engine. The fixture makes its queue the global gRenderQueue for the length of each test.
 */
#include "game/presentation/RenderQueue.h"

#include "engine/render/RenderBatch.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Transform.h"

#include "game/presentation/PresentationTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using prestest::Rgba;

namespace
{

const Color kWhite = Rgba(255, 255, 255, 255);
// Source rectangle as x, y, width, height in texture units; here the whole picture.
const FloatRect kWhole{0.0f, 0.0f, 1.0f, 1.0f};

using prestest::StandardTransform;

// Compares all sixteen entries within 1e-4, naming the row and column of any mismatch.
void ExpectMatrix(const Matrix4& got, const Matrix4& want)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(got.m[r][c], want.m[r][c], 1e-4) << r << "," << c;
}

// Packs a colour the way the device's diffuse field holds it, alpha in the top byte; for example
// Argb(7, 128, 64, 100) is 0x07804064.
uint32_t Argb(uint8_t a, uint8_t r, uint8_t g, uint8_t b)
{
    return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

class RenderQueueTest : public prestest::PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        // The queue exists before it is published as gRenderQueue, and in TearDown it is destroyed
        // before the global is cleared.
        queue = std::make_unique<RenderQueue>();
        gRenderQueue = queue.get();
    }

    void TearDown() override
    {
        queue.reset();
        gRenderQueue = nullptr;
        PresentationTest::TearDown();
    }

    void Frame()
    {
        ASSERT_TRUE(queue->BeginFrame());
        // Clearing after BeginFrame leaves in the log only the draws the test itself causes.
        device.ClearLog();
    }

    // Everything handed to the engine so far, as the device drew it.
    const std::vector<host::RecordedDraw>& Drawn()
    {
        // Only the engine batch is flushed; whatever the queue still holds stays there, which is
        // why an unflushed queue can show no draws.
        grFlush();
        return device.draws;
    }

    std::unique_ptr<RenderQueue> queue;
};

TEST_F(RenderQueueTest, BatchesSplitBetweenWholeTrianglesAndOversizedIndexedInputIsDropped)
{
    ImageRef image = CreateRenderTargetImage(256, 256);
    Frame();
    queue->SetTexture(image.Get());
    std::vector<RenderVertex> v(2010);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = {float(i), 1.0f, kWhite, 0.0f, 0.0f};

    // All 2010 vertices are accepted, but only 2004 (668 whole triangles) pass to the engine; the
    // last six stay queued.
    EXPECT_EQ(queue->AddTriangles(v.data(), 2010), 2010);
    EXPECT_EQ(queue->QueuedCount(), 6);
    EXPECT_EQ(grBatch().PendingVertices(), 2004); // one engine call of 668 triangles
    ASSERT_EQ(Drawn().size(), 1u);
    ASSERT_EQ(device.draws[0].vertices.size(), 2004u);
    EXPECT_EQ(device.draws[0].primitiveCount, 668);
    EXPECT_EQ(device.draws[0].vertices[2003].x, 2003.0f);

    std::vector<uint16_t> indices(2005);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = uint16_t(i % 2004);
    // The six queued vertices (2004..2009) go out first; the indexed call itself, with 2005
    // vertices, adds nothing.
    queue->DrawIndexed(v.data(), 2005, indices.data(), 2004);
    EXPECT_EQ(queue->QueuedCount(), 0);
    ASSERT_EQ(Drawn().size(), 2u); // only what was queued
    ASSERT_EQ(device.draws[1].vertices.size(), 6u);
    EXPECT_EQ(device.draws[1].vertices[0].x, 2004.0f);

    // Within a batch, the index list decides.
    const uint16_t reversed[3] = {2, 1, 0};
    // The vertices come out in index order, so vertex 2 is drawn first.
    queue->DrawIndexed(v.data(), 3, reversed, 3);
    ASSERT_EQ(Drawn().size(), 3u);
    EXPECT_EQ(device.draws[2].vertices[0].x, 2.0f);
    EXPECT_EQ(queue->QueuedCount(), 0);
}

TEST_F(RenderQueueTest, OnlyRealStateChangesFlushAndEachFrameStartsFromTheDefaultState)
{
    Put("file.png", prestest::SolidPng(4, 4));
    ImageRef file = prestest::LoadTestImage("file.png");
    ImageRef image = CreateRenderTargetImage(64, 64);
    const RenderVertex tri[3] = {};
    Frame();

    // Only the first additive selection changes the draw state; repeats, a null texture when none
    // is bound, a file image as target and the back buffer again leave the three queued vertices
    // in place.
    queue->SetBlendPreset(&BlendAdditive);
    EXPECT_EQ(CurrentDrawState, BlendAdditive);
    queue->AddTriangles(tri, 3);
    queue->SetBlendPreset(&BlendAdditive);
    queue->SetTexture(nullptr);
    queue->SetRenderTarget(file.Get()); // a file image is no target
    queue->SetRenderTarget(nullptr);    // already the back buffer
    EXPECT_EQ(queue->QueuedCount(), 3);
    EXPECT_EQ(queue->RenderTargetImage(), nullptr);

    // A different texture flushes before binding.
    queue->SetTexture(image.Get());
    EXPECT_EQ(queue->QueuedCount(), 0);
    EXPECT_EQ(queue->GetTexture().Get(), image.Get());
    queue->AddTriangles(tri, 3);
    queue->SetTexture(image.Get());
    EXPECT_EQ(queue->QueuedCount(), 3);

    // Viewport and transform always flush, even unchanged.
    queue->SetViewport(queue->viewportX, queue->viewportY, queue->viewportW, queue->viewportH);
    EXPECT_EQ(queue->QueuedCount(), 0);
    queue->AddTriangles(tri, 3);
    queue->SetTransform(queue->StoredTransform());
    EXPECT_EQ(queue->QueuedCount(), 0);
    queue->EndFrame();

    Frame();
    // A new frame resets the device state, yet the queue still remembers its selected preset and
    // texture.
    EXPECT_EQ(CurrentDrawState, DefaultDrawState);
    EXPECT_EQ(queue->SelectedPreset(), &BlendAdditive);
    EXPECT_EQ(queue->GetTexture().Get(), image.Get());
    queue->SetBlendPreset(&BlendAdditive); // the slot is still selected: nothing changes
    EXPECT_EQ(CurrentDrawState, DefaultDrawState);
    queue->SetBlendPreset(&BlendCopy);
    EXPECT_EQ(CurrentDrawState, BlendCopy);
    queue->SetBlendPreset(nullptr);
    EXPECT_EQ(CurrentDrawState, DefaultDrawState);
}

TEST_F(RenderQueueTest, ThePresetsAndTheDefaultState)
{
    // Pins the preset values so a change to any of them fails here.
    EXPECT_EQ(DefaultDrawState, BlendPreset(4, 4, 1, 0x65));
    EXPECT_EQ(DefaultDrawState.addressU0, 1);
    EXPECT_EQ(DefaultDrawState.addressU1, 0);
    EXPECT_EQ(BlendAdditive.blend, 0x25);
    EXPECT_EQ(BlendInverseAlpha.blend, 0x56);
    EXPECT_EQ(BlendCopy.alphaOp0, 2);
    EXPECT_EQ(BlendCopy.blend, 0x12);
}

TEST_F(RenderQueueTest, ImagesOfOtherSizesBypassTheBatchWithoutTint)
{
    ImageRef pow2 = CreateRenderTargetImage(256, 128);
    ImageRef odd = CreateRenderTargetImage(100, 100);
    Frame();
    queue->tint = Rgba(128, 128, 128, 128);
    // A power-of-two image is batched in the queue and tinted: white times a grey tint of 128
    // gives 0x80808080.
    queue->DrawImageRect(pow2.Get(), {0, 0, 10, 10}, kWhole, kWhite);
    EXPECT_EQ(queue->QueuedCount(), 6);
    EXPECT_EQ(grBatch().PendingVertices(), 0);

    // The 100-pixel image flushes what was queued and is drawn at once with its own colour,
    // untinted.
    queue->DrawImageRect(odd.Get(), {10, 20, 50, 40}, {0.25f, 0.5f, 0.5f, 0.25f}, Rgba(10, 20, 30, 40));
    EXPECT_EQ(queue->QueuedCount(), 0);
    ASSERT_EQ(Drawn().size(), 2u);
    for (const auto& v : device.draws[0].vertices)
        EXPECT_EQ(v.diffuse, 0x80808080u);
    const auto& quad = device.draws[1].vertices;
    ASSERT_FALSE(quad.empty());
    for (const auto& v : quad)
    {
        EXPECT_EQ(v.diffuse, Argb(40, 10, 20, 30));
        EXPECT_TRUE(v.x == 10.0f || v.x == 60.0f) << v.x;
        EXPECT_TRUE(v.y == 20.0f || v.y == 60.0f) << v.y;
        // Source pixels 25..75 and 50..75 of the 100-pixel picture.
        EXPECT_NEAR(v.u0, v.x == 10.0f ? 0.25f : 0.75f, 1e-5);
        EXPECT_NEAR(v.v0, v.y == 20.0f ? 0.5f : 0.75f, 1e-5);
    }
}

TEST_F(RenderQueueTest, AWholeImageIsOneBatchedQuadAtItsOwnSizeAndHoldsNoReferenceAfterwards)
{
    ImageRef image = CreateRenderTargetImage(64, 32);
    Frame();
    // The queue keeps its bound texture: bind it first, so that only the call's own hold shows.
    queue->DrawImageBatched(image.Get(), {0.0f, 0.0f, 1.0f, 1.0f}, kWhole, kWhite);
    // This first draw binds the texture, so the count read next excludes the queue's own binding.
    queue->Flush();
    Drawn();
    device.ClearLog();
    const int32_t count = ResourceTable::ReferenceCount(image.Get()->resourceSlot);
    // The 64 by 32 image at 10, 20 spans x 10..74 and y 20..52.
    queue->DrawImage(image, {10.0f, 20.0f}, Rgba(1, 2, 3, 4));
    EXPECT_EQ(queue->QueuedCount(), 6);
    EXPECT_EQ(ResourceTable::ReferenceCount(image.Get()->resourceSlot), count);
    queue->Flush();
    ASSERT_EQ(Drawn().size(), 1u);
    for (const auto& v : device.draws[0].vertices)
    {
        EXPECT_TRUE(v.x == 10.0f || v.x == 74.0f) << v.x;
        EXPECT_TRUE(v.y == 20.0f || v.y == 52.0f) << v.y;
        EXPECT_EQ(v.diffuse, Argb(4, 1, 2, 3));
    }
    // No image: nothing drawn.
    queue->DrawImage(ImageRef(), {0.0f, 0.0f}, kWhite);
    EXPECT_EQ(queue->QueuedCount(), 0);
}

TEST_F(RenderQueueTest, ColoursArePackedTintedAndGraded)
{
    Frame();
    // Tint: per channel c x t / 255, truncated; packed a, r, g, b.
    queue->tint = Rgba(128, 64, 255, 10);
    const RenderVertex tri[3] = {{0, 0, Rgba(255, 255, 100, 200)}, {}, {}};
    queue->AddTriangles(tri, 3);
    queue->tint = kWhite;
    ASSERT_EQ(Drawn().size(), 0u); // still queued
    queue->Flush();
    ASSERT_EQ(Drawn().size(), 1u);
    // Tint traced: alpha 200 × 10 / 255 = 7.8, truncated to 7; red 255 × 128 / 255 = 128; green
    // 64; blue 100.
    EXPECT_EQ(device.draws[0].vertices[0].diffuse, Argb(7, 128, 64, 100));

    // Vertices TL, BR, BL, TL, TR, BR; batched edges take the colour's alpha, rotated quads do not.
    queue->gradientA = Rgba(255, 0, 0, 255);
    queue->gradientB = Rgba(0, 0, 255, 200);
    // Batched alphas: gradient A 255 × 128 / 255 = 128, gradient B 200 × 128 / 255 = 100.
    const uint32_t a = Argb(128, 255, 0, 0), b = Argb(100, 0, 0, 255);
    const uint32_t aq = Argb(255, 255, 0, 0), bq = Argb(200, 0, 0, 255);
    const struct
    {
        int mode;
        bool quad;
        std::vector<uint32_t> colours;
    } cases[] = {
        {1, false, {a, b, a, a, b, b}},
        {2, false, {a, b, b, a, a, b}},
        {1, true, {aq, bq, aq, aq, bq, bq}},
        {0, false, std::vector<uint32_t>(6, Argb(128, 9, 8, 7))},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.quad ? " quad" : ""));
        device.ClearLog();
        queue->gradientMode = c.mode;
        if (c.quad)
            queue->DrawQuad(nullptr, {0, 0, 8, 8}, kWhole, 0.0f, {0, 0}, Rgba(9, 8, 7, 128));
        else
            queue->DrawImageBatched(nullptr, {0, 0, 8, 8}, kWhole, Rgba(9, 8, 7, 128));
        queue->Flush();
        ASSERT_EQ(Drawn().size(), 1u);
        std::vector<uint32_t> got;
        for (const auto& v : device.draws[0].vertices)
            got.push_back(v.diffuse);
        EXPECT_EQ(got, c.colours);
    }
}

TEST_F(RenderQueueTest, TheVertexTransformDividesByItsThirdColumn)
{
    Frame();
    Transform2D t{};
    t.m[0][0] = 2;
    t.m[1][1] = 3;
    t.m[2][0] = 5;
    t.m[2][1] = 7;
    // Each vertex maps to ((2x + 5) / w, (3y + 7) / w) with w = x + 1.
    t.m[0][2] = 1; // w = x + 1
    t.m[2][2] = 1;
    t.identity = 0;
    queue->transform2D = t;
    const RenderVertex tri[3] = {{1, 1, kWhite}, {-1, 4, kWhite}, {3, 0, kWhite}};
    queue->AddTriangles(tri, 3);
    queue->Flush();
    ASSERT_EQ(Drawn().size(), 1u);
    const auto& v = device.draws[0].vertices;
    EXPECT_FLOAT_EQ(v[0].x, 3.5f); // (2 + 5) / 2
    EXPECT_FLOAT_EQ(v[0].y, 5.0f); // (3 + 7) / 2
    // Vertex (-1, 4) gives w = 0, and the result is put at the origin instead of dividing.
    EXPECT_EQ(v[1].x, 0.0f);       // w = 0: the origin
    EXPECT_EQ(v[1].y, 0.0f);
    EXPECT_FLOAT_EQ(v[2].x, 2.75f); // (6 + 5) / 4
}

TEST_F(RenderQueueTest, EllipsesStartAtTheTopAndRunClockwise)
{
    Frame();
    // A 10 by 10 box gives centre 15, 15 and radius 5.
    queue->DrawEllipse(nullptr, {10, 10, 10, 10}, kWhite);
    queue->DrawEllipse(nullptr, {0, 0, 0, 0}, kWhite);
    // Together the two ellipses queue nine triangles; the first one's six end at vertex 17, so the
    // empty rectangle adds three.
    EXPECT_EQ(queue->QueuedCount(), 3 * (6 + 3));
    queue->Flush();
    ASSERT_EQ(Drawn().size(), 1u);
    const auto& v = device.draws[0].vertices;
    EXPECT_EQ(v[0].x, 15.0f); // the centre
    EXPECT_EQ(v[0].y, 15.0f);
    EXPECT_NEAR(v[1].x, 15.0f, 1e-5); // the top
    EXPECT_NEAR(v[1].y, 10.0f, 1e-5);
    EXPECT_NEAR(v[2].x, 15.0f + 5.0f * std::sin(kTwoPi / 6), 1e-4); // a sixth on, to the right
    EXPECT_NEAR(v[2].y, 15.0f - 5.0f * std::cos(kTwoPi / 6), 1e-4);
    EXPECT_EQ(v[17].x, 15.0f); // the last segment closes exactly at the top
    EXPECT_EQ(v[17].y, 10.0f);
}

TEST_F(RenderQueueTest, LinesRunFromTheirStartToTheirEndCentredAcrossIt)
{
    Frame();
    const FloatPoint from{100, 200};
    // Axis-aligned, diagonal and mixed-sign directions; (3, 4) scaled by 20 makes a line of length
    // 100.
    const float dirs[][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {3, 4}, {-3, -4}, {3, -4}, {-4, 3}};
    for (const auto& d : dirs)
    {
        SCOPED_TRACE(testing::Message() << d[0] << "," << d[1]);
        device.ClearLog();
        const FloatPoint to{from.x + 20 * d[0], from.y + 20 * d[1]};
        queue->DrawLine(from, to, kWhite, 6.0f, nullptr, kWhole);
        queue->Flush();
        ASSERT_EQ(Drawn().size(), 1u);
        const auto& v = device.draws[0].vertices; // TL, BR, BL, TL, TR, BR
        ASSERT_EQ(v.size(), 6u);
        // The start is the midpoint of the TL and BL corners, the end that of TR and BR, and the
        // gap between TL and BL equals the width of 6.
        EXPECT_NEAR((v[0].x + v[2].x) / 2, from.x, 1e-3);
        EXPECT_NEAR((v[0].y + v[2].y) / 2, from.y, 1e-3);
        EXPECT_NEAR((v[4].x + v[5].x) / 2, to.x, 1e-3);
        EXPECT_NEAR((v[4].y + v[5].y) / 2, to.y, 1e-3);
        EXPECT_NEAR(std::hypot(v[0].x - v[2].x, v[0].y - v[2].y), 6.0, 1e-3);
    }
}

TEST_F(RenderQueueTest, TheStandardTransformReachesTheEngineAsTheIdentity)
{
    ImageRef target = CreateRenderTargetImage(256, 128);
    Frame();
    int x1, y1, x2, y2;
    grGetViewport(&x1, &y1, &x2, &y2);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(x2, 1024);
    // A transform for the 1024 by 768 viewport is exactly the one the engine expects, so it
    // arrives as the identity.
    queue->SetTransform(StandardTransform(1024, 768));
    Matrix4 got;
    grGetTransform(got);
    ExpectMatrix(got, Matrix4::Identity());

    // A render target gets the transform for its own size, and the stored matrix follows it there.
    queue->SetTransform(StandardTransform(256, 128));
    // Switching target keeps the stored matrix, and the target's own size (256 by 128) matches it,
    // so the engine again gets the identity.
    queue->SetRenderTarget(target.Get());
    EXPECT_EQ(grGetRenderTarget(), target->renderTarget);
    grGetTransform(got);
    ExpectMatrix(got, Matrix4::Identity());
    queue->SetRenderTarget(nullptr);
    EXPECT_EQ(grGetRenderTarget(), grGetBackBufferTarget());
    grGetTransform(got);
    // The same matrix on the 1024 by 768 back buffer scales by 1024 / 256 = 4 and 768 / 128 = 6.
    ExpectMatrix(got, Matrix4::ScaleXYZ(4.0f, 6.0f, 1.0f));
}

class WideRenderQueueTest : public RenderQueueTest
{
protected:
    // Set in the constructor, which runs before SetUp, so Init is given the wide width.
    WideRenderQueueTest() { screenWidth = 1366; }
};

TEST_F(WideRenderQueueTest, AWideScreenShiftsTheViewportAndTheTransformByItsBand)
{
    WideScreenFlag = 1;
    // (1366 - 1024) / 2 = 171, the band on each side of the 1024-wide picture.
    WideScreenOffset = 171;
    Frame();
    int x1, y1, x2, y2;
    grGetViewport(&x1, &y1, &x2, &y2);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(y1, 0);
    EXPECT_EQ(x2, 1366);
    EXPECT_EQ(y2, 768);
    // The engine viewport covers the whole 1366 pixels, while the queue's viewport starts 171 to
    // the left.
    EXPECT_EQ(queue->viewportX, -171);
    EXPECT_EQ(queue->viewportW, 1366);

    queue->SetTransform(StandardTransform(1024, 768));
    Matrix4 got;
    grGetTransform(got);
    // The band shows up as a shift of 171 in the transform the engine receives.
    ExpectMatrix(got, Matrix4::TranslationXYZ(171, 0, 0));
}

} // namespace

/*
 * Unit tests of the sprite batcher against a recording device. Each test runs its draw calls
 * inside DrawsOfFrame and then checks the draws, vertices and states the device recorded. The
 * tests cover when quads share one indexed draw and when a texture or state change splits them,
 * and the 512-quad limit with its buffer wrapping. They also check how source rectangles, pieces,
 * mirroring and corner colours become positions, texture coordinates and colours, how polygon
 * calls are bounded and split, and how an animated sprite picks its frame from a time.
 */
#include "testkit/RecordingDeviceFixture.h"

#include "engine/render/RenderPrimitives.h"

#include <algorithm>

using host::GpuOp;

namespace
{

// The baseline state. Each state-change case below alters one field of a copy of it, so a second
// draw with kModulate itself is expected to join the first.
const BlendPreset kModulate(4, 4, 1, 0x65);

class BatchTest : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // Init returning 0 means the renderer is ready; asserting here stops a test whose setup
        // failed before it draws anything.
        ASSERT_EQ(Init(), 0);
    }

    // A 128 x 64 texture holds the 100 x 50 frame, so a whole frame's texture coordinates end at
    // 100/128 and 50/64, not at 1. The ids 101 and 102 are what the recorded draws report as bound
    // textures.
    grDeviceTexture texA{101, 128, 64};
    grDeviceTexture texB{102, 128, 64};
    // Both sprites are one piece covering the whole 100 x 50 frame and differ only in texture, so
    // the texture case of the flush test changes nothing else.
    TestSprite spriteA{100, 50, {WholePiece(&texA, 100, 50)}};
    TestSprite spriteB{100, 50, {WholePiece(&texB, 100, 50)}};
};

TEST_F(BatchTest, SameStateAndTextureShareOneIndexedDraw)
{
    auto draws = DrawsOfFrame(
        [&]
        {
            grDrawSprite(kModulate, 0, 0, 100, 50, &spriteA, 0, 0, 100, 50, 0xFFFFFFFF, 0);
            grDrawSprite(kModulate, 200, 0, 100, 50, &spriteA, 0, 0, 100, 50, 0xFFFFFFFF, 0);
        });
    // Two quads with the same state and texture become one indexed triangle list of 2 x 2 = 4
    // triangles.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_TRUE(draws[0].indexed);
    EXPECT_EQ(draws[0].type, host::gpu::PrimTriangleList);
    EXPECT_EQ(draws[0].primitiveCount, 4);
    EXPECT_EQ(draws[0].textures[0], 101u);
    // the second quad's triangles reach its own four vertices
    EXPECT_FLOAT_EQ(draws[0].vertices[6].x, 200.0f);
    // Entries 6 to 11 belong to the second quad, which gives six recorded vertices per quad. That
    // quad is drawn at x 200 with width 100, so it spans 200 to 300.
    EXPECT_FLOAT_EQ(draws[0].vertices[11].x, 300.0f);

    draws =
        DrawsOfFrame([&] { grDrawSprite(kModulate, 0, 0, 100, 50, &spriteA, 0, 0, 100, 50, 0xFFFFFFFF, 0); });
    ASSERT_EQ(draws.size(), 1u);
    // A lone quad skips the index buffer: it is a 4-vertex strip of 2 triangles.
    EXPECT_FALSE(draws[0].indexed);
    EXPECT_EQ(draws[0].type, host::gpu::PrimTriangleStrip);
    EXPECT_EQ(draws[0].primitiveCount, 2);
    EXPECT_EQ(draws[0].vertices.size(), 4u);
}

TEST_F(BatchTest, ATextureOrStateChangeFlushes)
{
    BlendPreset masked = kModulate;
    masked.writeMask = 7;
    BlendPreset clampOff = kModulate;
    clampOff.addressU0 = 0;
    // Each case differs from the first draw in exactly one way: the texture, the blend byte, a
    // write mask of 7, or texture addressing set to 0. Every case must end in two draws.
    struct Case
    {
        const char* name;
        TestSprite* second;
        BlendPreset state;
    } cases[] = {
        {"texture", &spriteB, kModulate},
        {"blend", &spriteA, BlendPreset(4, 4, 1, 0x22)},
        {"write mask", &spriteA, masked},
        {"address", &spriteA, clampOff},
    };
    for (const Case& c : cases)
    {
        auto draws = DrawsOfFrame(
            [&]
            {
                grDrawSprite(kModulate, 0, 0, 100, 50, &spriteA, 0, 0, 100, 50, 0xFFFFFFFF, 0);
                grDrawSprite(c.state, 0, 0, 100, 50, c.second, 0, 0, 100, 50, 0xFFFFFFFF, 0);
            });
        EXPECT_EQ(draws.size(), 2u) << c.name;
    }
}

TEST_F(BatchTest, ABatchNeverHoldsMoreThanItsQuads)
{
    auto draws = DrawsOfFrame(
        [&]
        {
            // 1300 quads cannot fit in one draw of at most 512 quads, so at least three draws (512
            // + 512 + 276) are expected.
            for (int i = 0; i < 1300; ++i)
                grDrawSprite(kModulate, float(i), 0, 10, 10, &spriteA, 0, 0, 100, 50, 0xFFFFFFFF, 0);
        });
    int quads = 0;
    for (const auto& d : draws)
    {
        EXPECT_LE(d.primitiveCount / 2, 512);
        quads += d.primitiveCount / 2;
    }
    EXPECT_EQ(quads, 1300);
    ASSERT_FALSE(draws.empty());
    // The last vertex being the last sprite's right edge (1299 + 10) shows that splitting keeps
    // the submission order.
    EXPECT_FLOAT_EQ(draws.back().vertices.back().x, 1299.0f + 10.0f);
    // the vertex buffer wraps with a discarding lock, otherwise it is appended to
    auto locks = device.CallsOf(GpuOp::LockBuffer);
    // Argument 3 of a recorded lock holds its flags. At least one discarding lock shows the buffer
    // wrapped, and fewer discards than locks shows the other locks appended.
    size_t discards = size_t(std::count_if(
        locks.begin(), locks.end(), [](auto& c) { return c.a[3] == int64_t(host::gpu::LockDiscard); }));
    EXPECT_GE(discards, 1u);
    EXPECT_LT(discards, locks.size());
}

TEST_F(BatchTest, NegativeWidthMirrors)
{
    auto draws =
        DrawsOfFrame([&] { grDrawSprite(kModulate, 10, 20, -100, 50, &spriteA, 0, 0, 100, 50, ~0u, 0); });
    ASSERT_EQ(draws.size(), 1u);
    float leftU = -1, rightU = -1;
    for (const auto& v : draws[0].vertices)
    {
        EXPECT_TRUE(v.x == 10.0f || v.x == 110.0f);
        (v.x == 110.0f ? rightU : leftU) = v.u0;
    }
    EXPECT_FLOAT_EQ(rightU, 0.0f); // the frame's left column lands at x + 100
    EXPECT_FLOAT_EQ(leftU, 100.0f / 128.0f);
}

TEST_F(BatchTest, SourceRectangleOutsideTheSpriteDrawsNothing)
{
    // The arguments are source x, y, width and height. Each rectangle passes one edge of the 100 x
    // 50 frame by a single pixel, and each must be rejected whole rather than clipped.
    const int rects[][4] = {{1, 0, 100, 50}, {0, 0, 101, 50}, {-1, 0, 50, 50}, {0, 1, 100, 50}};
    for (const auto& r : rects)
    {
        auto draws = DrawsOfFrame(
            [&] { grDrawSprite(kModulate, 0, 0, 10, 10, &spriteA, r[0], r[1], r[2], r[3], ~0u, 0); });
        EXPECT_TRUE(draws.empty()) << r[0] << "," << r[1] << "," << r[2] << "," << r[3];
    }
    // and nothing at all outside a scene
    grDrawSprite(kModulate, 0, 0, 10, 10, &spriteA, 0, 0, 100, 50, ~0u, 0);
    grFillRect(0, 0, 5, 5, ~0u);
    // A load count of zero shows spriteA was never loaded, neither by the rejected rectangles nor
    // by the calls made outside a scene.
    EXPECT_EQ(spriteA.loads, 0);
}

TEST_F(BatchTest, SubRectangleMapsToItsTexels)
{
    // a piece placed at (20, 10) of the frame, taken from texels (40, 8)
    grSpritePiece piece;
    piece.offsetX = 20;
    piece.offsetY = 10;
    piece.tx0 = 40;
    piece.ty0 = 8;
    piece.tx1 = 80;
    piece.ty1 = 28;
    piece.texture = &texA;
    TestSprite sprite(100, 50, {piece});
    auto draws =
        DrawsOfFrame([&] { grDrawSprite(kModulate, 0, 0, 200, 100, &sprite, 30, 0, 70, 50, ~0u, 0); });
    ASSERT_EQ(draws.size(), 1u);
    const auto& v = draws[0].vertices; // TL, TR, BL, BR
    // source column 30 lands at 0, each source pixel is 200/70 wide; the piece ends at column 60
    EXPECT_FLOAT_EQ(v[0].x, 0.0f);
    EXPECT_FLOAT_EQ(v[1].x, 30.0f * 200.0f / 70.0f);
    EXPECT_FLOAT_EQ(v[0].y, 20.0f);
    EXPECT_FLOAT_EQ(v[2].y, 60.0f);
    EXPECT_FLOAT_EQ(v[0].u0, 50.0f / 128.0f);
    EXPECT_FLOAT_EQ(v[1].u0, 80.0f / 128.0f);
    EXPECT_FLOAT_EQ(v[0].v0, 8.0f / 64.0f);
    EXPECT_FLOAT_EQ(v[3].v0, 28.0f / 64.0f);
}

TEST_F(BatchTest, CornerColoursAreInterpolatedPerPiece)
{
    // the one piece covers the right half of the frame
    grSpritePiece piece;
    piece.offsetX = 50;
    piece.tx1 = 50;
    piece.ty1 = 100;
    piece.texture = &texA;
    // The piece covers frame columns 50 to 100 at full height, so its left edge sits halfway along
    // the frame's top and bottom edges.
    TestSprite sprite(100, 100, {piece});
    grSpriteParams p;
    p.state = kModulate;
    p.width = p.height = 100;
    p.sprite = &sprite;
    p.srcW = p.srcH = 100;
    uint32_t corners[4] = {0x00000000u, 0xFFFFFFFFu, 0xFF0000FFu, 0xFF00FF00u}; // TL, TR, BR, BL
    std::copy(corners, corners + 4, p.diffuse);
    std::fill(p.specular, p.specular + 4, 0x00102030u);
    auto draws = DrawsOfFrame([&] { grDrawSpriteEx(p); });
    ASSERT_EQ(draws.size(), 1u);
    const auto& v = draws[0].vertices;
    // Halfway between 0x00000000 and 0xFFFFFFFF, each channel is 255 / 2 = 127 (0x7F). Along the
    // bottom, green falls from FF to 7F while blue rises from 00 to 7F, giving 0xFF007F7F.
    EXPECT_EQ(v[0].diffuse, 0x7F7F7F7Fu); // halfway along the top
    EXPECT_EQ(v[1].diffuse, 0xFFFFFFFFu); // the top-right corner itself
    EXPECT_EQ(v[2].diffuse, 0xFF007F7Fu); // halfway along the bottom
    EXPECT_EQ(v[3].diffuse, 0xFF0000FFu);
    for (const auto& x : v)
        EXPECT_EQ(x.specular, 0x00102030u); // equal corners are used as they are
}

TEST_F(BatchTest, SpriteQuadClipsEachPieceToItsPartOfTheTrapezoid)
{
    grSpritePiece left;
    left.tx1 = 50;
    left.ty1 = 50;
    left.texture = &texA;
    grSpritePiece right;
    right.offsetX = 50;
    right.tx0 = 10;
    right.ty0 = 5;
    right.tx1 = 60;
    right.ty1 = 55;
    grDeviceTexture small{103, 64, 64};
    right.texture = &small;
    TestSprite sprite(100, 50, {left, right});

    auto draws = DrawsOfFrame(
        [&]
        {
            // The screen corners run TL, TR, BR, BL: the top edge goes from 0 to 200 and the
            // bottom edge from 50 to 150. Frame column 50, where the pieces meet, lands at x 100
            // on both edges.
            grDrawSpriteQuad(kModulate, {0, 0}, {200, 0}, {150, 100}, {50, 100}, &sprite, {0, 0}, {100, 0},
                             {100, 50}, {0, 50}, 0x00000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x00000000u, 0, 0, 0,
                             0, 0);
        });
    // Two draws, because the right piece uses a different texture (id 103, 64 x 64), so its
    // coordinates are texel / 64 on both axes.
    ASSERT_EQ(draws.size(), 2u);
    struct Expect
    {
        float x, y, u, v;
        uint32_t colour;
    };
    // vertices in quad order: corner 0, 1, 3, 2
    const Expect leftQuad[4] = {{0, 0, 0, 0, 0x00000000u},
                                {100, 0, 50.0f / 128, 0, 0x7F7F7F7Fu},
                                {50, 100, 0, 50.0f / 64, 0x00000000u},
                                {100, 100, 50.0f / 128, 50.0f / 64, 0x7F7F7F7Fu}};
    // Halfway between the transparent and white corners, the split points take 0x7F7F7F7F in both
    // quads.
    const Expect rightQuad[4] = {{100, 0, 10.0f / 64, 5.0f / 64, 0x7F7F7F7Fu},
                                 {200, 0, 60.0f / 64, 5.0f / 64, 0xFFFFFFFFu},
                                 {100, 100, 10.0f / 64, 55.0f / 64, 0x7F7F7F7Fu},
                                 {150, 100, 60.0f / 64, 55.0f / 64, 0xFFFFFFFFu}};
    const Expect* quads[2] = {leftQuad, rightQuad};
    for (int q = 0; q < 2; ++q)
    {
        for (int i = 0; i < 4; ++i)
        {
            const auto& got = draws[size_t(q)].vertices[size_t(i)];
            const Expect& e = quads[q][i];
            EXPECT_FLOAT_EQ(got.x, e.x) << q << i;
            EXPECT_FLOAT_EQ(got.y, e.y) << q << i;
            EXPECT_FLOAT_EQ(got.u0, e.u) << q << i;
            EXPECT_FLOAT_EQ(got.v0, e.v) << q << i;
            EXPECT_EQ(got.diffuse, e.colour) << q << i;
        }
    }
    EXPECT_EQ(draws[1].textures[0], 103u);
}

TEST_F(BatchTest, FillChoosesTheAlphaOperationByTheColour)
{
    struct Case
    {
        uint32_t colour;
        uint32_t alphaOp;
    } cases[] = {{0xFF112233u, 1}, {0xFE112233u, 3}, {0x00112233u, 3}};
    for (const Case& c : cases)
    {
        auto draws = DrawsOfFrame([&] { grFillRect(1, 2, 30, 40, c.colour); });
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(device.stageStates[0][size_t(host::StageState::AlphaOp)], c.alphaOp)
            << std::hex << c.colour;
        EXPECT_EQ(device.stageStates[0][size_t(host::StageState::ColorOp)], 3u);
        EXPECT_EQ(draws[0].textures[0], 0u);
        EXPECT_EQ(draws[0].vertices[0].diffuse, c.colour);
        // The arguments are corners, not a size: the rectangle (1, 2, 30, 40) ends with its
        // bottom-right vertex at (30, 40).
        EXPECT_FLOAT_EQ(draws[0].vertices[3].x, 30.0f);
        EXPECT_FLOAT_EQ(draws[0].vertices[3].y, 40.0f);
    }
}

TEST_F(BatchTest, PolygonsWithoutIndicesAreBoundedAndDrawnAtOnce)
{
    std::vector<float> pos(2 * 2049, 1.0f);
    std::vector<uint32_t> col(2049, 0xFFFFFFFFu);
    ASSERT_TRUE(grBeginScene());
    device.ClearLog();
    // 2049 vertices is more than this call accepts: it draws nothing and leaves nothing pending.
    grDrawPolygons(kModulate, 2049, pos.data(), col.data(), 2047, nullptr);
    EXPECT_TRUE(device.draws.empty());
    grDrawPolygons(kModulate, 4, pos.data(), col.data(), 2, nullptr);
    // Unindexed polygons are not kept in the batch; the strip is drawn before the scene ends.
    ASSERT_EQ(device.draws.size(), 1u); // flushed without waiting for the scene's end
    EXPECT_EQ(device.draws[0].type, host::gpu::PrimTriangleStrip);
    EXPECT_EQ(device.draws[0].primitiveCount, 2);
    grCloseScene();
}

TEST_F(BatchTest, IndexedPolygonsAreSplitToFitTheVertexBuffer)
{
    const int triangles = 1500;
    std::vector<float> pos;
    std::vector<uint32_t> col;
    std::vector<uint16_t> idx;
    for (int i = 0; i < 3 * triangles; ++i)
    {
        pos.push_back(float(i));
        pos.push_back(0.0f);
        // Each vertex's diffuse carries its own index, so the diffuse values collected from the
        // draws show which vertices came through and in what order.
        col.push_back(0xFF000000u | uint32_t(i));
        idx.push_back(uint16_t(i));
    }
    auto draws = DrawsOfFrame(
        [&] { grDrawPolygons(kModulate, 3 * triangles, pos.data(), col.data(), triangles, idx.data()); });
    int total = 0;
    std::vector<uint32_t> seen;
    for (const auto& d : draws)
    {
        EXPECT_EQ(d.type, host::gpu::PrimTriangleList);
        // Each draw holds at most 2047 / 3 = 682 unshared triangles, so the 1500 triangles need at
        // least three draws.
        EXPECT_LE(3 * d.primitiveCount, 2047);
        total += d.primitiveCount;
        for (const auto& v : d.vertices)
            seen.push_back(v.diffuse);
    }
    EXPECT_EQ(total, triangles);
    ASSERT_EQ(seen.size(), col.size());
    EXPECT_EQ(seen, col); // every vertex, in order

    // an index past the vertices draws nothing
    idx[5] = uint16_t(3 * triangles);
    draws = DrawsOfFrame(
        [&] { grDrawPolygons(kModulate, 3 * triangles, pos.data(), col.data(), 2, idx.data()); });
    EXPECT_TRUE(draws.empty());
}

TEST_F(BatchTest, TexturedPolygonsNeedASinglePieceFrame)
{
    const float pos[] = {0, 0, 10, 0, 0, 10};
    const uint32_t col[] = {~0u, ~0u, ~0u};
    const float uv[] = {0, 0, 1, 0, 0, 1};
    const uint16_t idx[] = {0, 1, 2};
    TestSprite twoPieces(100, 50, {WholePiece(&texA, 50, 50), WholePiece(&texB, 50, 50)});
    auto draws = DrawsOfFrame(
        [&]
        {
            grDrawTexturedPolygons(kModulate, &twoPieces, 3, pos, col, uv, 1, idx);
            grDrawTexturedPolygons(kModulate, &spriteB, 3, pos, col, uv, 1, idx);
        });
    // Only the single-piece sprite draws. Its uv of 1 stays 1.0 rather than being scaled to
    // 100/128, so the caller's coordinates are used as given.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].textures[0], 102u);
    EXPECT_FLOAT_EQ(draws[0].vertices[1].u0, 1.0f);
}

TEST_F(BatchTest, FrameFollowsTime)
{
    class Animated : public TestSprite
    {
    public:
        using TestSprite::TestSprite;
        int FrameCount() const override { return 4; }
        int Period() const override { return 400; }
    } sprite(10, 10, {});
    // Each frame lasts 400 / 4 = 100 time units. At 400 the animation wraps back to frame 0, and a
    // time of -150 is expected to give frame 1.
    const int cases[][2] = {{0, 0}, {99, 0}, {100, 1}, {399, 3}, {400, 0}, {-150, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(grFrameForTime(&sprite, c[0]), c[1]) << c[0];
}

} // namespace

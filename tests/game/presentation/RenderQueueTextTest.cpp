/*
 * Checks how the render queue turns a formatted text into textured quads: shadow, outline and glow
 * copies, plain glyphs, and single glyphs picked by index. Each test builds a text with the
 * fixture's font, sets the effect fields on it and draws it. It then compares either the fixture's
 * recorded quads or the vertices of the device's one draw, read after flushing the queue and the
 * graphics layer.
 */
#include "game/presentation/RenderQueue.h"

#include "core/ThrowsZero.h"
#include "engine/render/RenderBatch.h"
#include "game/presentation/FormattedText.h"
#include "game/presentation/TextTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using prestest::Rgba;

namespace
{
using RenderQueueText = prestest::TextDrawTest;
using prestest::Argb;
using Quad = prestest::TextDrawTest::Quad;
} // namespace

// With a shadow and a one-pixel outline, each visible glyph gives ten quads: one shadow, eight
// outline copies and the glyph itself. The blank in "a b" gives none.
TEST_F(RenderQueueText, ShadowAndOutlineDrawEachVisibleGlyphTenTimes)
{
    Handle<Game::FormattedText> text = CreateFormattedText(PoolWString(u"a b"), font);
    text->shadow = true;
    text->outlineWidth = 1;
    text->outlineColour = Rgba(255, 0, 0, 255);
    // The glyph itself keeps the caller's gradient; the copies under it are drawn flat.
    queue->gradientMode = 1;
    queue->gradientA = Rgba(0, 255, 0, 255);
    queue->gradientB = Rgba(0, 0, 255, 255);
    queue->DrawText(text, FloatPoint(5.0f, 7.0f), Rgba(9, 9, 9, 255));
    // The gradient state set before the call must come back unchanged, even though the copies were
    // drawn without it.
    EXPECT_EQ(queue->gradientMode, 1);
    EXPECT_EQ(queue->gradientA, Rgba(0, 255, 0, 255));
    EXPECT_EQ(queue->gradientB, Rgba(0, 0, 255, 255));

    // The shadow is black at alpha 38 and sits two pixels right and down, so for a glyph at (5,7)
    // the shadow quad lands at (7,9).
    const uint32_t shadow = Argb(38, 0, 0, 0), red = Argb(255, 255, 0, 0), green = Argb(255, 0, 255, 0);
    std::vector<Quad> expected;
    for (float x : {5.0f, 25.0f}) // "a" at 0, the blank skipped, "b" after the 10-pixel blank
    {
        expected.push_back({x + 2, 9, shadow});
        // Every one-pixel neighbour, the four sides and then the four corners, in the order the
        // quads are expected.
        const float offsets[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
        for (const auto& d : offsets)
            expected.push_back({x + d[0], 7 + d[1], red});
        // The glyph is expected in the first gradient colour, green, not in the caller's grey.
        expected.push_back({x, 7, green});
    }
    EXPECT_EQ(Quads(), expected);
}

TEST_F(RenderQueueText, GlowAndPlainText)
{
    Handle<Game::FormattedText> text = CreateFormattedText(PoolWString(u"ba"), font);
    text->glow = true;
    queue->DrawTextAt(text, Game::IntPoint{3, 4}, Rgba(1, 2, 3, 200));
    queue->Flush();
    grFlush();
    // Both glyphs and their glow copies land in one draw: four quads of six vertices each make 24.
    ASSERT_EQ(device.draws.size(), 1u);
    const auto& v = device.draws[0].vertices;
    ASSERT_EQ(v.size(), 24u);
    // Glow: 1 pixel left, 1.5 wider and higher, white at alpha 127; then the glyph.
    EXPECT_EQ(v[0].x, 2.0f);
    EXPECT_EQ(v[0].diffuse, Argb(127, 255, 255, 255));
    // Vertex 1 is the far corner of the first quad, so these two checks give the glow's width and
    // height.
    EXPECT_EQ(v[1].x, 2.0f + 11.5f);
    EXPECT_EQ(v[1].y, 4.0f + 33.5f);
    EXPECT_EQ(v[6].x, 3.0f);
    // Vertex 6 starts the second quad, the glyph itself, at the caller's position and colour.
    EXPECT_EQ(v[6].diffuse, Argb(200, 1, 2, 3));
    // The page rectangle of "b", then of "a".
    EXPECT_EQ(v[6].u0, 0.5f);
    // Vertex 18 starts the fourth quad, "a", placed at 13, which is ten pixels past the first
    // glyph's x of 3.
    EXPECT_EQ(v[18].x, 13.0f);
    EXPECT_EQ(v[18].u0, 0.0f);
}

// Single-glyph drawing takes a glyph index into the text and does not draw its shadow, so each
// call gives at most one quad.
TEST_F(RenderQueueText, SingleGlyphsWithoutEffects)
{
    Handle<Game::FormattedText> text = CreateFormattedText(PoolWString(u"a b"), font);
    text->shadow = true;
    queue->DrawGlyphAt(text, 1, FloatPoint(0.0f, 0.0f), Rgba(9, 9, 9, 255)); // the blank: nothing
    // Index 2 is "b": its laid-out x of 20 plus the given 1.5 gives 21.5.
    queue->DrawGlyphAt(text, 2, FloatPoint(1.5f, 2.0f), Rgba(9, 9, 9, 255));
    // The integer variant draws "a", index 0, at (4,5).
    queue->DrawGlyphAtInt(text, 0, Game::IntPoint{4, 5}, Rgba(9, 9, 9, 255));
    EXPECT_EQ(Quads(), (std::vector<Quad>{{21.5f, 2.0f, Argb(255, 9, 9, 9)}, {4.0f, 5.0f, Argb(255, 9, 9, 9)}}));
    // Index 3 lies past the three glyphs of "a b", so the call throws 0.
    EXPECT_TRUE(ThrowsZero([&] { queue->DrawGlyphAt(text, 3, FloatPoint(0.0f, 0.0f), Rgba(9, 9, 9, 255)); }));
    // Resolving glyphs for drawing makes the frame atlas.
    EXPECT_NE(queue->frameAtlas, nullptr);
}
